#pragma once

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace engine {
class Animator;
}  // namespace engine

namespace torvane {

/// A view that is animated.
class IAnimator {
 public:
  virtual ~IAnimator() = default;

  virtual Ref<Animator> GetAnimator() const = 0;
};

}  // namespace torvane
