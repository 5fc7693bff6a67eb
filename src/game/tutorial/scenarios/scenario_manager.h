#pragma once

#include "game/prelude.h"

namespace torvane {

class BaseGameObjectController;
class HPBarData;
class ScenarioLoader;
struct DamageIntScreenData;
struct DamageStringScreenData;

/// Records and plays back scenarios. None can be started yet.
class ScenarioManager : public Object {
 public:
  void RunScenario(bool isWriting, Ref<ScenarioLoader> scenarioLoader) {}
  void StopScenario() {}
  bool IsRunning() const { return false; }
  /// Recording rather than playing.
  bool IsWriting() const { return false; }

  /// While recording: a bar of a recorded character changed or went.
  void AddHealthCommand(const HPBarData& data, const Ref<BaseGameObjectController>& view) {}
  /// While recording: a number or word that a hit threw.
  void ProcessDamage(const DamageIntScreenData& data) {}
  void ProcessDamage(const DamageStringScreenData& data) {}
};

}  // namespace torvane
