#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Sinks a dead flyer to the ground.
class MoveOnDeath : public Component {
 public:
  void Describe(Archive& archive) override;

  float DelayToStartMove() const { return _delayToStartMove; }
  float MoveDownDistance(const Ref<Transform>& model) const;
  void StartMove(const Ref<Transform>& model);
  void Stop();

 private:
  float _delayToStartMove = 0;
};

}  // namespace torvane
