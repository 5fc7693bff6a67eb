#include "game/startup/splash/splash_requests.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/config/remote/game_configuration_service.h"
#include "game/core/logging/log_facade.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/server/accounts/linkable_service.h"
#include "game/server/connection_settings.h"
#include "game/server/session/credentials_storage.h"

namespace torvane {

bool ServerRequest::IsSkipped() const { return !_nakamaConnectionSettings->IsEnabled(); }

bool PlatformSignInRequest::IsSkipped() const {
  if (ServerRequest::IsSkipped()) return true;
  if (!_platformService->IsSupported()) {
    FirebaseAnalyticsWrapper::Log("Platform service is unsupported or disabled");
    return true;
  }
  return _platformService->IsAuthenticated() || !IsBlank(_credentialsStorage->UserUniqueId()) ||
         _facebookSessionManager->IsAuthenticated();
}

bool AcquireUniqueUserIdRequest::IsFulfilled() {
  return !IsBlank(_credentialsStorage->UserUniqueId()) || !_nakamaConnectionSettings->IsEnabled();
}

bool SyncDataSetRequest::IsSkipped() const {
  return _versionHashStorage->GetHash(_dataSet) != VersionHash::DefaultVersionHash || ServerRequest::IsSkipped();
}

bool ServerConfigurationRequest::IsSkipped() const {
  return ServerRequest::IsSkipped() || !_configurationSettings->IsEnabled();
}

bool SyncUserProfileRequest::IsFulfilled() {
  if (!_nakamaConnectionSettings->IsEnabled()) return true;
  if (!IsProfileStored()) return false;
  LogInfo("[Nakama] Profile username: {}", QuoteForLog(_userProfileInfoStorage->Username()));
  // A stored profile is fetched once a launch, beside the later steps. Not where it has no name yet, which the next
  // step gives the account (a fetch still on its way would put back the name that the server held before), nor where
  // this launch has fetched the account already: the unique id's step may have, or the fetch before start-up went on.
  if (_isRefreshStarted || IsBlank(_userProfileInfoStorage->DisplayName()) || _userProfileInfo->Account()) return true;
  _isRefreshStarted = true;
  return false;
}

bool SyncUserProfileRequest::IsProfileStored() const { return !IsBlank(_userProfileInfoStorage->LastUpdateTime()); }

bool UpdateEmptyNameOnServerRequest::IsFulfilled() {
  return !_userProfileInfoStorage->DisplayName().empty() || !_nakamaConnectionSettings->IsEnabled();
}

bool ShowWelcomeScreenRequest::IsFulfilled() {
  if (OneTimeRequest::IsFulfilled()) return true;
  WasAlreadyAccepted = _userProfileInfoStorage->GetUserMetadata().Consent || !_nakamaConnectionSettings->IsEnabled();
  return WasAlreadyAccepted;
}

bool ApplyABConfigurationRequest::IsSkipped() const {
  return ServerRequest::IsSkipped() || !_configurationSettings->IsAbTestsEnabled();
}

void InitializeSmartLookRequest::Reset() {
  if (_onReset) _onReset();
  _isInitSmartLook = false;
}

void InitializeSmartLookRequest::InitFullfillRequestFromHandler(Action<> onReset, bool isInitSmartlook) {
  _onReset = std::move(onReset);
  _isInitSmartLook = isInitSmartlook;
}

bool LinkPlatformRequest::IsSkipped() const {
  return ServerRequest::IsSkipped() || !_showWelcomeScreenRequest->WasAlreadyAccepted ||
         !_platformService->IsSupported() || _serviceLinker->IsServiceLinked(ServiceType::Platform);
}

}  // namespace torvane
