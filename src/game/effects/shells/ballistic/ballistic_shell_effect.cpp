/*
 * Carries lobbed shells along an arc, and builds bombs on top of that flight. `ReadShellsQuantity`
 * settles the arc's length when a volley is fired, `PrepareShell` picks the peaks for a shell, and
 * `MoveShellStandard` works out its height from the range that is left. `ShellRangeCounter` is
 * thus what the flight steers by: a bounce refills it, and a ricochet sets it to suit the new
 * target. Bombs also carry a blast radius from the volley's config to the shell, and use it in
 * `Explosion`, on landing or on touching an enemy.
 */
#include "game/effects/shells/ballistic/ballistic_shell_effect.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/math_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/ballistic/lob_reach.h"
#include "game/effects/shells/bombs/blast_radius.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

TORVANE_TYPE(BallisticShellEffect);
TORVANE_TYPE(BallisticBombShellEffect);

float BallisticShellEffect::ArcHeight(const ShellElement& shell, float minPeak, float maxPeak, float fullRange,
                                      float launchHeight) {
  // The length of this shell's own arc, which may be shorter than `fullRange`. An arc without
  // length is answered with 0, as the length is divided by below.
  const float length = shell.MaxShellRange;
  if (length <= 0) return 0;
  const float flown = std::clamp(length - shell.ShellRangeCounter, 0.f, length);
  // With peaks of 3 and 5 and a full range of 10, an arc of 5 peaks at 3 + 2 * 0.5 = 4. Arcs
  // longer than the full range stay at the higher peak.
  const float peak = minPeak + std::abs(maxPeak - minPeak) * (length < fullRange ? length / fullRange : 1);
  // The launch height fades out evenly along the way, all of it at the start, half of it midway
  // and none at the end, so that the shell comes down to the ground.
  return Helpers::ParabolicFunction(peak, length, flown) + (1 - flown / length) * launchHeight;
}

bool BallisticShellEffect::FliesOver(const ShellElement* shell, Tag thrower, Vector3 at, Vector3 touched,
                                     float circle) {
  if (!shell || thrower != Tag::Enemy) return false;
  // The landing point is foreseen from the range that is left. With 6 m to go, a hero 2 m ahead is
  // 4 m from it, and a circle of 1.5 m lets the shell pass over him.
  const Vector3 landing = at.WithY(0) + shell->MoveDirection.WithY(0).Normalized() * shell->ShellRangeCounter;
  return Vector3::Distance(landing, touched.WithY(0)) > circle;
}

bool BallisticShellEffect::PassesOver(const Ref<Collider>& other, const Ref<ShellView>& view) const {
  const Ref<Entity> touched = CheckEnemy(other);
  return touched && FliesOver(Storage.FindLive(view), DamageInRange->OwnerTag(), view->Position(), PositionOf(touched),
                              Parameter(CharacteristicsNames::DmgAreaMeters));
}

void BallisticShellEffect::Describe(Archive& archive) {
  ShellEffect::Describe(archive);
  TORVANE_FIELDS(archive, _normalMaxHeight, _normalMinHeight, _piercingMaxHeight, _piercingMinHeight);
}

bool BallisticShellEffect::CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                                       float maxShellRange) {
  return TargetSearcher::IsTargetInRange(shooter, target, shellSize, maxShellRange);
}

Shared<ShellConfigParams> BallisticShellEffect::ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                                                   Vector3 direction) {
  const Shared<ShellConfigParams> config = ShellEffect::ReadShellsQuantity(caster, position, direction);
  // Kept before aiming shortens the range: `MoveShellStandard` measures the peak against it, and
  // `PrepareShell` gives it back to piercing shells. An aimed throw of 4 m out of 10 thus gets a
  // low arc.
  _configMaxShellRange = config->MaxShellRange;
  // The arc is measured from where the shell leaves, a little ahead of the thrower's mouth, so that it comes down on
  // the aimed point (and on the telegraph drawn there) rather than that much past it.
  if (AimedEnemy()) {
    config->MaxShellRange =
        LobReach::Aimed(caster ? ShellOriginOf(caster) : position,
                        DamageInRange->GetAimComponent(_entityManager)->data.SpellAimPos, config->ShellRange);
  }
  // The floor holds for aimed and unaimed throws alike.
  config->MaxShellRange = std::max(config->MaxShellRange, kShortestArc);
  return config;
}

void BallisticShellEffect::PrepareShell(ShellElement& shell) {
  // The cast relies on `NewShellElement`: an override of it has to return a
  // `BallisticShellElement` or a type derived from it.
  auto& arc = static_cast<BallisticShellElement&>(shell);
  const bool isPiercing = shell.BulletData.PiercingCount != 0;
  arc._usedMaxHeight = isPiercing ? _piercingMaxHeight : _normalMaxHeight;
  arc._usedMinHeight = isPiercing ? _piercingMinHeight : _normalMinHeight;
  arc.ForwardSpeed = shell.ShellSpeed;
  if (!isPiercing) return;
  const std::optional<MinMaxFloat>& offset = CurrentShellConfigParams->RangeOffset;
  // A piercing shell does not stop at the aimed point but flies the whole configured range, give
  // or take the offset. Both fields get the same value, so that the arc begins at its start: 10
  // with an offset of 0.5 makes both 10.5.
  shell.ShellRangeCounter = shell.MaxShellRange = _configMaxShellRange + (offset ? offset->RandomValue() : 0);
}

void BallisticShellEffect::MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) {
  const auto& arc = static_cast<BallisticShellElement&>(shell);
  // The height is worked out anew from the range left, not added up step by step, so it cannot
  // drift. Only the way over the ground builds on the last position.
  const float height =
      ArcHeight(shell, arc._usedMinHeight, arc._usedMaxHeight, _configMaxShellRange, GetVerticalSpawnOffset());
  const Vector3 from = view->Position();
  const Vector3 to = (from + shell.MoveDirection * (arc.ForwardSpeed * EffectSystem::GetTimeStep())).WithY(height);
  view->GetTransform()->SetPositionAndRotation(to, Quaternion::LookRotation(to - from));
}

void BallisticShellEffect::RangeOut(const Ref<ShellView>& view, ShellElement& shell) {
  // With a bounce to use, the base's `RangeOut` is not called; the refilled range starts another
  // arc of the same length.
  if (!ProcessBouncing(view)) return ShellEffect::RangeOut(view, shell);
  shell.ShellRangeCounter = shell.MaxShellRange;
}

LayerMask BallisticShellEffect::GetObstacleLayerMask() const {
  static const LayerMask kWalls = GameConstants::GetBallisticBouncingLayerMask();
  return kWalls;
}

void BallisticShellEffect::ModificationsViaProcessRicochet(const Ref<ShellView>& view, const Ref<Entity>& closest,
                                                           ShellElement& shellElementValue) {
  const Vector3 way = (PositionOf(closest) - view->Position()).WithY(0);
  // `MaxShellRange` stays as it was, so a shell without piercing joins its arc partway: with an
  // arc of 8 and an enemy 3 m off, it goes on as if 5 m were flown and comes down on him. For an
  // enemy farther off than 8, `ArcHeight` clamps the flown part to 0.
  shellElementValue.ShellRangeCounter =
      shellElementValue.BulletData.PiercingCount >= 1 ? shellElementValue.MaxShellRange : way.Magnitude();
  Steer(view, shellElementValue, way.Normalized());
}

void BallisticShellEffect::RemoveShell(const Ref<ShellView>& view) {
  // The hook runs before the shell is let go, as it needs the view's position, and not at all for
  // a view that is no longer among the shells.
  if (Shells().contains(view)) OnShellEnd(view);
  AnnihilationRemoveShell(view);
}

float BallisticShellEffect::GetVerticalSpawnOffset() const {
  const ShootingOffsets& offsets = GetShootingOffsets();
  return offsets.UseVerticalOffset ? offsets.VerticalOffset : GetDefaultVerticalSpawnOffset();
}

Shared<ShellConfigParams> BallisticBombShellEffect::ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                                                       Vector3 direction) {
  // The cast-down config comes from `NewShellConfigParams`, which makes the bomb's own type for
  // the radius to go into.
  return BlastRadius::Read<BombShellConfigParams>(BallisticShellEffect::ReadShellsQuantity(caster, position, direction),
                                                  Parameter(CharacteristicsNames::DmgAreaMeters));
}

Shared<ShellElement> BallisticBombShellEffect::AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                                        ShellConfigParams& config,
                                                        std::optional<BulletData> bulletData) {
  return BlastRadius::Carry<BombShellConfigParams, BombShellElement>(
      BallisticShellEffect::AddShell(caster, position, direction, config, bulletData), config);
}

void BallisticBombShellEffect::Explosion(const Ref<ShellView>& view) {
  // The list form of `DamageEnemies` is virtual, so subclasses can add to what the blast does to
  // those caught.
  if (_entityManager) DamageEnemies(GetEnemiesInRange(view), view);
}

void BallisticBombShellEffect::RangeOut(const Ref<ShellView>& view, ShellElement& shell) {
  // The blast follows whether or not the base let the shell bounce, so a bouncing bomb explodes at
  // every landing.
  BallisticShellEffect::RangeOut(view, shell);
  Explosion(view);
}

void BallisticBombShellEffect::HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) {
  const Ref<Entity> enemy = TouchedEnemy(other, view);
  if (!enemy) return;
  // The enemy is hurt by the blast and not by a separate hit. The shell is then handed over for
  // removal, even if it had a bounce left.
  RangeOut(view, ElementOf(view));
  AfterHitSomeOne(enemy, view);
  AddToRemoveShell(view);
}

void BallisticBombShellEffect::HitFx(const Ref<ShellView>& view, Vector3 position, Quaternion rotation) {
  const ShellViewVfx& look = view->ShellViewVfx;
  if (look.UseHitVfxFromConfig) {
    // Without the parameter the look keeps a scale of 1. The callback takes the number by value,
    // so it does not depend on this call's locals.
    const float scale = _parametersDataCollection->FloatOr(CharacteristicsNames::DmgAreaMeters, 1);
    _links->GamePool->VFXPool->SpawnAndDestroy(
        look.HitVfx.VfxName, look.HitVfx.LifeTime, position.WithY(0), Quaternion::Identity, nullptr,
        {this, [scale](Ref<VFXView> blast) { blast->GetTransform()->SetLocalScale(Vector3::One * scale); }});
  }
  // Played even when the view has no effect of its own to show; the shell's own sound goes before
  // the view's.
  _links->SoundManager->OneShotSound(ShellHitSoundName.empty() ? look.BulletDieSound : ShellHitSoundName);
}

std::vector<Ref<Entity>> BallisticBombShellEffect::GetEnemiesInRange(const Ref<ShellView>& view) {
  // `at` needs the shell to be still registered, so the blast has to come before its removal.
  const auto bomb = Shells().at(view).As<BombShellElement>();
  return EnemiesAround(view, bomb ? bomb->_explosionRange : 0);
}

}  // namespace torvane
