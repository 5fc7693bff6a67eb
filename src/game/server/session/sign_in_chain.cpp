/*
 * Signs the player in by trying authenticators in turn, and holds two that sign in with a stored
 * id. InitializeAsync keeps its joint task, which AuthenticateAsync awaits before it asks which
 * ways in are ready. Each SignIn returns a session or throws, and its caller in the header passes
 * the task through MapServerFailure, which yields the Authentication that the chain judges.
 */
#include "game/server/session/sign_in_chain.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "game/config/ab/facebook_ab_configuration.h"
#include "game/core/logging/time_logger.h"
#include "game/server/accounts/linkable_service.h"
#include "game/server/connection_settings.h"
#include "game/server/session/credentials_storage.h"

namespace torvane {
namespace {

void LogSignIn(const ISession& session, std::string_view means) {
  LogInfo("{} using {}", session.Created() ? "New account created" : "Authenticated", means);
}

}  // namespace

Task<> NakamaAuthenticator::InitializeAsync() {
  const Task<> facebook =
      _facebookAbConfiguration->FacebookEnabled() ? _facebookAuthenticator->InitializeAsync() : Task<>();
  const Task<> platform = _platformAuthenticator->InitializeAsync();
  // All three are started before any is awaited, and the kept task lets a sign-in that comes
  // meanwhile wait for the same run.
  _initialization = WhenAll(facebook, platform, _userUniqueIdAuthenticator->InitializeAsync());
  return *_initialization;
}

// A refresh can come before start-up has initialised the chain: a level or a skin changing as the save loads sends the
// profile. Until then the platform and Facebook are no way in, and asking them would only log that they are not ready.
Task<Authentication> NakamaAuthenticator::AuthenticateAsync(Ref<IClient> client) {
  if (_initialization) co_await *_initialization;
  std::vector<std::pair<const char*, Ref<IAuthenticator>>> chain;
  if (_platformAuthenticator->IsInitialized()) chain.emplace_back("platform", _platformAuthenticator);
  if (_facebookAbConfiguration->FacebookEnabled() && _facebookAuthenticator->IsInitialized()) {
    chain.emplace_back("facebook", _facebookAuthenticator);
  }
  // Added without a condition, so the chain is never empty and the loop always has an answer to
  // return.
  chain.emplace_back("unique id", _userUniqueIdAuthenticator);

  Authentication authentication;
  for (const auto& [name, authenticator] : chain) {
    authentication = co_await authenticator->AuthenticateAsync(client);
    if (authentication.Result == AuthResult::Success) LogInfo("Authenticated using {}", name);
    // Other failures go on to the next: a platform Error followed by a facebook Unauthorized ends
    // there, and the unique id is not tried. If none succeeds, the last one's answer is returned.
    if (authentication.Result == AuthResult::Success || authentication.Result == AuthResult::Unauthorized) break;
  }
  co_return authentication;
}

Task<Shared<ISession>> UserUniqueIdAuthenticator::SignIn(Ref<IClient> client) {
  TimeLogger timing("[NAKAMA AUTH]");
  if (!HasUniqueUserId(_credentialsStorage)) {
    const std::string uniqueId = co_await GenerateUuid(client, _nakamaConnectionSettings->HttpKey());
    // Stored before the sign-in, so if that fails the next attempt reuses this id instead of
    // asking for another.
    _credentialsStorage->SetUserUniqueId(uniqueId);
    timing.AppendLog("RpcAsync");
  }
  const services::SessionVars vars{{"version_code", std::to_string(_buildMetadata->VersionCode())}};
  const auto session = co_await client->AuthenticateCustomAsync(_credentialsStorage->UserUniqueId(), std::nullopt,
                                                                /*create=*/true, vars);
  timing.AppendLog("AuthenticateCustomAsync");
  timing.CompleteAndShowLogs();
  LogSignIn(*session, "UserUniqueId");
  co_return session;
}

Task<Shared<ISession>> DeviceIdAuthenticator::SignIn(Ref<IClient> client) {
  const auto session =
      co_await client->AuthenticateDeviceAsync(_credentialsStorage->DeviceId(), std::nullopt, /*create=*/true, {});
  LogSignIn(*session, "DeviceId");
  co_return session;
}

}  // namespace torvane
