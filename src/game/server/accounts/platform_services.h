#pragma once

#include "engine/inject/inject.h"
#include "game/server/accounts/linkable_service.h"
#include "services/accounts/game_services_kit.h"

namespace torvane {

class ICredentialsStorage;
class INakamaConnectionSettings;
class IServiceAuthStorage;

/// For a platform without game services, such as the desktop.
class StandalonePlatformService : public Object, public IPlatformService {
 public:
  bool IsSupported() const override { return false; }
  // Since this stays false, NakamaServiceLinker turns link and unlink requests away with Error
  // before it reaches the methods below.
  bool IsInitialized() const override { return false; }
  bool IsAuthenticated() const override { return false; }
  Task<ServiceAuthResult> AuthenticateAsync() override { return FromResult(ServiceAuthResult::Cancelled); }
  // Nothing is ever signed in, so signing out counts as done, and likewise unlinking below.
  Task<bool> SignOut() override { return FromResult(true); }
  Task<ServiceLinkResult> LinkServiceAsync(Ref<INakamaSessionManager>) override {
    return FromResult(ServiceLinkResult::Cancelled);
  }
  Task<ServiceLinkResult> UnlinkServiceAsync(Ref<INakamaSessionManager>) override {
    return FromResult(ServiceLinkResult::Unlinked);
  }
  bool IsServiceLinked(const services::ApiUser&) const override { return false; }
  bool IsServiceLinkedLocally() const override { return false; }
  void SetServiceLinkedLocally(bool) override {}
  Task<> InitializeAsync() override { return {}; }
  // An empty Authentication tells the caller that this route gave no session.
  Task<Authentication> AuthenticateAsync(Ref<IClient>) override { return FromResult(Authentication()); }
};

/// Signs the player in to the platform's game services, and with their credentials to the game server. A subclass knows
/// the server's routes for its platform.
class PlatformServiceBase : public Object, public IPlatformService {
 public:
  bool IsSupported() const override { return _kit->IsAvailable(); }
  // Tells only that InitializeAsync has been called, not that the player is signed in.
  bool IsInitialized() const override { return _isInitialized; }
  // Asks the kit each time instead of keeping a copy, so it follows a login or logout made outside
  // this class.
  bool IsAuthenticated() const override { return _kit->IsAuthenticated(); }
  Task<ServiceAuthResult> AuthenticateAsync() override;
  Task<bool> SignOut() override;
  Task<ServiceLinkResult> LinkServiceAsync(Ref<INakamaSessionManager> sessionManager) override;
  Task<ServiceLinkResult> UnlinkServiceAsync(Ref<INakamaSessionManager> sessionManager) override;
  bool IsServiceLinkedLocally() const override;
  void SetServiceLinkedLocally(bool isLinked) override;
  Task<> InitializeAsync() override;
  Task<Authentication> AuthenticateAsync(Ref<IClient> client) override;

 protected:
  using Credentials = services::ServerCredentials;

  // The base class calls these three only after credentials have been loaded, so an implementation
  // need not check for them. Failures are to be thrown: the base class maps them to results and
  // updates the local flag.
  virtual Task<> LinkPlatformInternalAsync(INakamaSessionManager& sessionManager, const Credentials& credentials) = 0;
  virtual Task<> UnlinkPlatformInternalAsync(INakamaSessionManager& sessionManager, const Credentials& credentials) = 0;
  // `create` lets the server open a new account when the credentials match none. The session's
  // Created then decides whether SignIn attaches a unique id.
  virtual Task<Shared<ISession>> AuthenticatePlatformInternalAsync(IClient& client, bool create,
                                                                   const Credentials& credentials) = 0;

  // Protected rather than private because GameCenterSessionManager reads the application and
  // player ids from it.
  Inject<services::IGameServicesKit> _kit;

 private:
  Task<ServiceAuthResult> AuthenticateAsyncInternal();
  void OnAuthStatusChange(services::GameServicesAuthStatus status, const std::string& error);
  Task<bool> TryGetAuthTokenAsync();
  Task<Shared<ISession>> SignIn(Ref<IClient> client);

  // Keeps the local linked flag, which is the only link state this class has without an account
  // from the server.
  Inject<IServiceAuthStorage> _serviceAuthStorage;
  Inject<ICredentialsStorage> _credentialsStorage;
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
  // Holds a value only while a login waits for the kit. Its presence makes later callers join that
  // login and lets OnAuthStatusChange react.
  std::optional<TaskCompletionSource<ServiceAuthResult>> _authenticationTcs;
  // Belongs to the player now signed in, so it must be emptied whenever that player signs out.
  std::optional<Credentials> _serverCredentials;
  bool _isInitialized = false;
};

/// Google Play Games.
class GpgSessionManager : public PlatformServiceBase {
 public:
  bool IsServiceLinked(const services::ApiUser& user) const override;

 private:
  Task<> LinkPlatformInternalAsync(INakamaSessionManager& sessionManager, const Credentials& credentials) override;
  Task<> UnlinkPlatformInternalAsync(INakamaSessionManager& sessionManager, const Credentials& credentials) override;
  Task<Shared<ISession>> AuthenticatePlatformInternalAsync(IClient& client, bool create,
                                                           const Credentials& credentials) override;
};

/// Game Center.
class GameCenterSessionManager : public PlatformServiceBase {
 public:
  bool IsServiceLinked(const services::ApiUser& user) const override;

 private:
  Task<> LinkPlatformInternalAsync(INakamaSessionManager& sessionManager, const Credentials& credentials) override;
  Task<> UnlinkPlatformInternalAsync(INakamaSessionManager& sessionManager, const Credentials& credentials) override;
  Task<Shared<ISession>> AuthenticatePlatformInternalAsync(IClient& client, bool create,
                                                           const Credentials& credentials) override;
  // Used by all three overrides, so that link, unlink and sign-in present the same identity to the
  // server.
  services::ApiAccountGameCenter ToAccount(const Credentials& credentials) const;
};

}  // namespace torvane
