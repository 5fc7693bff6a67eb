#pragma once

#include <optional>
#include <string>

#include "engine/base/maths/vector.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace engine {

/// Presses the button on its object when its key goes down, as a tap at the button's middle would: only while the
/// button is shown, interactable and not covered there. One press of a key presses one button, so a shortcut that
/// closes a window does not also press the same key's button that it uncovers. `at` moves that tap elsewhere in the
/// button, 0 to 1 from its lower left: a dimmed background that closes its window, which covers its middle, is
/// reached at a corner. It looks at the key after every `Update`, so that what answers a key in its own `Update`, such
/// as a bubble that floats over the window, takes it before any button beneath.
class KeyShortcut : public Component {
 public:
  void Describe(Archive& archive) override;

 private:
  void Awake() override;
  void LateUpdate() override;
  bool IsReachable() const;

  std::string _key;
  Vector2 _at{0.5f, 0.5f};
  std::optional<KeyCode> _code;
};

}  // namespace engine
