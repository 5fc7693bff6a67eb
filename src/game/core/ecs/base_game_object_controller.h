#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Base of the scene views of entities. It leads from a touched object back to its entity.
class BaseGameObjectController : public Component {
 public:
  enum class State { alive, dead };

  /// -1 until a factory binds the view.
  int EntityId = -1;
  State state = State::alive;

  /// Whether it still shows that entity alive: a pool hands the view of a monster who fell to the next one to rise.
  bool ShowsAlive(int entityId) const { return state == State::alive && EntityId == entityId; }
};

}  // namespace torvane
