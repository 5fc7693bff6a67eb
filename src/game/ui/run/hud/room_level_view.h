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

/// The room's number. The view may hold a label beside the number, and shows neither while there is no number.
class RoomLevelView : public Component {
 public:
  void Describe(Archive& archive) override;

  /// No index hides the number.
  static void SetLevelIndex(std::optional<int> index) {
    *_levelViewValue = index ? std::optional(*index + 1) : std::nullopt;
    OnLevelIndexChanged->Raise();
  }

  static inline PerApp<Event<>> OnLevelIndexChanged;

 private:
  void Awake() override;
  void ShowLevel();

  /// Its own text when not set.
  Ref<Text> _text;

  static inline PerApp<std::optional<int>> _levelViewValue;
};

}  // namespace torvane
