#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "support/engine_test.h"

namespace engine {

/// A phone's window showing one canvas, for the tests of the controls on it and of what reaches them.
class ControlsTest : public EngineTest {
 protected:
  void Show(const std::string& children) {
    Screen::SetSize({1080, 1920});
    _screen = ShowCanvas(children);
  }

  Ref<SceneObject> Find(std::string_view name) const {
    return _screen->GetTransform()->FindDescendant(name)->GetSceneObject();
  }

  /// Counts the clicks of a button, and runs `then` on each.
  void Count(std::string_view name, int& clicks, std::function<void()> then = [] {}) {
    Find(name)->GetComponent<Button>()->OnClick.Subscribe(Find(name), [&clicks, then] {
      ++clicks;
      then();
    });
  }

  Ref<SceneObject> _screen;
};

}  // namespace engine
