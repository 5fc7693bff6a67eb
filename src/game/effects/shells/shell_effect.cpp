/*
 * Runs a volley from its start to the end of its use and fires its shells group by group. In each
 * step DoAction fires what is due, checks a postponed hit and updates the shells. CreateShells
 * follows the damage operations' parameters, reads the volley's configuration once and then goes
 * through the shooting layout, whose groups carry their own delays. For each shell FireGroup picks
 * a configuration and bullet data, AddShell builds the element, and TryCreateShellView pairs it
 * with a pooled view and stores both. Subclasses change single stages through virtual methods such
 * as GetConfigForFirstShell and PrepareShell.
 */
#include "game/effects/shells/shell_effect.h"

#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/hero/player_weapon_type.h"
#include "game/battle/collisions/side_groups.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/helpers/math_helpers.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

// The life of a volley, and its firing. Flight and hits are in shell_effect_flight.cpp.

namespace Names = CharacteristicsNames;

TORVANE_TYPE(ShellEffect);

void ShellEffect::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  TORVANE_KEYS(archive, "vfx", _extraSpawnVfx);
  TORVANE_KEYS(archive, "sound", ShellSoundName, ShellHitSoundName);
}

void ShellEffect::InitEffect(const Ref<Entity>& characterEntity, const Ref<EntityManager>& entityManager) {
  _casterEntity = characterEntity;
  _entityManager = entityManager;
  _casterAtStart = VolleyCaster(characterEntity);
  ExtraSpawnVfx();
}

// A caster that no longer fires stops new groups, but the shells already in flight are still
// updated, so a volley outlives its caster's part in it.
void ShellEffect::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  if (IsReleased()) return;
  if (CasterStillFires()) RootCreateShellsTypes(_casterEntity, entityManager);
  CheckPostponedHit();
  UpdateShells();
}

void ShellEffect::DestroySelf() {
  TickableEffect::DestroySelf();
  // ReadVolleyOnce reads nothing while a configuration is held, so dropping it here is what makes
  // the next use read its parameters afresh.
  CurrentShellConfigParams = nullptr;
  // Every use of a copy ends here, whether its volley was fired whole or its caster stopped with groups to go: handed
  // out again, it starts from its first.
  _shellSpawnIndex = 0;
}

// Both counts equal the number of enemies, so an effect that fires several shells for each has to
// pass a larger number, as the shard rings do. An empty name asks for nothing.
PrewarmData ShellEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  PrewarmData data;
  if (!_extraSpawnVfx.empty()) data.VFXPrewarm.push_back({_extraSpawnVfx, enemyCount});
  if (const std::string shell = GetShellName(); !shell.empty()) data.ShellPrewarm.push_back({shell, enemyCount});
  return data;
}

// Forgetting the spent layout sends CreateShells through the new one at its next step. If the
// volley is given the layout it already holds, that layout has two owners at the check below, so
// it is not recycled while in use.
void ShellEffect::SetSpecialShootingParam(Shared<torvane::SpecialShootingParams> shootingParams) {
  const auto previous = std::exchange(SpecialShootingParams, std::move(shootingParams));
  _spentLayout = nullptr;
  // An attack may have given one layout to several volleys. Held by none, it has no volley to tell of its changes.
  if (previous && previous.GetControl()->owners == 1) {
    previous->Unmark();
    previous->PushToCache();
  }
}

int ShellEffect::ShellsGroup() const {
  return HeedsOnlyEnemies() && DamageInRange ? SideGroups::OfShells(*DamageInRange) : Collider::kNoGroup;
}

// Shells take their collider group when they are spawned, so after a change of side those in
// flight need it set again.
void ShellEffect::FollowCastersSide() {
  const int group = ShellsGroup();
  for (const auto& [view, element] : Shells()) {
    if (view) view->SetColliderGroup(group);
  }
}

// The first test keeps an empty caster from matching an empty player entity.
bool ShellEffect::IsPlayerBullet() const {
  return _casterEntity && _casterEntity == _links->LocalDataBase->PlayerEntity;
}

float ShellEffect::Parameter(std::string_view key) const {
  return Helpers::GetFloatOrDefault(_parametersDataCollection, key);
}

std::string ShellEffect::GetShellName() const {
  return Helpers::GetStringOrDefault(_parametersDataCollection, Names::ShellType).value_or("");
}

// The copy comes from NewShellConfigParams, so it has the subclass's type, but a subclass's own
// fields keep their defaults. A field added to ShellConfigParams has to be copied here as well, or
// the first shell of a volley that uses this copy loses it.
Shared<ShellConfigParams> ShellEffect::SecondShellConfig(const ShellConfigParams& config) const {
  const Shared<ShellConfigParams> copy = NewShellConfigParams();
  copy->ShellQuantity = config.ShellQuantity;
  copy->ShellName = _parametersDataCollection->StringOr(Names::GeneratedSecondShellType, config.ShellName);
  copy->ShellDegrees = config.ShellDegrees;
  copy->ShellSpeed = config.ShellSpeed;
  copy->ShellRange = config.ShellRange;
  copy->MaxShellRange = config.MaxShellRange;
  copy->RangeOffset = config.RangeOffset;
  return copy;
}

// Lasts as long as the shells' delays together, plus a minimum: five shells at a delay of 0.1 give
// 0.7 seconds, and no shells give 0.2.
float ShellEffect::GetExtraSpawnVfxTime() const {
  constexpr float kShortest = 0.2f;
  return kShortest + Parameter(Names::ShellDelay) *
                         static_cast<float>(Helpers::GetIntOrDefault(_parametersDataCollection, Names::ShellQuantity));
}

void ShellEffect::ExtraSpawnVfx() {
  if (_extraSpawnVfx.empty() || !_casterEntity) return;
  const Ref<Transform> caster = TransformOf(_casterEntity);
  _links->GamePool->VFXPool->SpawnAndDestroy(_extraSpawnVfx, GetExtraSpawnVfxTime(),
                                             caster->Position().WithY(GetVerticalSpawnOffset()), caster->Rotation());
}

// The parameters are brought up to date before the configuration is read from them. A spent layout
// is skipped until the layout, the index or the shared edit count changes; meanwhile the clock
// runs on, so a group added later may be due at once. With no layout nothing fires and the clock
// stands.
void ShellEffect::CreateShells(const Ref<Entity>& characterEntity, const Ref<EntityManager>& entityManager) {
  if (!_useCustomDataParams) FollowDamageParameters();
  ReadVolleyOnce(characterEntity);
  // A layout that the volley holds is never destroyed, and one fired to the end only counts the time.
  if (!_spentLayout.IsEmpty() && _spentLayout == SpecialShootingParams && _spentAtIndex == _shellSpawnIndex &&
      _spentLayoutEdits == torvane::SpecialShootingParams::SpentEdits()) {
    _shellSpawnDelay += EffectSystem::GetTimeStep();
  } else if (SpecialShootingParams) {
    AsyncSpawnAdditionalShells(characterEntity);
  }
}

void ShellEffect::FollowDamageParameters() {
  // Compared first: taking the same collection again in every step would write to its count each time. Operations
  // that the volley has read are watched, and while neither they nor its own collection have changed since, they still
  // give it the same one.
  if (!_damageSeen.IsEmpty() && _damageSeen == DamageInRange && _damageParametersSeen == _parametersDataCollection &&
      _damageEditsSeen == DamageInRangeOperations::WatchedEdits())
    return;
  DamageInRangeOperations& operations = *DamageInRange;
  if (_parametersDataCollection != operations.GetParametersDataCollection())
    _parametersDataCollection = operations.GetParametersDataCollection();
  operations.Watch();
  // These three record what the early return above compares. The edit count is static, so an edit
  // to other watched operations can cost this volley one more full look, after which it is settled
  // again.
  _damageSeen = DamageInRange;
  _damageParametersSeen = _parametersDataCollection;
  _damageEditsSeen = DamageInRangeOperations::WatchedEdits();
}

// Speed, range and quantity stay as they were at the first step of a use; parameters that change
// in mid-volley do not reach them.
void ShellEffect::ReadVolleyOnce(const Ref<Entity>& characterEntity) {
  // The configuration is the volley's own and nothing destroys it, so asking whether there is one need not read its
  // handle's control in every step.
  if (!CurrentShellConfigParams.IsEmpty()) return;
  const Ref<Transform> caster = TransformOf(characterEntity);
  CurrentShellConfigParams =
      ReadShellsQuantity(characterEntity, caster->Position().WithY(GetVerticalSpawnOffset()), caster->Forward());
  // Set after the virtual call, so GetShellName decides the name whatever an override of
  // ReadShellsQuantity left there.
  CurrentShellConfigParams->ShellName = GetShellName();
}

Shared<ShellConfigParams> ShellEffect::ReadShellsQuantity(const Ref<Entity>& characterEntity, Vector3 position,
                                                          Vector3 direction) {
  const Shared<ShellConfigParams> config = NewShellConfigParams();
  config->ShellQuantity = Helpers::GetIntOrDefault(_parametersDataCollection, Names::ShellQuantity);
  config->ShellName = GetShellName();
  config->ShellDegrees = Parameter(Names::ShellDegrees);
  // An angle of practically zero counts as not given, and the arc is then worked out from the
  // number of shells.
  if (std::abs(config->ShellDegrees) < Helpers::Eps)
    config->ShellDegrees = TryToReadShellDegreesFromHaoticAttDegrees(config->ShellQuantity);
  config->ShellSpeed = Parameter(Names::ShellSpeed);
  config->ShellRange = config->MaxShellRange = Parameter(Names::ShellRange);
  // Without this parameter the offset stays unset, and AddShell then uses the plain range.
  if (const auto range = Helpers::GetStringOrDefault(_parametersDataCollection, Names::RangeRandomizer))
    config->RangeOffset = Helpers::StringToMinMaxFloat(*range);
  return config;
}

float ShellEffect::TryToReadShellDegreesFromHaoticAttDegrees(int shellQuantity) const {
  return ShellSpawnStandart::TryToReadShellDegreesFromHaoticAttDegrees(shellQuantity, _parametersDataCollection);
}

void ShellEffect::AsyncSpawnAdditionalShells(const Ref<Entity>& caster) {
  // This handle keeps the layout, and with it the reference to the group, alive while the group's
  // hooks run, even if they give the volley another one.
  const Shared<torvane::SpecialShootingParams> volley = SpecialShootingParams;
  if (_shellSpawnIndex < std::ssize(volley->ShootingSpawns)) {
    _isAllShellsSpawned = false;
    const ShootingSpawn& group = *volley->ShootingSpawns[_shellSpawnIndex];
    // A delay counts from the group before, since the clock is reset after each. With steps of
    // 0.25 and a delay of 0.5, a group fires two steps after its predecessor. One group at most
    // fires in a step, so two groups without delay still take two steps.
    if (_shellSpawnDelay >= group.TimeDelay) {
      FireGroup(caster, group, _shellSpawnIndex == 0);
      // The index moves on after the group has fired, and it is kept if a hook swaps the layout,
      // so the new layout continues from the same place.
      _isAllShellsSpawned = ++_shellSpawnIndex == std::ssize(volley->ShootingSpawns);
      _shellSpawnDelay = 0;
    }
  }
  _shellSpawnDelay += EffectSystem::GetTimeStep();
  // A group's hooks may have given the volley another layout.
  if (SpecialShootingParams && _shellSpawnIndex >= std::ssize(SpecialShootingParams->ShootingSpawns)) {
    // The layout is marked before the edit count is noted, so that a later change in the count
    // sends CreateShells back to reading the layout.
    SpecialShootingParams->MarkSpent();
    _spentLayout = SpecialShootingParams;
    _spentAtIndex = _shellSpawnIndex;
    _spentLayoutEdits = torvane::SpecialShootingParams::SpentEdits();
  }
}

void ShellEffect::FireGroup(const Ref<Entity>& caster, const ShootingSpawn& group, bool isFirstGroup) {
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(caster);
  // Copied before the loop, because firing a shell may replace the layout it is read from.
  const std::optional<Vector3> flashDirection = SpecialShootingParams->VfxShotDirection;
  for (size_t i = 0; i < group.ShootingSpawnElements.size(); ++i) {
    // True for one shell in a volley: the first of group 0. Later groups start with an ordinary
    // shell.
    const bool isFirstShell = isFirstGroup && i == 0;
    const Shared<ShellConfigParams> config =
        isFirstShell ? GetConfigForFirstShell(CurrentShellConfigParams) : CurrentShellConfigParams;
    std::optional<BulletData> bulletData;
    // Shells of other casters leave this empty, and AddShell then gives them a repulsion from the
    // parameters and no bullet data.
    if (IsPlayerBullet()) {
      if (isFirstShell) bulletData = ModifyFirstBulletData(caster);
      if (!bulletData) bulletData = _links->PlayerBulletFactory->CreatePlayerBulletData(caster, WeaponTypeName);
    }

    const auto [position, direction] = group.ShootingSpawnElements[i];
    const Shared<ShellElement> element = AddShell(caster, position, direction, *config, bulletData);
    const Ref<ShellView> view = TryCreateShellView(element);
    // Without a view the element was not stored, so it will not fly. If this happens to a group's
    // first shell, the group also makes no start sound.
    if (!view) continue;
    ShowShotFx(view, view->Position(), flashDirection ? Quaternion::LookRotation(*flashDirection) : view->Rotation(),
               i == 0);
    if (unit) ShowAdditiveVFX(view, unit->MainParams->StringOr(AdditiveVfxKey(element->ShellViewName)));
  }
}

// Keeps the last key, so a volley of one shell type joins the strings once. The returned reference
// changes its text at the next call with another name, so it should be used at once.
const std::string& ShellEffect::AdditiveVfxKey(const std::string& shellName) {
  if (_additiveVfxKey.empty() || _additiveVfxKeyShell != shellName) {
    _additiveVfxKey = Names::AdditiveShellVFX + shellName;
    _additiveVfxKeyShell = shellName;
  }
  return _additiveVfxKey;
}

Shared<ShellElement> ShellEffect::AddShell(const Ref<Entity>& characterEntity, Vector3 position, Vector3 direction,
                                           ShellConfigParams& config, std::optional<BulletData> bulletData) {
  // A missing caster is logged, but the shell is still built, without an owner and with its
  // owner's position at the origin.
  if (!characterEntity) {
    FirebaseAnalyticsWrapper::LogException(
        std::invalid_argument("characterEntity: Character Entity is null when calling AddShell"));
  }
  // Shells fly level, so any height in the direction is dropped before it is normalised.
  direction = direction.WithY(0).Normalized();
  // A target's place overrides the given position. A layout's positions are used as they are,
  // while a target's or a bare position is first moved to its start along the direction.
  if (TargetTransform) position = TargetTransform->Position().WithY(GetVerticalSpawnOffset());
  if (TargetTransform || !SpecialShootingParams)
    position = ShootingSpawnElement::GetStartShellPosition(direction, position);

  const Shared<ShellElement> element = NewShellElement();
  element->Owner = characterEntity ? characterEntity->GameObjectController : nullptr;
  element->ShellOwnerPosition =
      (element->Owner ? PositionOf(characterEntity) : Vector3::Zero).WithY(GetVerticalSpawnOffset());
  element->StartPosition = position;
  element->MoveDirection = direction;
  // The offset is drawn for each shell, so shells of one volley can differ: a range of 6 with an
  // offset between -1 and 1 ends between 5 and 7. The counter starts at the full range.
  element->MaxShellRange = config.MaxShellRange + (config.RangeOffset ? config.RangeOffset->RandomValue() : 0);
  element->ShellRangeCounter = element->MaxShellRange;
  element->ShellSpeed = config.ShellSpeed;
  element->ShellViewName = config.ShellName;
  if (bulletData) {
    AcceptBulletData(*element, *bulletData);
  } else {
    element->BulletData.Repulsion = Parameter(Names::Repulsion);
  }
  // Runs last, so an override sees a finished element and can replace its damage or positions.
  PrepareShell(*element);
  return element;
}

Ref<ShellView> ShellEffect::TryCreateShellView(const Shared<ShellElement>& shellElement) {
  const Ref<ShellView> view = _links->GamePool->ShellViewPool->TrySpawn(shellElement->ShellViewName);
  if (!view) return nullptr;
  // A pooled view may still have subscribers from its last use, who would otherwise hear of this
  // shell's contacts too.
  view->ResetEvents();
  // The handler is made once and shared by the volley's shells.
  if (!_onShellContact) _onShellContact = {this, &ShellEffect::OnShellEnterAction};
  view->OnCollision.Subscribe(_onShellContact);
  view->SetColliderGroup(ShellsGroup());
  view->GetTransform()->SetPositionAndRotation(shellElement->StartPosition,
                                               Quaternion::LookRotation(shellElement->MoveDirection));
  // Placed and stored before the view is switched on, so a contact that follows at once finds its
  // element, and the trails start from the new place.
  Storage.AddShell(view, shellElement);
  view->GetSceneObject()->SetActive(true);
  view->EnableAllEmmitersAndTrailRenders();
  return view;
}

void ShellEffect::ShowShotFx(const Ref<ShellView>& shellView, Vector3 position, Quaternion rotation, bool playSound) {
  const ShellViewVfx& look = shellView->ShellViewVfx;
  if (look.UseShotVfxFromConfig && !look.ShotVfx.VfxName.empty()) {
    Ref<Transform> muzzle;
    // The cast to PlayerView relies on IsPlayerBullet. For the hero's basic weapon the flash
    // appears at the weapon's own root; otherwise the muzzle stays empty and the shell's position
    // is used.
    if (WeaponTypeName == Names::WeaponBasic && IsPlayerBullet()) {
      muzzle = _casterEntity->GameObjectController.Cast<PlayerView>()->GetPlayerWeaponType()->WeaponVfxRoot();
    }
    _links->GamePool->VFXPool->SpawnAndDestroy(look.ShotVfx.VfxName, look.ShotVfx.LifeTime,
                                               muzzle ? muzzle->Position() : position, rotation, muzzle);
  }
  if (playSound) _links->SoundManager->OneShotSound(ShellSoundName.empty() ? look.BulletStartSound : ShellSoundName);
}

// Here `key` is the value that FireGroup found in the caster's parameters, not the parameter name
// that AdditiveVfxKey builds.
void ShellEffect::ShowAdditiveVFX(const Ref<ShellView>& shellView, std::string_view key) {
  shellView->WearAdditiveVFX(*_links->GamePool->VFXPool, key);
}

}  // namespace torvane
