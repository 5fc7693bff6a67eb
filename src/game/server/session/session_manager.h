#pragma once

#include "engine/inject/inject.h"
#include "game/core/tasks/cached_running_task.h"
#include "game/server/nakama_session_manager.h"

namespace torvane {

class INakamaAuthenticator;
class INakamaConnectionSettings;

/// A session that expires by the device's clock and the game's settings, whatever its token says.
class SessionWrapper : public Object, public ISession {
 public:
  SessionWrapper(Shared<ISession> session, int lifetimeSeconds, DateTime creationTime);

  std::string AuthToken() const override { return _session->AuthToken(); }
  std::string RefreshToken() const override { return _session->RefreshToken(); }
  bool Created() const override { return _session->Created(); }
  int64_t CreateTime() const override { return _session->CreateTime(); }
  int64_t ExpireTime() const override { return _session->ExpireTime(); }
  bool IsExpired() const override { return _session->IsExpired(); }
  services::SessionVars Vars() const override { return _session->Vars(); }
  std::string Username() const override { return _session->Username(); }
  std::string UserId() const override { return _session->UserId(); }
  bool HasExpired(DateTime offset) const override { return offset > _sessionExpirationTime; }

 private:
  Shared<ISession> _session;
  DateTime _sessionExpirationTime;
};

/// Owns the client and the session. It is the only place where signing in runs, and it caches the server's time by day.
class NakamaSessionManager : public Object, public INakamaSessionManager {
 public:
  static constexpr char CheckConnectionRpcId[] = "check_connection";
  static constexpr int SessionExpirationSafeTimeMinutes = 30;
  /// Seconds for each HTTP request.
  static constexpr int RequestTimeout = 15;

  void OnInjected() override;

  Event<>& UnauthorizedOperation() override { return _unauthorizedOperation; }
  Event<>& UpdateCheck() override { return _updateCheck; }
  Event<ServerTime>& OnServerTimeChanged() override { return _onServerTimeChanged; }
  Event<Shared<ISession>>& SignedIn() override { return _signedIn; }

  bool IsSessionActive() const override {
    return _isInitialized && _currentSession && _currentSession != _refusedSession && !IsSessionExpired();
  }
  /// Only while there is a session.
  bool IsSessionExpired() const;
  Ref<IClient> Client() const override { return _client; }
  Shared<ISession> CurrentSession() const override { return _currentSession; }

  Task<> InitializeAsync() override;
  Task<AuthResult> RefreshSessionAsync(TimeSpan timeout = NakamaConstants::DefaultTimeout) override;
  Task<bool> RefreshSessionAsyncIfExpired(TimeSpan timeout = NakamaConstants::DefaultTimeout) override;
  Task<bool> HasConnectionToServerAsync(TimeSpan timeout = NakamaConstants::DefaultTimeout) override;
  Task<std::optional<ServerTime>> GetServerTimeAsync() override;
  void ResetSession() override { _currentSession = nullptr; }

 private:
  Task<AuthResult> AuthenticateAsync();
  std::optional<ServerTime> ExtrapolateServerTime();
  Task<ServerTime> RequestServerTimeAsync(CancellationToken timeout);
  void OnSessionRefused(Shared<ISession> session);
  /// A sign-in has ended without a session, and none is under way: a wait for a session would wait for nothing.
  bool IsSessionOutOfReach() const;

  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
  Inject<INakamaAuthenticator> _authenticator;
  Shared<IClient> _client;
  CachedRunningTask<AuthResult> _connectionCachedTask{{this, &NakamaSessionManager::AuthenticateAsync}};
  Shared<ISession> _currentSession;
  /// One that the server took no longer, which the next check signs in again in place of, however long its time.
  Shared<ISession> _refusedSession;
  bool _isInitialized = false;
  bool _hasTriedToSignIn = false;

  Event<> _unauthorizedOperation;
  Event<> _updateCheck;
  Event<ServerTime> _onServerTimeChanged;
  Event<Shared<ISession>> _signedIn;

  bool _serverTimeRequestInProcess = false;
  std::optional<ServerTime> _serverTime;
  double _timeWhenServerTimeReceived = 0;
};

}  // namespace torvane
