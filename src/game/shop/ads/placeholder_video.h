#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace services {
class LocalRewardedAdNetwork;
}

namespace torvane {

/// What the local ad network plays in place of a video: a short countdown over everything, with the game stopped.
class PlaceholderVideo : public Component {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override;

 private:
  /// Whether it was watched to the end.
  Task<bool> Play();

  Ref<SceneObject> _overlay;
  Ref<Text> _countdown;
  Ref<Button> _skipVideo;
  float _seconds = 3;
  bool _isSkipped = false;
  InjectOptional<services::LocalRewardedAdNetwork> _network;
};

}  // namespace torvane
