#pragma once

#include "game/prelude.h"
#include "game/server/auth_result.h"
#include "services/game_server/client.h"

namespace torvane {

using services::ApiResponseException;
using services::IClient;
using services::ISession;
using services::ServerTime;

namespace NakamaConstants {
inline constexpr DateTime UnixEpoch = DateTime::UnixEpoch();
inline constexpr char NakamaDateFormat[] = "yyyy-MM-dd hh:mm:ss";
inline constexpr TimeSpan DefaultTimeout = TimeSpan::FromSeconds(15);
}  // namespace NakamaConstants

/// The game's one way to its server. Before a call, await `RefreshSessionAsyncIfExpired`; then call `Client()` with
/// `CurrentSession()`. None of these tasks fails, and with the server switched off each gives its failure at once.
class INakamaSessionManager {
 public:
  virtual ~INakamaSessionManager() = default;

  /// Raised a frame after a sign-in that found the account banned.
  virtual Event<>& UnauthorizedOperation() = 0;
  /// Raised a frame after a sign-in that found the game too old.
  virtual Event<>& UpdateCheck() = 0;
  /// Raised when a time arrives from the server, not when one is worked out from the last.
  virtual Event<ServerTime>& OnServerTimeChanged() = 0;
  /// Raised after each sign-in that succeeded, with its session: one in the middle of a launch, after the server
  /// refused the session that it had, may have made the account anew.
  virtual Event<Shared<ISession>>& SignedIn() = 0;

  virtual bool IsSessionActive() const = 0;
  virtual Ref<IClient> Client() const = 0;
  /// May be empty. Any refresh replaces it, so don't keep it.
  virtual Shared<ISession> CurrentSession() const = 0;

  virtual Task<> InitializeAsync() = 0;
  /// Signs in, or joins the sign-in that is under way. That goes on after a timeout.
  virtual Task<AuthResult> RefreshSessionAsync(TimeSpan timeout = NakamaConstants::DefaultTimeout) = 0;
  /// False only for `AuthResult::Error`.
  virtual Task<bool> RefreshSessionAsyncIfExpired(TimeSpan timeout = NakamaConstants::DefaultTimeout) = 0;
  virtual Task<bool> HasConnectionToServerAsync(TimeSpan timeout = NakamaConstants::DefaultTimeout) = 0;
  /// Never signs in by itself: it waits a while for someone else to.
  virtual Task<std::optional<ServerTime>> GetServerTimeAsync() = 0;
  virtual void ResetSession() = 0;
};

}  // namespace torvane
