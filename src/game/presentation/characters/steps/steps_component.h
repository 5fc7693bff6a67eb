#pragma once

#include "game/core/ecs/entity.h"
#include "game/prelude.h"
#include "game/presentation/characters/steps/steps_config.h"
#include "game/presentation/vfx/string_prefab_pair_container.h"

namespace torvane {

class StepsView;

/// The footprints and dust of a character. Kinds of print stack up as he crosses zones, and only the top one ages.
class StepsComponent : public BaseComponent {
 public:
  StepsComponent(const Ref<BaseGameObjectController>& view, StringPrefabPair defaultCloud);

  /// The kind already on top is only renewed; null is ignored.
  void SetCurrentSteps(const StepInfo* step);
  void PopCurrentStep();
  void ClearCurrentSteps() { _stepInfos.clear(); }
  void SetCurrentCloud(std::optional<StringPrefabPair> cloud) { _currentCloud = std::move(cloud); }
  void ResetCloudAsDefault() { _currentCloud = _defaultCloud; }
  void Tick();
  /// For a fallen hero, whose feet lift as he falls: they are watched, so that rising is no step either, but leave
  /// neither print, dust nor sound.
  void FollowFeet();

 private:
  Ref<StepsView> _stepsView;
  StringPrefabPair _defaultCloud;
  std::optional<StringPrefabPair> _currentCloud;
  std::vector<StepInfo> _stepInfos;
};

}  // namespace torvane
