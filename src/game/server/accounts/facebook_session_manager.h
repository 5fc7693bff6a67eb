#pragma once

#include "game/analytics/attribution/installs_attributor.h"
#include "game/server/accounts/linkable_service.h"

namespace services {
class ISocialNetwork;
}

namespace torvane {

class FacebookSettings;

/// The player's Facebook login, as a way into the game server, and Facebook's side of install attribution. The service
/// holds all of the state.
class FacebookSessionManager : public Object, public IFacebookSessionManager, public IInstallsAttributorWrapper {
 public:
  static constexpr char PublicProfilePermission[] = "public_profile";

  bool IsSupported() const override { return true; }
  bool IsInitialized() const override;
  bool IsAuthenticated() const override;
  /// These three only while a user is logged in.
  std::string AuthToken() const;
  DateTime AuthTokenExpirationTimeLocal() const;
  bool IsAuthTokenExpired() const { return DateTime::Now() > AuthTokenExpirationTimeLocal(); }
  bool IsInstallsAttributionEnabled() const;

  Task<> InitializeAsync() override;
  Task<ServiceAuthResult> AuthenticateAsync() override;
  Task<ServiceAuthResult> RefreshAuthTokenAsync();
  Task<bool> SignOut() override;
  /// Never creates a game account.
  Task<Authentication> AuthenticateAsync(Ref<IClient> client) override;

  Task<ServiceLinkResult> LinkServiceAsync(Ref<INakamaSessionManager> sessionManager) override;
  Task<ServiceLinkResult> UnlinkServiceAsync(Ref<INakamaSessionManager> sessionManager) override;
  bool IsServiceLinked(const services::ApiUser& user) const override;
  bool IsServiceLinkedLocally() const override { return IsAuthenticated(); }
  void SetServiceLinkedLocally(bool) override {}

  void OnApplicationPause(bool pauseStatus) override;
  void LogPurchaseEvent(const RevenueEventData& revenue) override;
  void LogTutorialCompletion() override;
  void LogLevelUp(int newLevel) override;

 private:
  Task<> ChangeLink(Ref<INakamaSessionManager> sessionManager, bool isLinked);
  void LogActivation();

  Inject<services::ISocialNetwork> _network;
  Inject<IInstallsAttributionSettings> _installsAttributionSettings;
  Inject<FacebookSettings> _facebookSettings;
};

}  // namespace torvane
