#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class PlayableDirector;
}

namespace torvane {

/// A screen that plays a timeline as it opens, and may close when that ends.
class AnimatedScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;
  void SetActivation(bool flag) override;

 protected:
  Ref<PlayableDirector> _timeline;

 private:
  void TimelineStopped();

  bool _closeWhenAnimationEnds = true;
  Action<> _onCloseScreen;
};

}  // namespace torvane
