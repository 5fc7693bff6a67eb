#pragma once

#include "game/server/nakama_session_manager.h"

namespace torvane {

/// There is a session only with `Success`.
struct Authentication {
  Shared<ISession> Session;
  AuthResult Result = AuthResult::Error;
};

/// One way of signing in to the game server. It reports its failures as results.
class IAuthenticator {
 public:
  virtual ~IAuthenticator() = default;

  virtual Task<> InitializeAsync() = 0;
  virtual Task<Authentication> AuthenticateAsync(Ref<IClient> client) = 0;
};

/// The whole sign-in chain.
class INakamaAuthenticator : public virtual IAuthenticator {};

/// Awaits a sign-in; logs its failure, if any, and tells a ban and a demand for an update from other errors.
Task<Authentication> MapServerFailure(Task<Shared<ISession>> signIn);

/// Asks the server for a new unique id, which needs no session.
Task<std::string> GenerateUuid(Ref<IClient> client, std::string httpKey);

}  // namespace torvane
