#pragma once

#include "game/effects/base_effect.h"
#include "game/prelude.h"

namespace torvane {

/// The effect behind a mechanic of a monster.
class EnemyMechEffect : public BaseEffect {
 public:
  /// The arguments between the mechanic's brackets.
  virtual void SetParameters(std::span<const std::string> parameters) = 0;
  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}
};

}  // namespace torvane
