#pragma once

#include "game/prelude.h"

namespace torvane {

/// A switch for a weight: on at once, and off with a short fade.
class TweenActivation : public Object {
 public:
  explicit TweenActivation(Action<float> onValue);

  void SetActive(bool active);
};

}  // namespace torvane
