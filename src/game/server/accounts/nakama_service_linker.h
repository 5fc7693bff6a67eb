#pragma once

#include "engine/inject/inject.h"
#include "game/server/accounts/linkable_service.h"

namespace torvane {

class INakamaConnectionSettings;
class IUserProfileInfo;

/// Links through the game server. It keeps no state: the services and the server know what is linked.
class NakamaServiceLinker : public Object, public IServiceLinker {
 public:
  Task<ServiceLinkResult> LinkServiceAsync(ServiceType serviceType) override;
  Task<ServiceLinkResult> UnlinkServiceAsync(ServiceType serviceType) override;
  bool IsServiceLinked(ServiceType serviceType) const override;
  void SetServiceLinkedLocally(ServiceType serviceType, bool isLinked) override;

  /// Removes the link on the server too.
  Task<ServiceLinkResult> UnlinkServiceOnlineAsync(Ref<ILinkableService> service);

 private:
  /// Empty for an unknown type.
  Ref<ILinkableService> Select(ServiceType serviceType) const;
  Task<ServiceLinkResult> UnlinkServiceLocallyAsync(Ref<ILinkableService> service);
  Task<bool> EnsureSession(std::string verb);
  Task<bool> RefreshAccount(std::string activity);

  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
  Inject<INakamaSessionManager> _nakamaSessionManager;
  Inject<IFacebookSessionManager> _facebookLinkableService;
  Inject<IPlatformService> _platformLinkableService;
  Inject<IUserProfileInfo> _userProfileInfo;
};

}  // namespace torvane
