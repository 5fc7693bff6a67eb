/*
 * Runs the hero's spell guns for one room. Run waits for the hero, loads the slots and their saved
 * cooldowns, picks automatic or manual activation and, in a battle room, steps it each frame while
 * there is a fight. The activation reports the phases of a cast through events, and the handlers
 * here answer them with the gun in the hand, the animation, the effects and the buttons. Cooldowns
 * go to the player's progress as they change, so the next room can resume them. Stop undoes all
 * this and may come from outside or at the end of Run.
 */
#include "game/effects/spells/spell_gun_system.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/serial/clone.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/preshow_indicator_manager.h"
#include "game/effects/spells/spell_gun_activation.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/effects/spells/spell_gun_list.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/item_kinds.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"

namespace torvane {

namespace {

using State = SpellGunUsing::SpellStateTypes;

/// The tutorial's room that teaches spells.
constexpr int kSpellLesson = 1;

/// The sound of a cooldown skipped, by slot: the quick gun's has none.
constexpr std::array<const char*, SpellGunComponent::kCastingSlots> kInstantCdSounds{
    nullptr, SoundsVariables::HeavyWeaponInstantCdAbility, SoundsVariables::MagicWeaponInstantCdAbility};

}  // namespace

void SpellGunSystem::Start() { _cor = Scheduler->StartCoroutine(Run()); }

// The order matters: casting is stopped first, then the open cast is ended while the hero and the
// slots can still be reached, and the fields are cleared last. A second call finds them null and
// has no cast to end.
void SpellGunSystem::Stop() {
  if (const auto activation = std::exchange(_currentSpellGunActivation, nullptr)) {
    activation->Stop();
    _preshowIndicatorManager->ForgetIndicators();
  }
  if (_spellGunComponent) LockButtons(true);
  if (_currentSpellGunUsing) {
    // A cast still winding up is called off and costs no cooldown. One that has got further is
    // ended as usual, so its cooldown is saved.
    _currentSpellGunUsing->SpellState == State::BeforeAttack ? InterruptAttack() : OnEndAttack(_currentSpellGunUsing);
  }
  // After the cast that the room's end cut short: ending it lights its button's lesson highlight and may show its
  // instant cooldown, which would then stay on the buttons for the rest of the run.
  for (int i = 0; i < SpellGunComponent::kCastingSlots; ++i) {
    if (_spellGunComponent) SetTutorialHighlight(i, false);
    DepsawnSpellTypeCDVfx(i);
  }
  _playerEntity = nullptr;
  _currentSpell = nullptr;
  _spellGunComponent = nullptr;
  _cor.Cancel();
}

// Ignores an index outside the slots, and any call made while no component is set.
void SpellGunSystem::CallResetSpellGunUsing(int slot) {
  if (_spellGunComponent && slot >= 0 && slot < std::ssize(_spellGunComponent->SpellGunUsings))
    CallResetSpellGunUsing(*_spellGunComponent->SpellGunUsings[slot]);
}

Task<> SpellGunSystem::Run() {
  // The hero may appear after the system has started. Both his entity and his view are needed, as
  // InitSpell takes the gun models from the view.
  co_await WaitUntil(
      [this] { return _localDataBase->PlayerEntity && _localDataBase->PlayerEntity->GameObjectController; });
  _playerEntity = _localDataBase->PlayerEntity;
  _spellGunComponent = _playerEntity->GetComponent<SpellGunComponent>();
  InitSpellGuns();
  InitActivation();
  // Comes after InitSpellGuns, which may empty a slot and puts the saved cooldowns in place. The
  // buttons show both.
  if (_buttons->Value) _buttons->Value->InitButtons(_spellGunComponent);

  if (_localDataBase->LevelModel()->IsBattleRoom()) co_await Fight();
  // A spell already being released gets its full attack time before Stop ends it, as nothing steps
  // the activation any more.
  if (_currentSpellGunUsing && _currentSpellGunUsing->SpellState == State::Attack)
    co_await Delay(_currentSpellGunUsing->Parameters.GetOr(CharacteristicsNames::TimeAttackMax));
  _cor = {};  // a routine cannot cancel itself
  Stop();
}

// Holds the buttons locked until the battle begins, then loops once a frame until the battle stage
// is over and no enemy is left.
Task<> SpellGunSystem::Fight() {
  const auto isBattle = [this] { return _localDataBase->RoomModel->gameStage == GameStage::Battle; };
  LockButtons(true);
  co_await WaitUntil(isBattle);
  LockButtons(false);

  bool locked = false;
  bool fought = false;
  // The condition is taken at the top of a pass but tested after it, so the last pass still runs
  // in full and can hide the aim.
  for (bool goesOn = true; goesOn;) {
    const bool enemyExists = _enemyGameCounterSystem->EnemyExistsInRoom();
    goesOn = isBattle() || enemyExists;
    // Keeps locked equal to "no enemy alive" and calls LockButtons only on a change. If the last
    // enemy dies while locked is false, both sides are false and the buttons lock. They unlock
    // when the next one appears.
    if (_enemyGameCounterSystem->AnyEnemyAlive() == locked) LockButtons(locked = !locked);
    const bool fights = isBattle() && enemyExists;
    if (fights) {
      // The lambda has its own copy of the pointer, so a Stop during the step, which sets the
      // field to null, does not take it away between the two calls.
      Guarded([activation = _currentSpellGunActivation] {
        activation->CheckActivation();
        activation->UpdateStates(Time::DeltaTime());
      });
    } else if (fought) {
      // The fight stands still, the hero fallen or the wave gone: the aim of the next cast shows no more over it.
      _currentSpellGunActivation->HideAim();
    }
    fought = fights;
    co_await NextFrame();
  }
}

void SpellGunSystem::InitSpellGuns() {
  std::vector<float>& saved = _localDataBase->PlayerProgress->LastWeaponsCd;
  const size_t slotCount = _spellGunComponent->SpellGunUsings.size();
  // A list of the wrong length or a new run starts with zeros. After this, each slot's index is
  // valid in the list.
  if (saved.size() != slotCount || _localDataBase->GameProgressionState == ProgressionState::New)
    saved.assign(slotCount, 0);

  for (const Shared<SpellGunUsing>& slot : _spellGunComponent->SpellGunUsings) {
    if (!slot->SpellGunItem) continue;
    slot->Parameters[SpellGunComponent::CurrentTimeAfterAttackMax] = saved[slot->WeaponIndex];
    // A slot with time left goes on cooling down. At 0 it keeps the state None and is ready.
    if (saved[slot->WeaponIndex] > 0) slot->SpellState = State::AfterAttack;
    InitSpell(*slot);
  }
}

void SpellGunSystem::InitSpell(SpellGunUsing& slot) const {
  const auto config = _inventoryManager->GetItemConfigByKey(slot.SpellGunItem->Key).As<SpellGunItem>();
  if (!config) return;
  const Ref<SpellGunElement> gun = _prefabsConfig->SpellGunList->GetSpellGunConfigById(config->Id);
  if (!gun) {
    // Emptied so that the steps after this, such as the setup of the buttons, treat the slot as
    // having no weapon.
    slot.SpellGunItem = nullptr;
    return;
  }
  // The slot gets its own clone, because the sound is written into it below and must not end up in
  // the shared asset.
  slot.BaseEffect =
      Clone(InventoryManager::UsedAddMech(slot.SpellGunItem->Rarity) ? gun->CustomSpell : gun->DefaultSpell);
  if (const auto audible = slot.BaseEffect.As<ISoundEffect>()) audible->SetEffectSound(gun->EffectSound);

  const Ref<PlayerView> hero = HeroView();
  slot.SpellGunOnPlayer = hero->GetSpellGun(config->Id);
  if (!hero->CurrentWeapons.empty()) slot.MainWeaponOnPlayer = hero->CurrentWeapons.front();
  // The hero enters with his main weapon in view. This needs both models set above.
  slot.SetVisibilityOnPlayer(false);
}

void SpellGunSystem::InitActivation() {
  if (_abilitiesActivationConfig->AutoActivation) {
    _currentSpellGunActivation = _container->Create<AutoSpellGunActivationV1>();
  } else {
    _currentSpellGunActivation = _container->Create<ManualSpellGunActivation>();
  }
  SpellGunActivationBase& activation = *_currentSpellGunActivation;
  activation.Init(_spellGunComponent, EntityManager);
  // The handlers follow a cast: wind-up, release, end of the attack, then the cooldown's steps and
  // its end.
  activation.OnStartBeforeAttack.Subscribe(this, &SpellGunSystem::OnStartBeforeAttack);
  activation.OnStartAttack.Subscribe(this, &SpellGunSystem::OnStartAttack);
  activation.OnEndAttack.Subscribe(this, &SpellGunSystem::OnEndAttack);
  activation.OnUpdateAfterAttack.Subscribe(this, &SpellGunSystem::OnUpdateAfterAttack);
  activation.OnEndAfterAttack.Subscribe(this, &SpellGunSystem::OnEndAfterAttack);
}

void SpellGunSystem::OnStartBeforeAttack(Ref<SpellGunUsing> slot) {
  _spellGunComponent->InActionWith = slot->SpellAction;
  _spellGunComponent->LockedWithSubWeapons = true;
  _currentSpellGunUsing = slot;
  // _currentSpell is passed in here and used straight after, so this call must come before the
  // shoot position is set.
  _effectManager->AcceptCastSpellEffect(_playerEntity, EntityManager, _spellGunComponent, slot->BaseEffect,
                                        _currentSpell);
  if (const auto aimed = _currentSpell.As<IHaveSpecialShootPosition>())
    aimed->SetSpecialShootPosition(SpecialShootPosition{PositionOf(_playerEntity), DirectionToTarget()});
  SetPose(SpellGunAnimationsName::GetTypeForBeforeAttackState(slot->SpellAction));
  slot->SetVisibilityOnPlayer(true);
}

void SpellGunSystem::OnStartAttack(Ref<SpellGunUsing> slot) {
  _equipSetManagerGame->OnCastSpell(slot->SpellAction);
  SetPose(SpellGunAnimationsName::ContinueAnimation);
  _effectManager->AcceptSpellReleaseEffect(_playerEntity, EntityManager, _spellGunComponent, _currentSpell);
}

// Takes the slot by value. Stop passes _currentSpellGunUsing itself, which PutGunAway sets to
// null, and the slot is still needed afterwards.
void SpellGunSystem::OnEndAttack(Ref<SpellGunUsing> slot) {
  if (const auto aim = _playerEntity->GetComponent<AimComponent>()) aim->data.LockAim = false;
  PutGunAway();
  // Removes the effect of an earlier skipped cooldown before CheckInstantCd can put a new one in
  // its record.
  DepsawnSpellTypeCDVfx(slot->WeaponIndex);
  CheckInstantCd(*slot);
  // Tested after the draw for an instant cooldown. A reset asked for during the cast counts just
  // the same.
  if (slot->NeedToReset) {
    ResetSpellGunUsing(*slot);
  } else {
    const float cooldown = _spellGunComponent->GetRealTimeAfterAttackMax(*slot);
    // The cooldown starts whole, so what is left equals the full length, such as 8 of 8 seconds.
    PublishCooldown(*slot, cooldown, cooldown);
  }
  SetTutorialHighlight(slot->WeaponIndex, true);
}

void SpellGunSystem::OnUpdateAfterAttack(Ref<SpellGunUsing> slot) {
  // A reset asked for during the cooldown ends it here, in place of publishing the time left.
  if (slot->NeedToReset) return ResetSpellGunUsing(*slot);
  PublishCooldown(*slot, slot->RemainingCooldown(), _spellGunComponent->GetRealTimeAfterAttackMax(*slot));
}

void SpellGunSystem::OnEndAfterAttack(Ref<SpellGunUsing> slot) {
  // Nothing left of 1, which shows the button as ready and saves a zero for the next room.
  PublishCooldown(*slot, 0, 1);
  SetTutorialHighlight(slot->WeaponIndex, false);
}

// Calls off a cast before its release. Unlike OnEndAttack it publishes no cooldown, so the slot
// keeps what it had.
void SpellGunSystem::InterruptAttack() {
  PutGunAway();
  if (const Ref<PlayerView> hero = HeroView()) {
    // Clears triggers that still wait, so that none of them plays after the return to idle.
    hero->GetAnimator()->ResetAllTriggers();
    hero->GetAnimator()->SetTrigger(AnimationTriggerNames::Idle);
  }
  _effectManager->AcceptInterruptSpell(_currentSpell);
}

// Needs a cast in progress, as it uses _currentSpellGunUsing unchecked. Both ways of ending a cast
// come through here and leave that field null.
void SpellGunSystem::PutGunAway() {
  _spellGunComponent->InActionWith = SpellAction::None;
  _spellGunComponent->LockedWithSubWeapons = false;
  SetPose(SpellGunAnimationsName::Idle);
  std::exchange(_currentSpellGunUsing, nullptr)->SetVisibilityOnPlayer(false);
}

// Puts the slot's state, its own timer and the published value at ready together, so that none of
// them still shows a cooldown.
void SpellGunSystem::ResetSpellGunUsing(SpellGunUsing& slot) {
  slot.SpellState = State::None;
  slot.Parameters[SpellGunComponent::CurrentTimeAfterAttackMax] = 0;
  PublishCooldown(slot, 0, 1);
}

void SpellGunSystem::CheckInstantCd(SpellGunUsing& slot) {
  if (!_spellGunComponent->CheckInstantCd(slot)) return;
  CallResetSpellGunUsing(slot);
  if (const char* sound = kInstantCdSounds.at(slot.WeaponIndex)) _soundManager->OneShotSound(sound);
  // Without a HUD the reset and the sound still happen. Only the effect on the button is left out.
  if (!_buttons->Value) return;

  const Ref<Transform> button = _buttons->Value->SpellGunButtons().at(slot.WeaponIndex)->GetTransform();
  const std::string_view vfxName = InstantCdPassiveAbility::GetVFXName(slot.SpellAction);
  // The button is passed as the last argument, and the effect is optional: when none is spawned,
  // nothing is recorded.
  const Ref<VFXView> vfx = _gamePool->VFXPool->TrySpawn(vfxName, button->Position(), Quaternion::Identity, button);
  if (!vfx) return;
  vfx->GetTransform()->SetLocalScale(Vector3::One * (_abilitiesActivationConfig->AutoActivation ? 0.5f : 1.f));
  // The key is kept with the view, because the pool needs both to take it back.
  _despawnCDVfxs[slot.WeaponIndex] = {std::string(vfxName), vfx};
}

void SpellGunSystem::DepsawnSpellTypeCDVfx(int slotIndex) {
  // Empties the record as it reads it, so a second call does not return the same view twice. The
  // index must be that of a casting slot.
  const CooldownVfx held = std::exchange(_despawnCDVfxs.at(slotIndex), {});
  if (held.view) _gamePool->VFXPool->Despawn(held.key, held.view);
}

void SpellGunSystem::PublishCooldown(const SpellGunUsing& slot, float remaining, float full) const {
  // The list is empty once the run has been given up.
  std::vector<float>& saved = _localDataBase->PlayerProgress->LastWeaponsCd;
  // A slot that the saved list does not reach is not saved, but its button is still updated.
  if (slot.WeaponIndex < std::ssize(saved)) saved[slot.WeaponIndex] = remaining;
  if (_buttons->Value) _buttons->Value->SetProgress(slot.WeaponIndex, remaining, full);
}

void SpellGunSystem::LockButtons(bool locked) const {
  // With a HUD present the component must be set, since it is dereferenced. Stop checks this
  // before it calls.
  if (_buttons->Value) _buttons->Value->LockButtonIcons(*_spellGunComponent, locked);
}

void SpellGunSystem::SetTutorialHighlight(int slotIndex, bool active) const {
  const bool isLesson = _localDataBase->GameModeStates == GameModeState::Tutorial &&
                        _localDataBase->LevelModel()->CurrentLevelIndex == kSpellLesson;
  // Outside the spell lesson this does nothing, so callers need not check the mode.
  if (isLesson && _buttons->Value) _buttons->Value->SetTutorialVfxActive(slotIndex, active);
}

void SpellGunSystem::SetPose(int pose) const {
  if (const Ref<PlayerView> hero = HeroView())
    hero->GetAnimator()->SetInteger(AnimationTriggerNames::SpellGunType, pose);
}

Vector3 SpellGunSystem::DirectionToTarget() const {
  const auto aim = _playerEntity->GetComponent<AimComponent>();
  const Ref<Entity> enemy = aim ? EntityManager->GetEntityById(aim->data.aimEnemyId) : nullptr;
  // A unit vector from the hero to the enemy he aims at: an enemy 3 along x and 4 along z gives
  // (0.6, 0, 0.8). With no aim or no such enemy, it is the way the hero faces.
  return enemy ? (PositionOf(enemy) - PositionOf(_playerEntity)).Normalized() : TransformOf(_playerEntity)->Forward();
}

// Null if the controller is not a PlayerView. _playerEntity itself must be set.
Ref<PlayerView> SpellGunSystem::HeroView() const { return _playerEntity->GameObjectController.As<PlayerView>(); }

}  // namespace torvane
