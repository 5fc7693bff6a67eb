/*
 * Carries out link and unlink requests by combining three parties: the outside service, the game
 * server session and the cached account info. Linking goes through them in a fixed order: a valid
 * session, the service's own login, the server call, then a reload of the account. Unlinking by
 * type only signs out of the service on this device, while UnlinkServiceOnlineAsync also removes
 * the link on the server. Each step that fails ends the request with a result.
 */
#include "game/server/accounts/nakama_service_linker.h"

#include "engine/base/log.h"
#include "game/core/logging/log_facade.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/server/connection_settings.h"

namespace torvane {
namespace {

using enum ServiceLinkResult;

bool CheckInitialized(const ILinkableService& service, const std::string& activity) {
  if (!service.IsInitialized()) FirebaseAnalyticsWrapper::LogError("Service must be initialized before " + activity);
  return service.IsInitialized();
}

}  // namespace

Task<ServiceLinkResult> NakamaServiceLinker::LinkServiceAsync(ServiceType serviceType) {
  if (!_nakamaConnectionSettings->IsEnabled()) co_return Error;
  const Ref<ILinkableService> service = Select(serviceType);
  // The checks short-circuit from left to right, so the session is refreshed only for a known,
  // initialized service. It comes before the login, which may show a screen that would be
  // pointless without a session.
  if (!service || !CheckInitialized(*service, "linking") || !co_await EnsureSession("link")) co_return Error;

  const ServiceAuthResult login = co_await service->AuthenticateAsync();
  LogInfo("Service auth result: {}", login);
  if (login == ServiceAuthResult::Cancelled) co_return ServiceLinkResult::Cancelled;
  if (login == ServiceAuthResult::Disabled) co_return Disabled;
  if (login != ServiceAuthResult::Authenticated) co_return Error;

  const ServiceLinkResult result = co_await service->LinkServiceAsync(_nakamaSessionManager);
  // Conflict and the other results pass through unchanged, since callers act on them.
  if (result != Linked) co_return result;
  // IsServiceLinked reads the cached account, which would still show the old state without this
  // reload. Error here means that the reload failed; the server has already accepted the link.
  co_return co_await RefreshAccount("linking") ? Linked : Error;
}

Task<ServiceLinkResult> NakamaServiceLinker::UnlinkServiceAsync(ServiceType serviceType) {
  const auto service = _nakamaConnectionSettings->IsEnabled() ? Select(serviceType) : nullptr;
  return service ? UnlinkServiceLocallyAsync(service) : FromResult(Error);
}

Task<ServiceLinkResult> NakamaServiceLinker::UnlinkServiceLocallyAsync(Ref<ILinkableService> service) {
  if (!CheckInitialized(*service, "unlinking")) co_return Error;
  co_return co_await service->SignOut() ? Unlinked : Error;
}

Task<ServiceLinkResult> NakamaServiceLinker::UnlinkServiceOnlineAsync(Ref<ILinkableService> service) {
  if (!CheckInitialized(*service, "unlinking") || !co_await EnsureSession("unlink")) co_return Error;
  // The server call comes before SignOut because PlatformServiceBase sends its credentials with
  // the unlink and drops them when signing out. If the server refuses, the player stays signed in.
  const ServiceLinkResult result = co_await service->UnlinkServiceAsync(_nakamaSessionManager);
  if (result != Unlinked) co_return result;
  if (!co_await service->SignOut()) co_return Error;
  co_return co_await RefreshAccount("unlinking") ? Unlinked : Error;
}

bool NakamaServiceLinker::IsServiceLinked(ServiceType serviceType) const {
  const auto service = _nakamaConnectionSettings->IsEnabled() ? Select(serviceType) : nullptr;
  if (!service) return false;
  const services::ApiAccount* account = _userProfileInfo->Account();
  // A loaded account is the server's word and takes precedence. The local flag only stands in
  // until there is one, for example before the first successful load.
  return account ? service->IsServiceLinked(account->User) : service->IsServiceLinkedLocally();
}

void NakamaServiceLinker::SetServiceLinkedLocally(ServiceType serviceType, bool isLinked) {
  if (const auto service = Select(serviceType)) service->SetServiceLinkedLocally(isLinked);
}

Ref<ILinkableService> NakamaServiceLinker::Select(ServiceType serviceType) const {
  if (serviceType == ServiceType::Facebook) return _facebookLinkableService;
  if (serviceType == ServiceType::Platform) return _platformLinkableService;
  FirebaseAnalyticsWrapper::LogError(fmt::format("Unhandled ServiceType: {}", serviceType));
  return nullptr;
}

Task<bool> NakamaServiceLinker::EnsureSession(std::string verb) {
  if (co_await _nakamaSessionManager->RefreshSessionAsyncIfExpired()) co_return true;
  FirebaseAnalyticsWrapper::LogWarning(fmt::format("Must be authenticated in Nakama to {} service account", verb));
  co_return false;
}

Task<bool> NakamaServiceLinker::RefreshAccount(std::string activity) {
  if (co_await _userProfileInfo->RefreshAccountAsync(NakamaConstants::DefaultTimeout)) co_return true;
  FirebaseAnalyticsWrapper::LogWarning("Couldn't update account info after account " + activity);
  co_return false;
}

}  // namespace torvane
