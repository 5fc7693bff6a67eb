/*
 * Implements the platform login, the sign-in to the game server that builds on it, and the linking
 * of the two. A login is started through the kit and finished by OnAuthStatusChange, with
 * _authenticationTcs joining the two halves. The server calls then share one set of credentials,
 * which TryGetAuthTokenAsync loads on first need and SignOut discards. The subclasses at the end
 * only translate those credentials into the Google or Game Center calls of the client.
 */
#include "game/server/accounts/platform_services.h"

#include "engine/base/codecs.h"
#include "engine/base/log.h"
#include "game/core/logging/log_facade.h"
#include "game/server/accounts/service_auth_storage.h"
#include "game/server/connection_settings.h"
#include "game/server/session/credentials_storage.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[Game services]";
constexpr char kAuthenticationFailure[] = "{} Error during authentication: {}";

}  // namespace

Task<> PlatformServiceBase::InitializeAsync() {
  _isInitialized = true;
  _kit->Initialize();
  // Without this subscription a login would never complete, as its result arrives only through
  // this event.
  _kit->AuthStatusChanged().Subscribe(this, &PlatformServiceBase::OnAuthStatusChange);
  return {};
}

Task<ServiceAuthResult> PlatformServiceBase::AuthenticateAsync() {
  // Clears the pending attempt on success and failure alike, so that the next call starts a fresh
  // login instead of receiving the old result.
  const ScopeGuard done([this] { _authenticationTcs.reset(); });
  try {
    co_return co_await AuthenticateAsyncInternal();
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(fmt::format(kAuthenticationFailure, kLogPrefix, error.what()));
    co_return ServiceAuthResult::Error;
  }
}

Task<ServiceAuthResult> PlatformServiceBase::AuthenticateAsyncInternal() {
  if (IsAuthenticated()) {
    LogInfo("{} Platform already authenticated", kLogPrefix);
    return FromResult(ServiceAuthResult::Authenticated);
  }
  // A login is already waiting for the kit, so this caller shares its outcome rather than starting
  // another.
  if (_authenticationTcs) return _authenticationTcs->GetTask();
  // The source must exist and its task be taken before Authenticate is called: should the kit
  // report at once, OnAuthStatusChange finds the attempt, and the outcome is held here even if the
  // member has been cleared.
  const Task<ServiceAuthResult> outcome = _authenticationTcs.emplace().GetTask();
  _kit->Authenticate();
  return outcome;
}

void PlatformServiceBase::OnAuthStatusChange(services::GameServicesAuthStatus status, const std::string& error) {
  // Status changes outside a login attempt are ignored, and leave the local flag as it was.
  if (!_authenticationTcs) return;
  const auto pending = *_authenticationTcs;  // completing it resumes those who clear the member
  // An error text outweighs the status, so an error reported along with Authenticated still fails
  // the attempt. With no error, a status other than the two handled below leaves the attempt
  // pending.
  if (!error.empty()) {
    FirebaseAnalyticsWrapper::LogWarning(fmt::format(kAuthenticationFailure, kLogPrefix, error));
    pending.TrySetResult(ServiceAuthResult::Error);
  } else if (status == services::GameServicesAuthStatus::Authenticated) {
    // Set before the result is published, so that code resumed by it already sees the flag. The
    // flag follows the platform login here, before any link on the server.
    SetServiceLinkedLocally(true);
    pending.TrySetResult(ServiceAuthResult::Authenticated);
  } else if (status == services::GameServicesAuthStatus::NotAvailable) {
    pending.TrySetResult(ServiceAuthResult::Disabled);
  }
}

Task<bool> PlatformServiceBase::SignOut() {
  _kit->SignOut();
  // Whoever signs in next may be another player, and must not be taken for this one.
  _serverCredentials.reset();
  SetServiceLinkedLocally(false);
  co_return true;
}

Task<bool> PlatformServiceBase::TryGetAuthTokenAsync() {
  // Credentials are loaded once and reused by sign-in, link and unlink until SignOut.
  if (_serverCredentials) co_return true;
  const auto [credentials, error] = co_await _kit->LoadServerCredentials();
  if (!error.empty()) {
    FirebaseAnalyticsWrapper::LogWarning(
        fmt::format("{} Error during Platform auth credentials request: {}", kLogPrefix, error));
    co_return false;
  }
  _serverCredentials = credentials;
  if (credentials) LogInfo("{} Got Platform auth credentials", kLogPrefix);
  // The kit may return neither credentials nor an error. That counts as failure as well, so true
  // guarantees that _serverCredentials has a value, which the callers rely on when they call
  // value().
  co_return credentials.has_value();
}

Task<Authentication> PlatformServiceBase::AuthenticateAsync(Ref<IClient> client) {
  if (!_isInitialized) FirebaseAnalyticsWrapper::LogError("Platform must be initialized before authenticating");
  // An empty Authentication means that no sign-in took place. This path does not start a platform
  // login; the player must already be signed in to the platform.
  if (!_isInitialized || !IsAuthenticated() || !co_await TryGetAuthTokenAsync()) co_return {};
  co_return co_await MapServerFailure(SignIn(client));
}

Task<Shared<ISession>> PlatformServiceBase::SignIn(Ref<IClient> client) {
  // With create set, the server opens an account if none belongs to these credentials, and Created
  // tells the two cases apart.
  const auto session = co_await AuthenticatePlatformInternalAsync(*client, /*create=*/true, _serverCredentials.value());
  if (!session->Created()) {
    LogInfo("Logged into existing account using Platform");
    co_return session;
  }
  // The unique id opens the account on days when the platform's services don't.
  LogInfo("New account created using Platform");
  const std::string uniqueId = co_await GenerateUuid(client, _nakamaConnectionSettings->HttpKey());
  // The id is stored on the device only after the server has accepted it. If the link throws, no
  // id is left behind that the server doesn't know.
  co_await client->LinkCustomAsync(session, uniqueId);
  _credentialsStorage->SetUserUniqueId(uniqueId);
  co_return session;
}

Task<ServiceLinkResult> PlatformServiceBase::LinkServiceAsync(Ref<INakamaSessionManager> sessionManager) {
  if (!co_await TryGetAuthTokenAsync()) co_return ServiceLinkResult::Error;
  const auto result = co_await MapLinkFailure(LinkPlatformInternalAsync(*sessionManager, _serverCredentials.value()));
  // The flag is changed only on success, so a Conflict or Error leaves it as the login set it.
  if (result == ServiceLinkResult::Linked) SetServiceLinkedLocally(true);
  co_return result;
}

Task<ServiceLinkResult> PlatformServiceBase::UnlinkServiceAsync(Ref<INakamaSessionManager> sessionManager) {
  if (!co_await TryGetAuthTokenAsync()) co_return ServiceLinkResult::Error;
  const auto result =
      co_await MapUnlinkFailure(UnlinkPlatformInternalAsync(*sessionManager, _serverCredentials.value()),
                                "An error has occured while unlinking service");
  if (result == ServiceLinkResult::Unlinked) SetServiceLinkedLocally(false);
  co_return result;
}

bool PlatformServiceBase::IsServiceLinkedLocally() const {
  return _serviceAuthStorage->IsServiceAuthenticated(ServiceType::Platform);
}

void PlatformServiceBase::SetServiceLinkedLocally(bool isLinked) {
  _serviceAuthStorage->SetServiceAuthenticated(ServiceType::Platform, isLinked);
}

// The server's user record holds the id of each linked service, so a blank id means that none is
// linked.
bool GpgSessionManager::IsServiceLinked(const services::ApiUser& user) const { return !IsBlank(user.GoogleId); }

Task<> GpgSessionManager::LinkPlatformInternalAsync(INakamaSessionManager& sessionManager,
                                                    const Credentials& credentials) {
  return sessionManager.Client()->LinkGoogleAsync(sessionManager.CurrentSession(), credentials.IdToken);
}

Task<> GpgSessionManager::UnlinkPlatformInternalAsync(INakamaSessionManager& sessionManager,
                                                      const Credentials& credentials) {
  return sessionManager.Client()->UnlinkGoogleAsync(sessionManager.CurrentSession(), credentials.IdToken);
}

Task<Shared<ISession>> GpgSessionManager::AuthenticatePlatformInternalAsync(IClient& client, bool create,
                                                                            const Credentials& credentials) {
  // No username is given, which leaves the server to choose one for a new account.
  return client.AuthenticateGoogleAsync(credentials.IdToken, std::nullopt, create, {});
}

bool GameCenterSessionManager::IsServiceLinked(const services::ApiUser& user) const {
  return !IsBlank(user.GamecenterId);
}

Task<> GameCenterSessionManager::LinkPlatformInternalAsync(INakamaSessionManager& sessionManager,
                                                           const Credentials& credentials) {
  return sessionManager.Client()->LinkGameCenterAsync(sessionManager.CurrentSession(), ToAccount(credentials));
}

Task<> GameCenterSessionManager::UnlinkPlatformInternalAsync(INakamaSessionManager& sessionManager,
                                                             const Credentials& credentials) {
  return sessionManager.Client()->UnlinkGameCenterAsync(sessionManager.CurrentSession(), ToAccount(credentials));
}

Task<Shared<ISession>> GameCenterSessionManager::AuthenticatePlatformInternalAsync(IClient& client, bool create,
                                                                                   const Credentials& credentials) {
  return client.AuthenticateGameCenterAsync(ToAccount(credentials), std::nullopt, create, {});
}

// Builds the identity proof that the server verifies with Game Center's public key. The bundle and
// player ids come from the kit, the rest from the loaded credentials. Salt and signature are raw
// bytes and are encoded as Base64 to travel as text.
services::ApiAccountGameCenter GameCenterSessionManager::ToAccount(const Credentials& credentials) const {
  return {.BundleId = _kit->ApplicationIdentifier(),
          .PlayerId = _kit->LocalPlayerId(),
          .PublicKeyUrl = credentials.PublicKeyUrl,
          .Salt = ToBase64(credentials.Salt),
          .Signature = ToBase64(credentials.Signature),
          .TimestampSeconds = std::to_string(credentials.Timestamp)};
}

}  // namespace torvane
