#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace torvane {

class BetterButton;
class ChestSceneReferences;
class ChestScreenData;

/// Shows a chest as it opens; offline, it shows it closed, with a notice.
class ChestScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetActivation(bool flag) override;
  void SetData(Shared<IScreenData> screenData) override;

 protected:
  void ScreenOpened() override;
  void ScreenClosed() override;

 private:
  void SetRtActive(bool flag);
  void CloseChestScreen(const Action<>& action);

  Ref<RawImage> _chestsScreenRender;
  Ref<Text> _mainTitle;
  Ref<Text> _infoTitle;
  Ref<SceneObject> _shineImage;
  Ref<BetterButton> _openButton;
  Ref<BetterButton> _skipButton;
  Inject<ChestSceneReferences> _chestSceneReferences;
  bool _fromGambler = false;
};

}  // namespace torvane
