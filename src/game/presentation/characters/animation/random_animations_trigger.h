/*
 * Declares timers that begin on enable and write to the animator after each wait, until they are
 * stopped.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace engine {
class Animator;
}  // namespace engine

namespace torvane {

/// Keeps an idle model fidgeting, by writing random values into its animator on timers of real seconds.
class RandomAnimationsTrigger : public Component {
 public:
  struct AnimIntData {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, MaximumRandomValue, TimeToSetTrigger, TriggerName); }

    int MaximumRandomValue = 1;
    // Real seconds before each write, the first included.
    float TimeToSetTrigger = 1;
    std::string TriggerName;
  };

  // A group of which one trigger is set per round.
  struct AnimTriggerData {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, TriggerNames, TimeToSetTrigger); }

    std::vector<std::string> TriggerNames;
    float TimeToSetTrigger = 1;
  };

  void Describe(Archive& archive) override;

  // It doesn't stop timers that already run: call StopRandomAnimations first, or they double.
  void StartRandomAnimations();
  void StopRandomAnimations() { StopAllCoroutines(); }
  // Ends with the timers running again only if the component is then enabled.
  Task<> PauseRandomAnimations(float secondsDelay);

 private:
  void Awake() override;
  void OnEnable() override { StartRandomAnimations(); }
  Task<> SetIntegers(AnimIntData data);
  Task<> SetTriggers(AnimTriggerData data);

  std::vector<AnimIntData> _animData;
  std::vector<AnimTriggerData> _triggerDatas;
  Ref<Animator> _animator;
};

}  // namespace torvane
