#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/base/per_app.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Text;
}

namespace torvane {

/// The room's number, written in the world.
class RoomLevelView : public Component {
 public:
  /// No index hides the number.
  static void SetLevelIndex(std::optional<int> index) {
    *_levelViewValue = index ? std::optional(*index + 1) : std::nullopt;
    OnLevelIndexChanged->Raise();
  }

  static inline PerApp<Event<>> OnLevelIndexChanged;

 private:
  void Awake() override;
  void ShowLevel();

  static inline PerApp<std::optional<int>> _levelViewValue;
};

}  // namespace torvane
