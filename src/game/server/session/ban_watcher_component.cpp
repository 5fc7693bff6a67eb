#include "game/server/session/ban_watcher_component.h"

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/input/device.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/nakama_session_manager.h"
#include "game/ui/dialogs/agreement_dialog_data.h"
#include "game/ui/screens/catalogue/screen_orders.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"

namespace torvane {

TORVANE_TYPE(BanWatcherComponent);

void BanWatcherComponent::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _screenManager, _urlToOpen);
}

void BanWatcherComponent::OnInjected() {
  _nakamaSessionManager->UnauthorizedOperation().Subscribe(this, &BanWatcherComponent::OnUnauthorizedOperation);
  _nakamaSessionManager->UpdateCheck().Subscribe(this, &BanWatcherComponent::OnUpdateCheck);
}

void BanWatcherComponent::OnUnauthorizedOperation() {
  _saveGame->Apply(*_defaultSaveGame->Clone()->ToSerializable());
  // The notice must come whatever the disk says: on a full one, a throw here would hide it and make the ban read as a
  // lost connection. The live save is wiped all the same, and the next save that has room writes it.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the banned account's reset");

  const auto data =
      New<AgreementDialogData>(Helpers::TryGetTranslation(Term, Group), Helpers::TryGetTranslation(ButtonTerm, Group),
                               Action<>(this, &BanWatcherComponent::ContactSupport));
  const auto prepare = [data](Ref<ScreenBase> screen) {
    screen->SetData(data);
    screen->SetOrder(ScreenOrders::BanNotice);
  };
  _screenManager->ShowScreen(ScreensNames::SingleButtonDialogScreen, Action<Ref<ScreenBase>>(this, prepare));
}

void BanWatcherComponent::OnUpdateCheck() {
  if (_screenManager->ScreenIsActive(ScreensNames::CheckForUpdatesScreen)) return;
  const auto prepare = [](Ref<ScreenBase> screen) { screen->SetOrder(ScreenOrders::RequiredUpdate); };
  _screenManager->ShowScreen(ScreensNames::CheckForUpdatesScreen, Action<Ref<ScreenBase>>(prepare));
}

void BanWatcherComponent::ContactSupport() {
  Device::OpenUrl(_urlToOpen);
  Application::RequestQuit();
}

}  // namespace torvane
