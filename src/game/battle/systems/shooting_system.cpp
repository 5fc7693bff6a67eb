/*
 * Drives the hero's automatic fire as a state machine stepped once a frame. Run waits for the hero
 * to exist, then during Battle has UpdatePlayerAttack choose a target, write it into the
 * AimComponent and move from Idle through BeforeAttack to AfterAttack and back. The time left in a
 * phase lives in the hero's live parameters, so zeroing it there ends the phase. Start needs a
 * worn weapon with a config, or nothing runs. LiveParams and PlayerAnimator need _playerEntity,
 * which Run sets and Stop clears.
 */
#include "game/battle/systems/shooting_system.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/clone.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/hero/weapons_list.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/logging/log_facade.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/hero/playe_main_weapon_attack_speed_bonus_manager.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/item_kinds.h"
#include "game/inventory/items/serializable_item.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

// Names of the timers in the hero's live parameters, not times: each holds what is left of its
// phase and is counted down there.
constexpr auto& kWindUpLeft = CharacteristicsNames::TimeBeforeAttack;
constexpr auto& kCooldownLeft = CharacteristicsNames::TimeAfterAttack;
constexpr float kMaxCooldownChange = 0.99f;

/// In slow motion the weapon slows by the square of the time scale.
float GetDeltaTime() { return Time::DeltaTime() * Time::TimeScale(); }

}  // namespace

void ShootingSystem::Start() {
  DebugStates.clear();
  const Shared<SerializableItem> item = _inventoryManager->GetWornItemByType(CharacteristicsNames::WeaponBasic);
  const auto config = item ? _inventoryManager->GetItemConfigByKey(item->Key).As<WeaponItem>() : nullptr;
  const WeaponForItem* weapon = config ? _prefabsConfig->WeaponsList->GetWeaponConfigById(config->Id) : nullptr;
  if (!weapon) return;

  // A Rarity of 0 gets the default spell, 1 and up the custom one. The sound is then set on the
  // clone, not on the weapon's config entry.
  _currentSpellPrefab = Clone(item->Rarity > 0 ? weapon->CustomSpell : weapon->DefaultSpell);
  if (const auto audible = _currentSpellPrefab.As<ISoundEffect>()) audible->SetEffectSound(weapon->EffectSound);
  _cor = Scheduler->StartCoroutine(Run());
  IsActive = true;
}

void ShootingSystem::Stop() {
  // Must come before _playerEntity is cleared, since ResetAttack does nothing without it.
  ResetAttack();
  IsActive = false;
  _isUsed = false;
  _shootingState = ShootingState::Idle;
  _playerEntity = nullptr;
  _cor.Cancel();
}

// _shootingState stays as it is: with its timer at zero, the phase under way ends at its next
// step.
void ShootingSystem::ResetAttack() {
  if (!_playerEntity) return;
  for (const char* key : {kCooldownLeft, kWindUpLeft, CharacteristicsNames::TimeAttack}) {
    if (const auto timer = LiveParams()->GetFloat(key)) timer->Value = 0;
  }
  if (const auto aim = _playerEntity->GetComponent<AimComponent>()) aim->Reset();
}

void ShootingSystem::CreateOrReWriteAimComponent(const Ref<Entity>& aimEnemy, const Ref<Entity>& player) {
  if (!player->HasComponent<AimComponent>()) player->AddComponent<AimComponent>();
  AimComponent::Data& aim = player->GetComponent<AimComponent>()->data;
  // A locked aim keeps its old target and position. Otherwise both are refreshed on each call, so
  // the position follows a moving enemy.
  if (aim.LockAim) return;
  aim.shooterId = player->Id;
  aim.aimEnemyId = aimEnemy->Id;
  aim.SpellAimPos = PositionOf(aimEnemy);
}

Task<> ShootingSystem::Run() {
  co_await WaitUntil([this] { return bool(_localDataBase->PlayerEntity); });
  _playerEntity = _localDataBase->PlayerEntity;
  OnInitShootEffect.Raise(_currentSpellPrefab);
  while (true) {
    try {
      const GameStage stage = _localDataBase->RoomModel->gameStage;
      if (stage == GameStage::Battle) UpdatePlayerAttack();
      if (stage == GameStage::AfterBattle) DisableAttack();
    } catch (const std::exception& error) {
      FirebaseAnalyticsWrapper::LogException(error);
    }
    // Awaited outside the try, so a step that throws still gives the frame back. Inside it, a step
    // that kept throwing would skip the wait and spin.
    co_await NextFrame();
  }
}

void ShootingSystem::UpdatePlayerAttack() {
  const Ref<Entity> target = GetTargetEntityForPlayer();
  DebugStates["shooting State"] = EnumName(_shootingState);
  // Read before CoolDown may set Idle, so the frame that ends a cooldown does no more than aim:
  // the next starts the wind-up, and the one after first counts it down.
  const bool coolingDown = _shootingState == ShootingState::AfterAttack;
  if (coolingDown) CoolDown();

  if (!target) {
    // A cooldown goes on without a target, but a wind-up is dropped and starts from its full
    // length with the next one.
    if (!coolingDown) _shootingState = ShootingState::Idle;
    SetAttacking(false);
    if (const auto aim = _playerEntity->GetComponent<AimComponent>()) aim->Reset();
    return;
  }
  CreateOrReWriteAimComponent(target, _playerEntity);
  if (coolingDown || VantoricCheat::Get()->IgnoreBaseWeapon()) return;

  const bool casting = _playerEntity->GetComponent<SpellGunComponent>()->IsActiveSpellGun();
  SetAttacking(!casting);
  if (casting) {
    _shootingState = ShootingState::Idle;
  } else if (_shootingState == ShootingState::Idle) {
    const auto& config = _playerEntity->GetComponent<CharacteristicsComponent>()->data.CharacteristicsConfig;
    LiveParams()->SetFloat(kWindUpLeft, config->MainParams->FloatOr(CharacteristicsNames::TimeBeforeAttackMax));
    _shootingState = ShootingState::BeforeAttack;
  } else {
    WindUp();
  }
}

void ShootingSystem::CoolDown() {
  _isUsed = false;
  LiveParams()->AddToFloat(kCooldownLeft, -GetDeltaTime());
  if (LiveParams()->FloatOr(kCooldownLeft) > 0) return;
  LiveParams()->SetFloat(kCooldownLeft, GetRealCooldown());
  _shootingState = ShootingState::Idle;
}

void ShootingSystem::WindUp() {
  _isUsed = true;
  const Ref<ParametersDataCollection> params = LiveParams();
  params->AddToFloat(kWindUpLeft, -GetDeltaTime());
  // While LockShooting is set the timer keeps falling below zero, so a finished wind-up fires in
  // the first step after the lock goes.
  if (params->FloatOr(kWindUpLeft) > 0 || _playerEntity->GetComponent<ShootingComponent>()->data.LockShooting) return;
  Shoot();
  _shootingState = ShootingState::AfterAttack;
  params->SetFloat(kCooldownLeft, GetRealCooldown());
}

void ShootingSystem::Shoot() {
  PlayerAnimator()->ResetAllTriggers();
  PlayerAnimator()->SetTrigger(AnimationTriggerNames::AttackStart);
  {
    const auto spellGuns = _playerEntity->GetComponent<SpellGunComponent>();
    spellGuns->InActionWith = SpellAction::Basic;
    // Puts None back even if the effect throws. The block ends the guard's life before
    // OnPlayerShoot, which thus runs with None already set.
    const ScopeGuard done([&] { spellGuns->InActionWith = SpellAction::None; });
    _effectManager->AcceptShootEffect(_playerEntity, EntityManager, _currentSpellPrefab);
  }
  _equipSetManagerGame->OnPlayerShoot(_playerEntity, EntityManager);
}

void ShootingSystem::DisableAttack() const { SetAttacking(false); }

void ShootingSystem::SetAttacking(bool attacking) const {
  PlayerAnimator()->SetBool(AnimationTriggerNames::Attack, attacking);
}

float ShootingSystem::GetRealCooldown() const {
  const float saved = LiveParams()->FloatOr(CharacteristicsNames::BasicWeaponCdMod) +
                      _playerMainWeaponAttackSpeedBonusManager->GetAttackSpeedBonusCoef();
  return LiveParams()->FloatOr(CharacteristicsNames::TimeAfterAttackMax) *
         (1 - std::clamp(saved, -kMaxCooldownChange, kMaxCooldownChange));
}

Ref<Entity> ShootingSystem::GetTargetEntityForPlayer() const {
  const auto aim = _playerEntity->GetComponent<AimComponent>();
  const Ref<Entity> previous = aim ? EntityManager->GetEntityById(aim->data.aimEnemyId) : nullptr;
  const Vector3 position = _playerEntity->GetComponent<MovementComponent>()->data.transform->Position();
  // Keeps the previous target as long as the searcher asks for no other, and queries the
  // characters only when it does. A null result means that there is nothing to shoot at.
  if (!_targetSearcher->NextTargetIsNecessary(_inputManager, previous, position)) return previous;
  const EntitySet characters = EntityManager->QueryEntities<TagComponent, CharacteristicsComponent, MovementComponent>(
      EntityGroupNames::charactersEntityGroup);
  return _targetSearcher->FindEnemyForPlayer(position, characters, EntityManager);
}

Ref<ParametersDataCollection> ShootingSystem::LiveParams() const {
  return CharacteristicsComponent::Of(_playerEntity)->MainParams;
}

Ref<Animator> ShootingSystem::PlayerAnimator() const {
  return _playerEntity->GameObjectController.As<PlayerView>()->GetAnimator();
}

}  // namespace torvane
