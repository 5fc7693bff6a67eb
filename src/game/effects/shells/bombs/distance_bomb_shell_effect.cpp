/*
 * Bombs burst on contact or at the end of their flight and hurt whoever stands within a radius.
 * That radius travels with the shot: it is written into the volley's config as it is fired, copied
 * into each bomb as it is added, and looked up again through the view when the bomb bursts. Each
 * ending runs the burst first and takes the shell away afterwards, because the lookup needs the
 * shell to be still listed. The derived effects keep this path and change single steps of it: the
 * look of the burst, the source of the radius, what follows a hit, or the damage carried.
 */
#include "game/effects/shells/bombs/distance_bomb_shell_effect.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/bombs/blast_radius.h"
#include "game/effects/shells/shell_effect.h"
#include "game/run/player_progress.h"

namespace torvane {

/// A distance bomb with a burst effect of its own.
class CustomHitDistanceBombShellEffect : public DistanceBombShellEffect {
 public:
  void Describe(Archive& archive) override {
    DistanceBombShellEffect::Describe(archive);
    TORVANE_KEYS(archive, "vfx", _vfxHit);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return DistanceBombShellEffect::GetGamePoolPrewarmData(enemyCount, parameters).WithVfx(_vfxHit, 3);
  }

 protected:
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = DistanceBombShellEffect::TryCreateShellView(shell);
    // The name is written to each view as it is created, so it is in place before that shell can
    // burst.
    if (view) view->ShellViewVfx.HitVfx.VfxName = _vfxHit;
    return view;
  }

 private:
  std::string _vfxHit;
};

/// A bullet that bursts at every impact, and may pierce or ricochet on to the next.
class ExplosiveGunReloadShellEffect : public DistanceBombShellEffect {
 public:
  void Describe(Archive& archive) override {
    DistanceBombShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _explosionRange);
  }

 protected:
  // The radius comes straight from the effect, so the one carried by the shell plays no part here,
  // and "DmgAreaMeters" does not change this burst.
  std::vector<Ref<Entity>> GetEnemiesInRange(const Ref<ShellView>& view) override {
    return EnemiesAround(view, _explosionRange);
  }

  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    const Ref<Entity> enemy = TouchedEnemy(other, view);
    if (!enemy) return;
    // The position is taken before the burst, which may kill the enemy, and the ricochet still
    // starts from where he stood.
    const Vector3 position = PositionOf(enemy);
    Explosion(view);
    // Order matters: piercing is tried only when no ricochet took place, so one impact never uses
    // both. The bullet is removed only if both refuse.
    if (!ProcessRicochet(enemy, position, view) && !ProcessPiercing(view)) AddToRemoveShell(view);
    AfterHitSomeOne(enemy, view);
  }

  void DestroyByStatic(const Ref<ShellView>& view) override {
    // A shell that is already gone must not burst a second time.
    if (!IsShellExist(view)) return;
    Explosion(view);
    AddToRemoveShell(view);
  }

 private:
  float _explosionRange = 5;
};

/// The bomb of a gun that saves up its kills: it deals the damage that they have stored, over a radius of its own.
class AccumulatedDistanceBombShellEffect : public DistanceBombShellEffect {
 public:
  void Describe(Archive& archive) override {
    DistanceBombShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _explosionRange);
  }

 protected:
  // The radius goes into the volley alone: the caster's own "DmgAreaMeters" serves his other attacks.
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = DistanceBombShellEffect::ReadShellsQuantity(caster, position, direction);
    // This must follow the base call, which has just written "DmgAreaMeters" into the same field.
    // With 6 there and 3 here, the volley ends up with 3, and AddShell hands 3 to each bomb.
    if (const auto bombs = config.As<BombShellConfigParams>()) bombs->_explosionRange = _explosionRange;
    return config;
  }

  /// The first bomb looks like the weapon's special shell.
  Shared<ShellConfigParams> GetConfigForFirstShell(const Shared<ShellConfigParams>& config) override {
    const Shared<ShellConfigParams> first = SecondShellConfig(*config);
    // The first bomb has a config of its own, so the radius is copied over from the volley. It
    // then bursts as wide as the others, whatever SecondShellConfig put there.
    const auto bombs = config.As<BombShellConfigParams>();
    if (const auto firstBombs = first.As<BombShellConfigParams>(); bombs && firstBombs)
      firstBombs->_explosionRange = bombs->_explosionRange;
    return first;
  }
  /// It carries the stored damage alone, none of the hero's other numbers.
  std::optional<BulletData> ModifyFirstBulletData(const Ref<Entity>&) override { return BulletData{}; }

  // This replaces the damage of every bomb, not just the first, before the base takes the bullet.
  // Without a caster the bullet keeps the damage it came with.
  void AcceptBulletData(ShellElement& shell, BulletData bullet) override {
    if (_casterEntity) bullet.Damage = StoredDamage();
    DistanceBombShellEffect::AcceptBulletData(shell, bullet);
  }

 private:
  // No entry yet counts as zero damage. The store is only read here, so several bombs can deal the
  // same sum.
  float StoredDamage() const {
    const auto& stored = _links->LocalDataBase->PlayerProgress->TempOneRoomPlayerCharacteristics.Characteristics;
    const float* damage = stored.Find(CharacteristicsNames::BonusAccumulatedDamage);
    return damage ? *damage : 0;
  }

  float _explosionRange = 3;
};

TORVANE_TYPE(DistanceBombShellEffect);
TORVANE_TYPE(CustomHitDistanceBombShellEffect);
TORVANE_TYPE(ExplosiveGunReloadShellEffect);
TORVANE_TYPE(AccumulatedDistanceBombShellEffect);

Shared<ShellConfigParams> DistanceBombShellEffect::ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                                                      Vector3 direction) {
  return BlastRadius::Read<BombShellConfigParams>(ShellEffect::ReadShellsQuantity(caster, position, direction),
                                                  Parameter(CharacteristicsNames::DmgAreaMeters));
}

Shared<ShellElement> DistanceBombShellEffect::AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                                       ShellConfigParams& config,
                                                       std::optional<BulletData> bulletData) {
  return BlastRadius::Carry<BombShellConfigParams, BombShellElement>(
      ShellEffect::AddShell(caster, position, direction, config, bulletData), config);
}

void DistanceBombShellEffect::HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) {
  // Touching anything but an enemy leaves the bomb in flight.
  if (!TouchedEnemy(other, view)) return;
  Explosion(view);
  AddToRemoveShell(view);
}

void DistanceBombShellEffect::RangeOut(const Ref<ShellView>& view, ShellElement& shell) {
  // The burst is its flash, as where it strikes: the plain end of its range would flash and sound once more.
  Explosion(view);
  AddToRemoveShell(view);
}

std::vector<Ref<Entity>> DistanceBombShellEffect::GetEnemiesInRange(const Ref<ShellView>& view) {
  const auto bomb = Shells().at(view).As<BombShellElement>();
  // A shell of another element type gets a radius of 0 instead of failing.
  return EnemiesAround(view, bomb ? bomb->_explosionRange : 0);
}

void DistanceBombShellEffect::Explosion(const Ref<ShellView>& view) {
  // Without an entity manager there is neither flash nor damage, but the callers still remove the
  // shell.
  if (!_entityManager) return;
  ShowHitFx(view);
  // The call is virtual, so a derived effect can choose its own victims while flash and damage
  // stay the same.
  DamageEnemies(GetEnemiesInRange(view), view);
}

}  // namespace torvane
