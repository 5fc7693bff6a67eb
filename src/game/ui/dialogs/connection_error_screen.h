#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class Text;
}

namespace torvane {

class BetterButton;
class INakamaConnectionSettings;
class INakamaSessionManager;
class LogsCollectionService;
class UsernameComponent;

/// One face of the connection dialog, with its reconnect button.
class ConnectionErrorSubscreen : public Component {
 public:
  void Describe(Archive& archive) override;

  void SetActivation(bool isActive);
  void InitOnReconnect(const Action<>& action);
  /// Puts a spinner in the button's place.
  void SetReconnecting(bool isReconnecting);

 private:
  Ref<BetterButton> _reconnectButton;
  Ref<SceneObject> _reconnectionObject;
};

/// A face that may also be closed.
class ConnectionErrorClosableSubscreen : public ConnectionErrorSubscreen {
 public:
  void Describe(Archive& archive) override;

  void InitOnClose(const Action<>& action, bool showCloseButton);

 private:
  Ref<BetterButton> _closeButton;
};

/// Says that the server cannot be reached, and offers to sign in afresh. Each opening sends a bug report.
class ConnectionErrorScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

  bool IsAsyncOpInProgress() const { return _isAsyncOpInProgress; }
  Task<> OnReconnectButtonClick();
  void OnCloseButtonClick();
  void SendBugReport();

 private:
  void ScreenOpened() override;
  void ScreenClosed() override;
  void SetAsyncOpInProgress(bool isInProgress);
  /// A reconnect under way is left to end unheard, and the reconnect button comes back for the next showing.
  void GiveUpTheReconnect();

  Ref<ConnectionErrorClosableSubscreen> _errorSubscreen;
  Ref<ConnectionErrorClosableSubscreen> _maintenanceSubscreen;
  Ref<UsernameComponent> _usernameComponent;
  Ref<SceneObject> _defaultErrorGo;
  Ref<Text> _hyperLinkErrorText;
  InjectLazy<INakamaSessionManager> _nakamaSessionManager;
  InjectLazy<INakamaConnectionSettings> _connectionSettings;
  InjectLazy<LogsCollectionService> _logsCollectionService;

  bool _isAsyncOpInProgress = false;
  /// Moves on as the player gives up on the dialog, and as it closes: a reconnect under way then answers nothing.
  int _closings = 0;
  Action<> _onReconnected;
  Action<> _onClosed;
};

}  // namespace torvane
