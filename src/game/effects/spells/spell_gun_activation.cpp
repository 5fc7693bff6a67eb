/*
 * Decides when spell guns fire and drives each slot through windup, attack and recovery. The
 * activation check marks a slot with `NeedToUse`, and the state update consumes that mark and
 * clears it, so a request lives for one update only. The manual mode marks slots from buttons and
 * keys; the automatic mode predicts the earliest moment at which a slot with a reachable target
 * may fire, shows its aim shortly before, and marks it when that moment comes. Listeners follow
 * the phases through the events raised on each change.
 */
#include "game/effects/spells/spell_gun_activation.h"

#include "engine/async/time.h"
#include "engine/input/input.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/systems/shooting_system.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"
#include "game/effects/shells/shells_config.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/preshow_indicator_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/item_kinds.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;
using State = SpellGunUsing::SpellStateTypes;

// The order settles ties in the automatic choice: the first of two spells that are due at the same
// moment wins.
constexpr std::array kPriority{SpellAction::Fast, SpellAction::Magic, SpellAction::Heavy};
constexpr float kMinTimeInterval = 0.35f;
constexpr float kUnlimitedRange = 100;
constexpr float kDefaultShellSize = 0.1f;
constexpr float kNoShellSize = 0.0001f;

/// Answers whether the phase is over.
bool CountDown(SpellGunUsing& slot, const char* timer, float deltaTime) {
  float& left = slot.Parameters[timer];
  left = std::max(left - deltaTime, 0.f);
  return left == 0;
}

// Whatever is neither fast nor heavy is answered as magic, which suits the three actions listed in
// `kPriority`.
bool IsIgnored(SpellAction action) {
  const IVantoricCheat& cheat = *VantoricCheat::Get();
  if (action == SpellAction::Fast) return cheat.IgnoreFastWeapon();
  return action == SpellAction::Heavy ? cheat.IgnoreHeavyWeapon() : cheat.IgnoreMagicWeapon();
}

}  // namespace

void SpellGunActivationBase::Init(Ref<SpellGunComponent> spellGunComponent, Ref<EntityManager> entityManager) {
  _spellGunComponent = std::move(spellGunComponent);
  _entityManager = std::move(entityManager);
}

void SpellGunActivationBase::UpdateStates(float deltaTime) {
  for (int i = 0; i < SpellGunComponent::kCastingSlots; ++i) {
    const Ref<SpellGunUsing> slot = _spellGunComponent->SpellGunUsings.at(i);
    if (!slot->SpellGunItem) continue;
    Advance(slot, deltaTime);
    // Cleared even when the slot could not start, so that an old request does not fire later by
    // surprise.
    slot->NeedToUse = false;
  }
}

// Handles one phase per call and sets the new state before raising its event, so listeners see the
// phase just entered. Time left over is not carried on: with 0.05 s left and a frame of 0.08 s,
// the timer stops at 0 and the next phase starts at its full length.
void SpellGunActivationBase::Advance(const Ref<SpellGunUsing>& slot, float deltaTime) {
  auto& times = slot->Parameters;
  switch (slot->SpellState) {
    case State::None:
      if (!slot->NeedToUse || _spellGunComponent->InActionWith != SpellAction::None) return;
      slot->SpellState = State::BeforeAttack;
      // The running timers have their own keys beside the configured durations, so counting down
      // leaves the configured values intact for the next cast.
      times[SpellGunComponent::CurrentTimeBeforeAttackMax] = times.GetOr(Names::TimeBeforeAttackMax);
      times[SpellGunComponent::CurrentTimeAttackMax] = times.GetOr(Names::TimeAttackMax);
      slot->NeedToReset = false;
      return OnStartBeforeAttack.Raise(slot);
    case State::BeforeAttack:
      if (CountDown(*slot, SpellGunComponent::CurrentTimeBeforeAttackMax, deltaTime)) {
        slot->SpellState = State::Attack;
        times[SpellGunComponent::CurrentTimeAttackMax] = times.GetOr(Names::TimeAttackMax);
        OnStartAttack.Raise(slot);
      }
      // Also raised in the frame that ends the windup, after `OnStartAttack`, when the state is
      // already `Attack`.
      return OnUpdateBeforeAttack.Raise(slot);
    case State::Attack:
      if (!CountDown(*slot, SpellGunComponent::CurrentTimeAttackMax, deltaTime)) return;
      slot->SpellState = State::AfterAttack;
      // Worked out only now, so the recovery reflects what the component reports at the end of the
      // attack and not at the start of the cast.
      times[SpellGunComponent::CurrentTimeAfterAttackMax] = _spellGunComponent->GetRealTimeAfterAttackMax(*slot);
      return OnEndAttack.Raise(slot);
    case State::AfterAttack:
      if (!CountDown(*slot, SpellGunComponent::CurrentTimeAfterAttackMax, deltaTime))
        return OnUpdateAfterAttack.Raise(slot);
      slot->SpellState = State::None;
      return OnEndAfterAttack.Raise(slot);
  }
}

void ManualSpellGunActivation::CheckActivation() {
  if (_inputManager->PlayerIsMoving()) return;
  // Only one spell is cast at a time, and a request that cannot start this frame is dropped: a press is taken only
  // when its gun can start at once, so that a tap during another gun's cast, or beside a second tap, waits for it.
  bool casting = _spellGunComponent->InActionWith != SpellAction::None;
  for (int i = 0; i < SpellGunComponent::kCastingSlots; ++i) {
    SpellGunUsing& slot = *_spellGunComponent->SpellGunUsings.at(i);
    // A slot in the middle of its phases takes no press, so the press is left with the buttons.
    if (slot.SpellState != State::None) continue;
    if (!casting && _buttons->Value && _buttons->Value->TakePress(i)) slot.NeedToUse = casting = true;
    if (Input::GetKey(kSpellKeys[i])) slot.NeedToUse = true;
  }
}

Ref<Entity> AutoSpellGunActivationBase::FindTarget(const SpellGunUsing& slot) {
  const auto config = _inventoryManager->GetItemConfigByKey(slot.SpellGunItem->Key).As<SpellGunItem>();
  const auto spell = slot.BaseEffect.As<ITargetCheckable>();
  const Ref<Entity> target = AimedEnemy();
  if (!config || !spell || !target) return nullptr;

  const ParametersDataCollection& parameters = *config->Characteristics->MainParams;
  float range = parameters.FloatOr(Names::ShellRange);
  // A spell without a shell range is measured by its damage area, and by 100 when it has neither.
  if (range <= 0) range = parameters.FloatOr(Names::DmgAreaMeters, kUnlimitedRange);
  const float shellSize = ShellSize(slot.SpellGunItem->Key, parameters);
  return spell->CheckTarget(_localDataBase->PlayerEntity, target, shellSize, range) ? target : nullptr;
}

// The hero's aim component has the last word, even if its id leads to no entity. Without that
// component the first enemy in the character group is taken, which need not be the nearest.
Ref<Entity> AutoSpellGunActivationBase::AimedEnemy() const {
  if (const auto aim = _localDataBase->PlayerEntity->GetComponent<AimComponent>())
    return _entityManager->GetEntityById(aim->data.aimEnemyId);
  for (const Ref<Entity>& character :
       _entityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup)) {
    if (TagComponent::Of(character) == Tag::Enemy) return character;
  }
  return nullptr;
}

// Looked up once for each item key and then remembered. A missing shell, or one with a radius of
// 0.0001 or less, counts as 0.1, so the target check does not get a size of zero.
float AutoSpellGunActivationBase::ShellSize(const std::string& itemKey, const ParametersDataCollection& parameters) {
  if (const float* known = _shellSizes.Find(itemKey)) return *known;
  const ShellRefData* shell = _prefabsConfig->ShellRefsConfig->TryGetShellData(parameters.StringOr(Names::ShellType));
  return _shellSizes[itemKey] =
             shell && std::abs(shell->ColliderRadius) > kNoShellSize ? shell->ColliderRadius : kDefaultShellSize;
}

void AutoSpellGunActivationBase::ViewIndicators(const Ref<SpellGunUsing>& slot, const Ref<Entity>& target) {
  if (const auto spell = slot->BaseEffect.As<IPreshowTarget>()) {
    const auto parameters = _inventoryManager->GetItemConfigByKey(slot->SpellGunItem->Key)->Characteristics->MainParams;
    spell->PredrawTarget(_localDataBase->PlayerEntity, target, _preshowIndicatorManager, parameters,
                         parameters->StringOr(Names::SubType));
  }
  if (_buttons->Value) _buttons->Value->ShowWeaponTypeBig(slot, _prevSpellGunUsing);
  // Remembered so that the next call can tell the buttons which slot was shown before, and so that
  // hiding knows which one to take down.
  _prevSpellGunUsing = slot;
}

void AutoSpellGunActivationBase::HideIndicators() {
  if (_buttons->Value) _buttons->Value->HideWeaponTypeBig(_prevSpellGunUsing);
  _preshowIndicatorManager->DisableAllIndicators();
}

void AutoSpellGunActivationV1::OnInjected() {
  // The first shot waits for the configured interval, but for no less than 0.35 s: a setting of
  // 0.2 still gives 0.35.
  _startDelay = std::max(_abilitiesActivationConfig->AutoActivationByTimeInterval, kMinTimeInterval);
}

void AutoSpellGunActivationV1::CheckActivation() {
  const bool isMoving = _inputManager->PlayerIsMoving();
  if (isMoving || (_currentSpellGunUsing && _currentSpellGunUsing->SpellState == State::Attack)) HideIndicators();
  // Nothing new is chosen during a cast. The start delay below stands still for that time as well.
  if (_currentSpellGunUsing && _currentSpellGunUsing->IsCasting()) return;
  _currentSpellGunUsing = nullptr;

  const Ref<SpellGunUsing> next = ChooseNext();
  // A changed choice takes down the old aim before the new one is drawn; the same choice keeps its
  // aim without flicker.
  if (std::exchange(_nextSpellGunUsing, next) != next) HideIndicators();
  if (next) BeforeActivation();
  _startDelay = std::max(_startDelay - Time::DeltaTime(), 0.f);
}

// Finds the slot with the earliest possible firing time and stores its target and time for
// `BeforeActivation`. Ignored slots, empty slots and spells that do not reach the target are left
// out, and with none left the time stays at the largest float.
Ref<SpellGunUsing> AutoSpellGunActivationV1::ChooseNext() {
  Ref<SpellGunUsing> chosen;
  _nextActivationTime = std::numeric_limits<float>::max();
  for (const SpellAction action : kPriority) {
    const Ref<SpellGunUsing> slot = _spellGunComponent->SpellGunUsings.at(static_cast<int>(action));
    if (IsIgnored(action) || !slot->SpellGunItem) continue;
    const bool isQuick = action == SpellAction::Fast && _abilitiesActivationConfig->IgnoreMeleeTimeInterval;
    const float interval = isQuick ? kMinTimeInterval : _abilitiesActivationConfig->AutoActivationByTimeInterval;
    // Both the cooldown and the pace since the last shot must have passed. At time 10 with 0.5 s
    // of cooldown, no start delay, the last shot at 9.8 and an interval of 0.35, the results are
    // 10.5 and 10.15, so the spell is due at 10.5.
    const float time = std::max(Time::Now() + slot->RemainingCooldown() + _startDelay, _prevActivationTime + interval);
    // Comparing times first spares the target check for a slot that could not win anyway.
    if (time >= _nextActivationTime) continue;
    if (const Ref<Entity> target = FindTarget(*slot)) {
      chosen = slot;
      _target = target;
      _nextActivationTime = time;
    }
  }
  return chosen;
}

void AutoSpellGunActivationV1::BeforeActivation() {
  const float now = Time::Now();
  const bool isNear = _nextActivationTime <= now + _abilitiesActivationConfig->AutoActivationByTimeIndicationDelay;
  if (_inputManager->PlayerIsMoving()) return;
  // A slot still recovering from its last attack shows no aim yet, even if its next shot is near.
  if (isNear && _nextSpellGunUsing->SpellState != State::AfterAttack) ViewIndicators(_nextSpellGunUsing, _target);
  if (_nextActivationTime > now || _shootingSystem->IsUsed()) return;

  if (_buttons->Value) _buttons->Value->PlayVfxSequence(*_nextSpellGunUsing);
  _nextSpellGunUsing->NeedToUse = true;
  // Moving the slot from next to current makes the following checks wait until its cast is over.
  _currentSpellGunUsing = std::exchange(_nextSpellGunUsing, nullptr);
  _prevActivationTime = now;
}

}  // namespace torvane
