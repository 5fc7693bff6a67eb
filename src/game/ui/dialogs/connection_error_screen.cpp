/*
 * Shows one of two faces, error or maintenance, and runs the asynchronous reconnect behind their
 * buttons. A reconnect notes the value of _closings as it starts; the close button and
 * ScreenClosed move that counter on, so a late result neither closes the dialog nor calls
 * _onReconnected. SetAsyncOpInProgress keeps the flag that bars a second attempt in step with the
 * spinners of both faces.
 */
#include "game/ui/dialogs/connection_error_screen.h"

#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/analytics/bug_reports/logs_collection_service.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/server/accounts/username_component.h"
#include "game/server/connection_settings.h"
#include "game/server/nakama_session_manager.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {
namespace {

/// So that the player sees that an attempt was made.
constexpr float kLeastReconnectSeconds = 1;

}  // namespace

TORVANE_TYPE(ConnectionErrorSubscreen);
TORVANE_TYPE(ConnectionErrorClosableSubscreen);
TORVANE_TYPE(ConnectionErrorScreen);

void ConnectionErrorSubscreen::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _reconnectButton, _reconnectionObject);
}

void ConnectionErrorSubscreen::SetActivation(bool isActive) { GetSceneObject()->SetActive(isActive); }

void ConnectionErrorSubscreen::InitOnReconnect(const Action<>& action) {
  _reconnectButton->RemoveAllAndAddListener(action);
}

void ConnectionErrorSubscreen::SetReconnecting(bool isReconnecting) {
  _reconnectButton->GetSceneObject()->SetActive(!isReconnecting);
  _reconnectionObject->SetActive(isReconnecting);
}

void ConnectionErrorClosableSubscreen::Describe(Archive& archive) {
  ConnectionErrorSubscreen::Describe(archive);
  TORVANE_FIELDS(archive, _closeButton);
}

void ConnectionErrorClosableSubscreen::InitOnClose(const Action<>& action, bool showCloseButton) {
  _closeButton->RemoveAllAndAddListener(action);
  _closeButton->GetSceneObject()->SetActive(showCloseButton);
}

void ConnectionErrorScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _errorSubscreen, _maintenanceSubscreen, _usernameComponent, _defaultErrorGo,
                 _hyperLinkErrorText);
}

void ConnectionErrorScreen::SetData(Shared<IScreenData> screenData) {
  const Shared<ConnectionErrorScreenData> data = screenData.As<ConnectionErrorScreenData>();
  if (!data) return;

  _onReconnected = data->OnReconnected;
  _onClosed = data->OnClosed;
  _maintenanceSubscreen->SetActivation(data->IsMaintenance);
  _errorSubscreen->SetActivation(!data->IsMaintenance);
  // The hidden face is wired as well, so both always answer to the same handlers.
  for (const auto& subscreen : {_errorSubscreen, _maintenanceSubscreen}) {
    subscreen->InitOnReconnect({this, &ConnectionErrorScreen::OnReconnectButtonClick});
    subscreen->InitOnClose({this, &ConnectionErrorScreen::OnCloseButtonClick}, data->ShowCloseButton);
  }
  // Played without a server, no connection is to come: the usual text would send the player to check his own.
  const std::string errorText = data->ErrorText.empty() && !_connectionSettings->IsEnabled()
                                    ? Helpers::TryGetTranslation("client_server/offline_text")
                                    : data->ErrorText;
  // Exactly one of the two shows. A given error text wins; an empty one becomes the offline text
  // if the connection is disabled, and otherwise stays empty and brings up the default object.
  _defaultErrorGo->SetActive(errorText.empty());
  _hyperLinkErrorText->GetSceneObject()->SetActive(!errorText.empty());
  _hyperLinkErrorText->SetText(errorText);
}

void ConnectionErrorScreen::ScreenOpened() {
  ModalScreenBase::ScreenOpened();
  SendBugReport();
  _usernameComponent->Init();
}

void ConnectionErrorScreen::ScreenClosed() {
  // Before the listeners hear of it: one of them may show the dialog again.
  _errorSubscreen->SetActivation(false);
  _maintenanceSubscreen->SetActivation(false);
  GiveUpTheReconnect();
  ModalScreenBase::ScreenClosed();
}

Task<> ConnectionErrorScreen::OnReconnectButtonClick() {
  if (_isAsyncOpInProgress) co_return;
  SetAsyncOpInProgress(true);
  // Given up on, it answers nothing: the dialog that shows again for the next failure waits for a reconnect of its own.
  const int closings = _closings;
  // Runs on every way out, a failed sign-in or an exception included, so the button comes back. If
  // the attempt began at 4 and the counter is now 5, it leaves the flag alone, which may by then
  // belong to the reconnect of a newer showing.
  const ScopeGuard idle([this, closings] {
    if (!IsDestroyed() && closings == _closings) SetAsyncOpInProgress(false);
  });

  _nakamaSessionManager->ResetSession();
  const AuthResult result = co_await _nakamaSessionManager->RefreshSessionAsync();
  co_await _nakamaSessionManager->GetServerTimeAsync();
  // Added to the time of the calls rather than measured from the press: if they take 0.3 seconds,
  // the spinner stays for about 1.3.
  co_await DelayRealtime(kLeastReconnectSeconds);
  // On failure the dialog stays open, and the guard brings the button back for another try.
  if (result != AuthResult::Success || closings != _closings) co_return;
  Close();
  _onReconnected();
}

void ConnectionErrorScreen::OnCloseButtonClick() {
  // Comes before the action, so that a reconnect that ends from here on is no longer heard.
  GiveUpTheReconnect();
  _onClosed();
  // The action may have destroyed this screen.
  if (!IsDestroyed()) Close();
}

void ConnectionErrorScreen::GiveUpTheReconnect() {
  // The counter is only compared for equality, so moving it on twice in one closing, or with no
  // reconnect under way, does no harm.
  ++_closings;
  SetAsyncOpInProgress(false);
}

void ConnectionErrorScreen::SendBugReport() { _logsCollectionService->SendBugReport(); }

void ConnectionErrorScreen::SetAsyncOpInProgress(bool isInProgress) {
  _isAsyncOpInProgress = isInProgress;
  _errorSubscreen->SetReconnecting(isInProgress);
  _maintenanceSubscreen->SetReconnecting(isInProgress);
}

}  // namespace torvane
