/*
 * Declares a dissolve component with its renderers, colours and timings, and an event for its
 * start.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Renderer;
}

namespace torvane {

/// Burns a dead character away.
class DeathDissolver : public Component {
 public:
  void Describe(Archive& archive) override;

  void ApplyDissolveParams();
  // Both callbacks are optional.
  void AsyncDissolveActivation(Action<> onStartDissolve = {}, Action<> onEndDissolve = {});
  // Adds the wait and the dissolve: the defaults of 1 and 1 give 2.
  float GetDelayToDestroy() const { return _timeToDisableAnimator + _dissolveTime; }

  std::vector<Ref<Renderer>> RenderersToDissolve;
  Event<> OnDissolveStart;

 private:
  float _timeToDisableAnimator = 1;
  float _dissolveTime = 1;
  Color _color1{1, 0, 0, 1};
  Color _color2{0, 1, 0, 1};
};

}  // namespace torvane
