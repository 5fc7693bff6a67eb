/*
 * Keeps a stack of timed footprint kinds and a current dust cloud, and on each Tick passes the top
 * kind and the cloud to the view.
 */
#include "game/presentation/characters/steps/steps_component.h"

#include "engine/async/time.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/presentation/characters/steps/steps_view.h"

namespace torvane {

StepsComponent::StepsComponent(const Ref<BaseGameObjectController>& view, StringPrefabPair defaultCloud)
    : _stepsView(view->GetComponent<StepsView>()),
      _defaultCloud(std::move(defaultCloud)),
      _currentCloud(_defaultCloud) {}

void StepsComponent::SetCurrentSteps(const StepInfo* step) {
  if (!step) return;
  // Only the top is compared: sand, snow, sand makes three entries.
  if (!_stepInfos.empty() && _stepInfos.back().Name == step->Name) {
    _stepInfos.back().EffectLifeTime = step->EffectLifeTime;
  } else {
    _stepInfos.push_back(*step);
  }
}

void StepsComponent::PopCurrentStep() {
  if (!_stepInfos.empty()) _stepInfos.pop_back();
}

void StepsComponent::Tick() {
  if (!_stepInfos.empty()) {
    _stepInfos.back().EffectLifeTime -= Time::DeltaTime();
    // The entry below takes over in this same Tick with its time untouched: if it had 3 seconds
    // left when covered, it still has 3.
    if (_stepInfos.back().EffectLifeTime <= 0) PopCurrentStep();
  }
  if (_stepsView)
    _stepsView->SetCurrentEffects(_stepInfos.empty() ? nullptr : &_stepInfos.back(),
                                  _currentCloud ? &*_currentCloud : nullptr);
}

void StepsComponent::FollowFeet() {
  if (_stepsView) _stepsView->FollowFeet();
}

}  // namespace torvane
