// The splash steps that give the player an account: an identity, a profile and a name.

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/core/logging/log_facade.h"
#include "game/guild/profile/display_name_rules.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/server/accounts/linkable_service.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/session/credentials_storage.h"
#include "game/server/session/sign_in_chain.h"
#include "game/startup/pipeline/request_handler.h"
#include "game/startup/splash/splash_requests.h"

namespace torvane {

namespace {

constexpr char kLogPrefix[] = "[Nakama]";

}  // namespace

/// Prepares the session service, without signing in.
class InitializeNakamaRequestHandler final : public SplashHandler<InitializeNakamaRequest> {
 private:
  Task<> Fulfill() override {
    BeginWatchedStep();
    co_await _nakamaSessionManager->InitializeAsync();
    EndStepWithProgress();
  }

  Inject<INakamaSessionManager> _nakamaSessionManager;
};
TORVANE_TYPE(InitializeNakamaRequestHandler);

/// Shows the platform's sign-in once. Whatever the player answers, start-up goes on.
class PlatformSignInRequestHandler final : public SplashHandler<PlatformSignInRequest> {
 private:
  Task<> Fulfill() override {
    BeginStep();
    while (!co_await _nakamaSessionManager->HasConnectionToServerAsync()) co_await WaitForReconnect();
    co_await _platformService->AuthenticateAsync();
    EndStep();
  }

  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<IPlatformService> _platformService;
};
TORVANE_TYPE(PlatformSignInRequestHandler);

/// Stores the account's custom id on the device, first having one made if the account has none.
class AcquireUniqueUserIdRequestHandler final : public SplashHandler<AcquireUniqueUserIdRequest> {
 private:
  Task<> Fulfill() override {
    BeginWatchedStep();
    while (!co_await TryAcquireUuid()) co_await WaitForReconnect();
    EndStep();
  }

  Task<bool> TryAcquireUuid() {
    LogInfo("Acquiring user id");
    if (co_await _nakamaSessionManager->RefreshSessionAsync() == AuthResult::Error) co_return false;
    if (!co_await _userProfileInfo->RefreshAccountAsync(NakamaConstants::DefaultTimeout)) co_return false;

    LogInfo("Restored uuid from existing data");
    _credentialsStorage->SetUserUniqueId(_userProfileInfo->Account()->CustomId);
    co_return co_await RestoreMissingUuid();
  }

  Task<bool> RestoreMissingUuid() {
    if (!IsBlank(_credentialsStorage->UserUniqueId())) co_return true;
    try {
      co_return co_await LinkUuidToExistingAccount(co_await GenerateUuid());
    } catch (const std::exception& failure) {
      FirebaseAnalyticsWrapper::LogWarning(Format("Error during uuid generation: {0}", DescribeException(failure)));
      co_return false;
    }
  }

  Task<std::string> GenerateUuid() {
    co_return (co_await _nakamaSessionManager->Client()->RpcAsync(_nakamaSessionManager->CurrentSession(),
                                                                  UserUniqueIdAuthenticator::GenerateUuuidRpcId))
        .Payload;
  }

  Task<bool> LinkUuidToExistingAccount(std::string uuid) {
    try {
      co_await _nakamaSessionManager->Client()->LinkCustomAsync(_nakamaSessionManager->CurrentSession(), uuid);
      _credentialsStorage->SetUserUniqueId(uuid);
      FirebaseAnalyticsWrapper::Log("Added uuid to existing account");
      co_return true;
    } catch (const std::exception& failure) {
      FirebaseAnalyticsWrapper::LogWarning(Format("Error during uuid linking: {0}", DescribeException(failure)));
      co_return false;
    }
  }

  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<ICredentialsStorage> _credentialsStorage;
  Inject<IUserProfileInfo> _userProfileInfo;
};
TORVANE_TYPE(AcquireUniqueUserIdRequestHandler);

/// Fetches the account, which fills the stored profile. A device that has one stored plays on with it meanwhile, so
/// that a server that is slow or gone holds no later launch up.
class SyncUserProfileRequestHandler final : public SplashHandler<SyncUserProfileRequest> {
 public:
  void OnInjected() override {
    SplashScreenRequestHandler::OnInjected();
    _nakamaSessionManager->SignedIn().Subscribe(this, &SyncUserProfileRequestHandler::OnSignedIn);
  }

 private:
  Task<> Fulfill() override {
    if (Request()->IsProfileStored()) {
      BeginStep();
      RefreshStoredProfile().Forget();
      EndStep();
      co_return;
    }
    BeginWatchedStep();
    while (!co_await SyncUserProfile()) co_await WaitForReconnect();
    LogInfo("{} Profile username: {}", kLogPrefix, QuoteForLog(_userProfileInfo->Account()->User.Username));
    EndStep();
  }

  Task<> RefreshStoredProfile() {
    // A banned account, or one that must update, passes the check without a session.
    if (!co_await _nakamaSessionManager->RefreshSessionAsyncIfExpired()) co_return;
    const Shared<services::ISession> session = _nakamaSessionManager->CurrentSession();
    if (!session) co_return;
    if (co_await StoredProfileGiven(session)) co_await SyncUserProfile();
  }

  /// A server that lost its records while the game ran refuses the session, and the next call's sign-in makes the
  /// account anew: it is given the player's profile then, since by the next launch the account is no longer new and
  /// its made-up name would be fetched over his own.
  void OnSignedIn(Shared<services::ISession> session) {
    if (IsBlank(_userProfileInfoStorage->LastUpdateTime()) || !IsAnotherAccount(*session)) return;
    _giving = GiveTheStoredProfileIfMadeAnew(std::move(session));
  }

  /// The fetch waits for the profile to be given, or else brings the made-up name: the give that the launch's sign-in
  /// began, or, where none did or it failed, one begun now. False when an account made anew could not be given it, or
  /// could not be told from one that the server had already.
  Task<bool> StoredProfileGiven(Shared<services::ISession> session) {
    if (!IsAnotherAccount(*session)) co_return true;
    if (_giving && co_await *_giving) co_return true;
    _giving = GiveTheStoredProfileIfMadeAnew(std::move(session));
    co_return co_await *_giving;
  }

  bool IsAnotherAccount(const services::ISession& session) const {
    return session.Username() != _userProfileInfoStorage->Username();
  }

  Task<bool> GiveTheStoredProfileIfMadeAnew(Shared<services::ISession> session) {
    std::optional<bool> isMadeAnew;
    try {
      isMadeAnew = co_await IsMadeAnew(session);
    } catch (const std::exception& failure) {
      LogWarning("{} Could not tell whether the account {} is new: {}", kLogPrefix, QuoteForLog(session->Username()),
                 DescribeException(failure));
    }
    if (!isMadeAnew) co_return false;
    if (!*isMadeAnew) co_return true;
    co_return co_await GiveTheStoredProfile(std::move(session));
  }

  /// Only an account that holds nothing of the player's takes his profile: one that the server had already, signed in
  /// to with another player's credentials, keeps its own name, which the fetch brings here. The sign-in that made the
  /// account says so; where its reply was lost, the sign-in after it finds the account made, and tells it by the
  /// profile that it lacks, which every account holds from the welcome of its first launch on.
  Task<bool> IsMadeAnew(Shared<services::ISession> session) {
    if (session->Created()) co_return true;
    const services::ApiAccount account = co_await _nakamaSessionManager->Client()->GetAccountAsync(session);
    const std::string profile = Trim(account.User.Metadata);
    co_return profile.empty() || profile == "{}";
  }

  /// An account that the server made anew, its records lost or another server named, holds a name that the server made
  /// up and nothing else of the player's: it takes his name and his profile, which the fetch would otherwise replace.
  Task<bool> GiveTheStoredProfile(Shared<services::ISession> session) {
    LogInfo("{} The account {} is not the one whose profile is stored: giving it the stored profile", kLogPrefix,
            QuoteForLog(session->Username()));
    try {
      co_await _nakamaSessionManager->Client()->UpdateAccountAsync(
          session, {.DisplayName = _userProfileInfoStorage->DisplayName()});
    } catch (const std::exception& failure) {
      LogWarning("{} Could not give the account the stored name: {}", kLogPrefix, DescribeException(failure));
      co_return false;
    }
    if (co_await _userProfileInfo->UpdateAccountAsync() != ProfileUpdateResult::Updated) co_return false;
    // The profile is this account's now: its id is the one that the settings show, until the next fetch would say so.
    _userProfileInfoStorage->SetUsername(session->Username());
    _userProfileInfoStorage->Save();
    co_return true;
  }

  Task<bool> SyncUserProfile() {
    const bool isFetched = co_await _userProfileInfo->RefreshAccountAsync(NakamaConstants::DefaultTimeout);
    LogInfo("{}", Format("Profile sync result: {0}", isFetched));
    co_return isFetched;
  }

  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<IUserProfileInfo> _userProfileInfo;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  std::optional<Task<bool>> _giving;
};
TORVANE_TYPE(SyncUserProfileRequestHandler);

/// Tries generated names until the server has taken one.
class UpdateEmptyNameOnServerRequestHandler final : public SplashHandler<UpdateEmptyNameOnServerRequest> {
 private:
  Task<> Fulfill() override {
    if (_userProfileInfoStorage->DisplayName().empty()) co_await GenerateAndUpdateNameAsync();
    ContinueInitialization();
  }

  Task<> GenerateAndUpdateNameAsync() {
    std::string name = _nameGenerator->GenerateName();
    while (true) {
      switch (co_await _userProfileInfo->UpdateDisplayNameAsync(name)) {
        case ProfileUpdateResult::Updated:
          LogInfo("[{}] Player display name: {}", TypeName(), name);
          co_return;
        case ProfileUpdateResult::IncorrectName:
          LogWarning("[{}] Generated Incorrect Name: {}", TypeName(), name);
          name = _nameGenerator->GenerateName();
          break;
        case ProfileUpdateResult::Error:
          co_await ShowConnectionErrorScreenAsync();
          break;
      }
    }
  }

  /// Ends when the screen is dismissed, in either way.
  Task<> ShowConnectionErrorScreenAsync() {
    const TaskCompletionSource<> dismissed;
    const Action<> dismiss(this, [this, dismissed] {
      CloseConnectionErrorScreen();
      dismissed.TrySetResult();
    });
    ShowConnectionErrorScreen(dismiss, dismiss);
    return dismissed.GetTask();
  }

  Inject<IUserProfileInfo> _userProfileInfo;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  Inject<INameGenerator> _nameGenerator;
};
TORVANE_TYPE(UpdateEmptyNameOnServerRequestHandler);

}  // namespace torvane
