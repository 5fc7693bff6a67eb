/*
 * Runs one endless coroutine for each configured integer and each group of triggers. Enabling the
 * component starts them, provided that Awake found an animator. A pause stops them all, waits in
 * real time and starts fresh ones.
 */
#include "game/presentation/characters/animation/random_animations_trigger.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/base/checked.h"
#include "game/core/helpers/random_helpers.h"

namespace torvane {

TORVANE_TYPE(RandomAnimationsTrigger);

void RandomAnimationsTrigger::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _animData, _triggerDatas);
}

void RandomAnimationsTrigger::Awake() { _animator = GetComponent<Animator>(); }

void RandomAnimationsTrigger::StartRandomAnimations() {
  // The loops use the animator unchecked, so none may start without it.
  if (!_animator) return;
  for (const AnimIntData& data : _animData) StartCoroutine(SetIntegers(data));
  for (const AnimTriggerData& data : _triggerDatas) {
    // An empty group has nothing to pick from.
    if (!data.TriggerNames.empty()) StartCoroutine(SetTriggers(data));
  }
}

Task<> RandomAnimationsTrigger::PauseRandomAnimations(float secondsDelay) {
  StopRandomAnimations();
  co_await DelayRealtime(secondsDelay);
  // The component may have been disabled during the wait.
  if (IsActiveAndEnabled()) StartRandomAnimations();
}

// The data is taken by value, so the coroutine owns its copy across waits.
Task<> RandomAnimationsTrigger::SetIntegers(AnimIntData data) {
  while (true) {
    co_await DelayRealtime(data.TimeToSetTrigger);
    _animator->SetInteger(data.TriggerName, Helpers::RandomRangeBetweenInt(0, data.MaximumRandomValue));
  }
}

Task<> RandomAnimationsTrigger::SetTriggers(AnimTriggerData data) {
  while (true) {
    co_await DelayRealtime(data.TimeToSetTrigger);
    const int picked = Helpers::RandomRangeBetweenInt(0, Count(data.TriggerNames));
    // Clears the whole group, so that just the new pick is left set.
    for (const std::string& trigger : data.TriggerNames) _animator->ResetTrigger(trigger);
    _animator->SetTrigger(At(data.TriggerNames, picked));
  }
}

}  // namespace torvane
