/*
 * Signs the player in through the Facebook SDK and uses the resulting access token to authenticate
 * with the game server, or to link and unlink the account there. The SDK holds the token, and this
 * class asks for it anew each time instead of storing it. Initialization has to finish before
 * server authentication can succeed. App activations, purchases and progress events go to the same
 * SDK, but only while installs attribution is enabled.
 */
#include "game/server/accounts/facebook_session_manager.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/analytics/analytics_settings.h"
#include "game/core/logging/log_facade.h"
#include "services/accounts/social_network.h"

namespace torvane {
namespace {

// Cancellation is tested before the error, so a login that reports both counts as `Cancelled`.
ServiceAuthResult ToAuthResult(const services::LoginResult& login) {
  const bool hasError = !IsBlank(login.Error);
  LogInfo("Was login cancelled? {}", login.Cancelled ? "True" : "False");
  LogInfo("Login error? {}", hasError ? login.Error : "No error");
  if (login.Cancelled) return ServiceAuthResult::Cancelled;
  return hasError ? ServiceAuthResult::Error : ServiceAuthResult::Authenticated;
}

}  // namespace

bool FacebookSessionManager::IsInitialized() const { return _network->IsInitialized(); }

// Tells only that a token is held; an expired one still counts, which is why server authentication
// checks the expiry separately.
bool FacebookSessionManager::IsAuthenticated() const { return _network->CurrentAccessToken().has_value(); }

// Needs a held token: `value()` throws `std::bad_optional_access` when there is none.
std::string FacebookSessionManager::AuthToken() const { return _network->CurrentAccessToken().value().Text; }

DateTime FacebookSessionManager::AuthTokenExpirationTimeLocal() const {
  return _network->CurrentAccessToken().value().ExpirationTime.ToLocalTime();
}

// Both the general attribution settings and Facebook's own must allow it.
bool FacebookSessionManager::IsInstallsAttributionEnabled() const {
  return _installsAttributionSettings->IsEnabled() && _facebookSettings->IsInstallsAttributionEnabled();
}

Task<> FacebookSessionManager::InitializeAsync() {
  // A repeated call after a successful one returns here, so the activation is not logged twice.
  if (IsInitialized()) co_return;
  try {
    co_await _network->Initialize();
    LogActivation();
  } catch (const std::exception& error) {
    // Start-up waits for this, and can do without Facebook.
    FirebaseAnalyticsWrapper::LogException(error);
  }
}

Task<ServiceAuthResult> FacebookSessionManager::AuthenticateAsync() {
  co_return ToAuthResult(co_await _network->LogInWithReadPermissions({PublicProfilePermission}));
}

Task<ServiceAuthResult> FacebookSessionManager::RefreshAuthTokenAsync() {
  co_return ToAuthResult(co_await _network->RefreshCurrentAccessToken());
}

// False means that there was no token to drop.
Task<bool> FacebookSessionManager::SignOut() {
  if (!IsAuthenticated()) co_return false;
  _network->LogOut();
  co_return true;
}

// Gives an empty `Authentication` when the SDK is not ready, no token is held or an expired token
// cannot be refreshed. The server is not contacted in these cases.
Task<Authentication> FacebookSessionManager::AuthenticateAsync(Ref<IClient> client) {
  if (!IsInitialized()) FirebaseAnalyticsWrapper::LogError("Facebook must be initialized before authenticating");
  if (!IsInitialized() || !IsAuthenticated()) co_return {};
  if (IsAuthTokenExpired()) {
    LogInfo("Auth token expired, refreshing");
    if (co_await RefreshAuthTokenAsync() != ServiceAuthResult::Authenticated) {
      FirebaseAnalyticsWrapper::LogWarning("Could not refresh auth token");
      co_return {};
    }
  }
  // The token is read after the refresh, so a renewed one is what gets sent. With `create` false,
  // the server does not open a new account for a Facebook user it does not know.
  const Authentication authentication = co_await MapServerFailure(
      client->AuthenticateFacebookAsync(AuthToken(), std::nullopt, /*create=*/false, /*importFriends=*/true, {}));
  if (authentication.Session) LogInfo("Authenticated using Facebook");
  co_return authentication;
}

Task<ServiceLinkResult> FacebookSessionManager::LinkServiceAsync(Ref<INakamaSessionManager> sessionManager) {
  return MapLinkFailure(ChangeLink(sessionManager, true));
}

Task<ServiceLinkResult> FacebookSessionManager::UnlinkServiceAsync(Ref<INakamaSessionManager> sessionManager) {
  return MapUnlinkFailure(ChangeLink(sessionManager, false), "An error has occured unlinking service");
}

// A coroutine, so that the lack of a token fails the task instead of throwing at the caller.
Task<> FacebookSessionManager::ChangeLink(Ref<INakamaSessionManager> sessionManager, bool isLinked) {
  const Ref<IClient> client = sessionManager->Client();
  if (isLinked) {
    co_await client->LinkFacebookAsync(sessionManager->CurrentSession(), AuthToken(), /*importFriends=*/true);
  } else {
    // Unlinking needs the token as well, so it has to happen before `SignOut`; without a token the
    // task fails.
    co_await client->UnlinkFacebookAsync(sessionManager->CurrentSession(), AuthToken());
  }
}

bool FacebookSessionManager::IsServiceLinked(const services::ApiUser& user) const { return !IsBlank(user.FacebookId); }

void FacebookSessionManager::OnApplicationPause(bool pauseStatus) {
  // A false `pauseStatus` is the return to the foreground. Before initialization nothing is
  // logged, as `InitializeAsync` reports the activation itself once it succeeds.
  if (!pauseStatus && IsInitialized()) LogActivation();
}

void FacebookSessionManager::LogActivation() {
  if (IsInstallsAttributionEnabled()) _network->ActivateApp();
}

void FacebookSessionManager::LogPurchaseEvent(const RevenueEventData& revenue) {
  if (!IsInstallsAttributionEnabled()) return;
  _network->LogPurchase(revenue.PaymentValue, revenue.CurrencyCode,
                        {{"fb_content_id", revenue.ProductId}, {"fb_num_items", revenue.Quantity}});
}

void FacebookSessionManager::LogTutorialCompletion() {
  if (IsInstallsAttributionEnabled()) _network->LogAppEvent("fb_mobile_tutorial_completion", {});
}

void FacebookSessionManager::LogLevelUp(int newLevel) {
  if (IsInstallsAttributionEnabled()) _network->LogAppEvent("fb_mobile_level_achieved", {{"fb_level", newLevel}});
}

}  // namespace torvane
