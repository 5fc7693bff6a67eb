/*
 * Passes the abilities picked in the run to the view modifiers of one component, at injection and
 * again whenever the view manager reports a new effect. Each counting modifier gets the number of
 * its own abilities that are picked; each listing modifier gets all the picked names. All are
 * initialised before the first update, so that they can store their untouched defaults.
 */
#include "game/effects/passives/activate_with_player_ability.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/ui/run/abilities/abilities_view_manager.h"

namespace torvane {

TORVANE_TYPE(ActivateGoWithAbility);
TORVANE_TYPE(ActivateWithPlayerAbility);

void BaseActivateWithAbility::Describe(Archive& archive) {
  archive.Field("_abilities", Abilities, {.keyKind = "effect"});
}

void ActivateGoWithAbility::Switch::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

void ActivateGoWithAbility::Describe(Archive& archive) {
  BaseActivateWithAbility::Describe(archive);
  TORVANE_FIELDS(archive, _activateObjects);
}

void ActivateGoWithAbility::ActivateWithAbilitiesCount(int abilitiesCount) {
  for (const auto& [object, inverted] : _activateObjects) {
    // With a count of 2 a plain object is shown and an inverted one hidden; with 0 it is the other
    // way round.
    if (object) object->SetActive((abilitiesCount > 0) != inverted);
  }
}

void ActivateWithPlayerAbility::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _activateObjects, _activateMultipleAbilities);
}

void ActivateWithPlayerAbility::OnInjected() {
  if (_abilitiesViewManager)
    _abilitiesViewManager->OnNewEffectAdd.Subscribe(this, &ActivateWithPlayerAbility::UpdateEffects);
  InitWithStart();
  UpdateEffects();
}

void ActivateWithPlayerAbility::InitWithStart() {
  // Both Start and OnInjected come here, in either order. Only the first call passes, as a second
  // would make modifiers store already changed values as defaults.
  if (std::exchange(_isInit, true)) return;
  for (const auto& counting : _activateObjects) {
    if (counting) counting->InitWithStart();
  }
  for (const auto& listing : _activateMultipleAbilities) {
    if (listing) listing->InitWithAwake();
  }
}

void ActivateWithPlayerAbility::UpdateEffects() {
  // The manager is optional; without it the views keep the look they have.
  if (!_abilitiesPoolManager) return;
  std::vector<std::string> picked;
  for (const PickedAbilityInfo& pick : _abilitiesPoolManager->PoolData->PickedAbilities)
    picked.push_back(pick.AbilityName);
  const auto isPicked = [&](const std::string& name) { return Contains(picked, name); };
  for (const auto& counting : _activateObjects) {
    // Counts entries of the modifier's own list, not picks: for a list of A and B, the picks A, A,
    // C give 1.
    if (counting)
      counting->ActivateWithAbilitiesCount(static_cast<int>(std::ranges::count_if(counting->Abilities, isPicked)));
  }
  for (const auto& listing : _activateMultipleAbilities) {
    if (listing) listing->ActivateWithAbilities(picked);
  }
}

}  // namespace torvane
