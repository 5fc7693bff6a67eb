#pragma once

#include "game/prelude.h"

namespace torvane {

class CharacteristicsComponent;
class ParametersDataCollection;

/// Which phase of its scenario a boss is in.
class AiPhase : public Object {
 public:
  /// At least 1.
  static int GetRepeatsAttackInPhase(const Ref<ParametersDataCollection>& parameters);
  static float GetAttackTime(const Ref<ParametersDataCollection>& parameters);

  void SwitchPhase(const Ref<CharacteristicsComponent>& characteristics, bool withStartState);
};

}  // namespace torvane
