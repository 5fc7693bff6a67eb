#pragma once

#include "game/server/accounts/service_linker.h"
#include "game/server/session/authenticator.h"

namespace torvane {

/// An outside account that can be attached to the game account. Failures come back as results.
class ILinkableService {
 public:
  virtual ~ILinkableService() = default;

  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsAuthenticated() const = 0;
  /// Signs in to the service itself, which may show its own screen.
  virtual Task<ServiceAuthResult> AuthenticateAsync() = 0;
  virtual Task<bool> SignOut() = 0;
  virtual Task<ServiceLinkResult> LinkServiceAsync(Ref<INakamaSessionManager> sessionManager) = 0;
  virtual Task<ServiceLinkResult> UnlinkServiceAsync(Ref<INakamaSessionManager> sessionManager) = 0;
  virtual bool IsServiceLinked(const services::ApiUser& user) const = 0;
  virtual bool IsServiceLinkedLocally() const = 0;
  virtual void SetServiceLinkedLocally(bool isLinked) = 0;
};

/// The device platform's game services.
class IPlatformService : public virtual ILinkableService, public virtual IAuthenticator {
 public:
  using IAuthenticator::AuthenticateAsync;
  using ILinkableService::AuthenticateAsync;
};

class IFacebookSessionManager : public virtual ILinkableService, public virtual IAuthenticator {
 public:
  using IAuthenticator::AuthenticateAsync;
  using ILinkableService::AuthenticateAsync;

  virtual void OnApplicationPause(bool pauseStatus) = 0;
};

/// Each awaits a call of the server, and logs its failure. `refusalText` begins the warning for a refused unlink.
Task<ServiceLinkResult> MapLinkFailure(Task<> link);
Task<ServiceLinkResult> MapUnlinkFailure(Task<> unlink, std::string refusalText);

}  // namespace torvane
