#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/run/death/revive_manager.h"
#include "game/server/nakama_session_manager.h"
#include "game/shop/ads/no_ads_service.h"
#include "game/ui/dialogs/agreement_dialog_screen.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/run/offers/revive_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {
namespace {

/// The last chance after a death, or when a mode's time is up: pay, watch a video, or give up before the countdown
/// ends. Closing it is left to whoever opened it.
class ReviveScreen : public TimedAgreementDialogScreen {
 public:
  void Describe(Archive& archive) override {
    TimedAgreementDialogScreen::Describe(archive);
    TORVANE_FIELDS(archive, _videoButton, _videoButtonText, _revivePanels, _noAdsDisabledButtonSprite, _gemsPanel);
    TORVANE_OPTIONAL_FIELDS(archive, _freeSpaceButton);
  }

  void SetData(Shared<IScreenData> screenData) override {
    TimedAgreementDialogScreen::SetData(screenData);
    const Shared<ReviveData> data = screenData.As<ReviveData>();
    if (!data) return;

    // A video that paid out leaves the countdown paused.
    SetTimerPaused(false);
    _gemsPanel->SetActive(!data->HideGemsPanel);
    InitVideoButton(data);
    for (const Ref<SceneObject>& panel : _revivePanels) panel->SetActive(!data->HideRevivePanel);
    if (_freeSpaceButton) {
      _freeSpaceButton->GetSceneObject()->SetActive(data->HideScreenOnFreeSpaceClick);
      _freeSpaceButton->RemoveAllAndAddListener(data->OnNegativeAction);
    }
  }

 private:
  void InitVideoButton(const Shared<ReviveData>& data) {
    _noAdsService->UpdateAdsButtonColor(_videoButton, _noAdsDisabledButtonSprite);
    _videoButtonText->SetText(_noAdsService->GetAdsButtonText("shop/free"));
    _videoButton->SetInteractable(true);
    _reviveManager->RecalcReviveTimer();
    _videoButton->GetSceneObject()->SetActive(data->CanShowVideo && !_reviveManager->PlayerAcceptedRevivingByVideo);
    _videoButton->RemoveAllAndAddListener(WatchAction(data));
  }

  Action<> WatchAction(const Shared<ReviveData>& data) {
    return {this, [this, data] { ViewVideo(data).Forget(); }};
  }

  Task<> ViewVideo(Shared<ReviveData> data) {
    SetTimerPaused(true);
    _screenManager->ShowScreen(ScreensNames::AsyncOp);
    const bool isOnline =
        _noAdsService->IsNoAdsEnabled() || co_await _nakamaSessionManager->HasConnectionToServerAsync();
    _screenManager->CloseScreen(ScreensNames::AsyncOp);
    if (!isOnline) {
      const Action<> resume(this, [this] { SetTimerPaused(false); });
      _screenManager->ShowScreen(ScreensNames::ConnectionErrorScreen,
                                 New<ConnectionErrorScreenData>(WatchAction(data), resume));
      co_return;
    }
    _videoButton->SetInteractable(false);
    data->VideoAction();
    _reviveManager->UpdateLastReviveByVideoTime();
  }

  Ref<BetterButton> _videoButton;
  Ref<Text> _videoButtonText;
  std::vector<Ref<SceneObject>> _revivePanels;
  Ref<BetterButton> _freeSpaceButton;
  Shared<Sprite> _noAdsDisabledButtonSprite;
  Ref<SceneObject> _gemsPanel;
  Inject<ReviveManager> _reviveManager;
  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<NoAdsService> _noAdsService;
};
TORVANE_TYPE(ReviveScreen);

}  // namespace
}  // namespace torvane
