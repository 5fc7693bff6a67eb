#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class Button;
class RawImage;
class Sprite;
class Text;
}  // namespace engine

namespace torvane {

class BetterButton;
class ChestSceneReferences;

/// Shows a chest as it opens; offline, it shows it closed, with a notice.
class ChestScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetActivation(bool flag) override;
  void SetData(Shared<IScreenData> screenData) override;

  /// Shows exactly these buttons. Opening a chest by keys or for a video is laid out, but no chest offers it yet.
  void SetupButtons(bool open, bool skip, bool byKeys, bool byAds);

 protected:
  void Awake() override;
  void ScreenOpened() override;
  void ScreenClosed() override;

 private:
  void SetRtActive(bool flag);
  void CloseChestScreen(const Action<>& action);

  void HideNotices();
  /// The open button takes no press until the chest stands open: a stroke begun for the stick as the boss falls, or a
  /// tap meant for the screen before, would land on it and close the chest before it has opened.
  Task<> HoldOpeningUntilTheChestHasOpened();
  /// Offline, the chest stands shut and in grey, with only the skip button and the reason.
  void ShowConnection(bool offline);

  Ref<RawImage> _chestsScreenRender;
  Ref<Text> _mainTitle;
  Ref<SceneObject> _imageErrorBg;
  Ref<SceneObject> _warningImage;
  Ref<SceneObject> _notConnectedImage;
  Ref<SceneObject> _noKeysImage;
  Ref<SceneObject> _keysPanel;
  Ref<Text> _infoTitle;
  Ref<SceneObject> _shineImage;
  Ref<Button> _buttonShowVideo;
  Ref<BetterButton> _openButton;
  Ref<BetterButton> _openByKeysButton;
  Ref<BetterButton> _skipButton;
  Ref<Text> _buttonShowVideoText;
  Shared<Sprite> _noAdsDisabledButtonSprite;
  Inject<ChestSceneReferences> _chestSceneReferences;
  bool _fromGambler = false;
};

}  // namespace torvane
