#pragma once

#include "game/prelude.h"

namespace torvane {

class BaseAiState;
class CharacteristicsComponent;
class MonsterAI;

/// Makes the AI of a monster or an ally, and its states.
class AIFactory : public Object {
 public:
  Shared<MonsterAI> CreateAI(const Ref<CharacteristicsComponent>& characteristics);

  template <class T>
  static Shared<BaseAiState> CreateAi2State() {
    return New<T>();
  }

 private:
  Inject<Container> _container;
};

}  // namespace torvane
