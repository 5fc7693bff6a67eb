#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace engine {

/// A stretch of the game, such as a room, that owns what is made in it until it ends.
class Scope : public Object {
 public:
  /// Owns the object until the end, and bounds its tasks. For the tasks alone, use `Object::SetLifetimeScope`.
  void Adopt(Shared<Object> object);

  /// Cancels the tasks of everything in the scope, and lets go of what it owns.
  void End();
  bool HasEnded() const { return HasLifetimeEnded(); }

 private:
  std::vector<Shared<Object>> _owned;
};

}  // namespace engine
