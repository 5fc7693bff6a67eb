#pragma once

#include "game/prelude.h"

namespace torvane {

class ScenarioLoader;

/// Records and plays back scenarios. None can be started yet.
class ScenarioManager : public Object {
 public:
  void RunScenario(bool isWriting, Ref<ScenarioLoader> scenarioLoader) {}
  void StopScenario() {}
  bool IsRunning() const { return false; }
};

}  // namespace torvane
