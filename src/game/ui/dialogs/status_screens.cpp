// Small screens that report a state or an error, and offer at most one way out. Only the catalogue names them.

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/input/device.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/server/accounts/username_component.h"
#include "game/server/connection_settings.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

Shared<LoadingScreenData> LoadingScreenData::OfResources(float progress) {
  return New<LoadingScreenData>(Helpers::TryGetTranslation(LocalizationAliases::LoadingResources), progress);
}

namespace {

std::string Translate(std::string_view key) {
  return Helpers::TryGetTranslation(key, LocalizationAliases::ClientServerGroup);
}

/// Covers the game while it waits for the server. Without a record it keeps its last message.
class AsyncOpScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override {
    ScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _messageText);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const Shared<AsyncOpScreenData> data = screenData.As<AsyncOpScreenData>();
    if (data) _messageText->SetText(data->Text.empty() ? Translate(LocalizationAliases::PleaseWait) : data->Text);
  }

 private:
  Ref<Text> _messageText;
};

/// Says that this version is too old for the server, and leads to the store.
class CheckForUpdatesScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _marketButton, _marketButtonText, _description);
  }

 private:
  static constexpr char UpdateMessageTerm[] = "update_message";
  static constexpr char PlayMarketTerm[] = "play_market";

  void Start() override { _marketButton->OnClick.Subscribe(this, &CheckForUpdatesScreen::OnMarketButtonClick); }

  void ScreenOpened() override {
    ModalScreenBase::ScreenOpened();
    const std::string store = Translate(PlayMarketTerm);
    _description->SetText(Format(Translate(UpdateMessageTerm), store));
    _marketButtonText->SetText(store);
  }

  void OnMarketButtonClick() { Device::OpenUrl(_inAppUpdatesSettings->MarketUrl()); }

  Ref<Button> _marketButton;
  Ref<Text> _marketButtonText;
  Ref<Text> _description;
  InjectLazy<InAppUpdatesSettings> _inAppUpdatesSettings;
};

/// Asks the player to free some space. Whoever showed it closes it.
class StorageSpaceErrorScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _recheckButton, _description);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const Shared<StorageSpaceErrorScreenData> data = screenData.As<StorageSpaceErrorScreenData>();
    if (!data) return;
    _description->SetText(Format(Translate("storage_space_error_description"), data->NeededAvailableSpace));
    _recheckButton->RemoveAllAndAddListener(data->OnRecheck);
  }

 private:
  Ref<BetterButton> _recheckButton;
  Ref<Text> _description;
};

/// Asks the player to put the device's clock right. A retry does nothing until that is done.
class TimeSyncErrorScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _usernameComponent, _tryAgainButton, _closeButton);
  }

  void SetData(Shared<IScreenData> screenData) override {
    const Shared<TimeSyncErrorScreenData> data = screenData.As<TimeSyncErrorScreenData>();
    if (!data) return;
    _screenData = data;
    _tryAgainButton->RemoveAllAndAddListener({this, &TimeSyncErrorScreen::OnTryAgainButtonClick});
    _closeButton->RemoveAllAndAddListener({this, &TimeSyncErrorScreen::OnCloseButtonClick});
  }

 private:
  void ScreenOpened() override {
    ModalScreenBase::ScreenOpened();
    _usernameComponent->Init();
  }

  void OnTryAgainButtonClick() {
    if (!_timeManager->IsTimeSynchronized(_screenData->TimeSynchronizationPeriod)) return;
    Close();
    _screenData->OnSuccess();
  }

  void OnCloseButtonClick() {
    _screenData->OnClosed();
    Close();
  }

  Ref<UsernameComponent> _usernameComponent;
  Ref<BetterButton> _tryAgainButton;
  Ref<BetterButton> _closeButton;
  InjectLazy<ITimeManager> _timeManager;
  Shared<TimeSyncErrorScreenData> _screenData;
};

/// Tells for a moment that the graphics were adjusted.
class UserNotifyAboutAdaptiveGraphicsScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override {
    ModalScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _delayScreen);
  }

 private:
  void ScreenOpened() override {
    ModalScreenBase::ScreenOpened();
    WaitAndDisableSelf().Forget();
  }

  Task<> WaitAndDisableSelf() {
    co_await DelayRealtime(_delayScreen);
    Close();
  }

  float _delayScreen = 1;
};

TORVANE_TYPE(AsyncOpScreen);
TORVANE_TYPE(CheckForUpdatesScreen);
TORVANE_TYPE(StorageSpaceErrorScreen);
TORVANE_TYPE(TimeSyncErrorScreen);
TORVANE_TYPE(UserNotifyAboutAdaptiveGraphicsScreen);

}  // namespace
}  // namespace torvane
