#pragma once

#include "engine/inject/inject.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/startup/pipeline/initialization_request.h"

/// The steps from the launch to the UI scene, in the order in which they run. Each says when it is needed.
namespace torvane {

class GameConfigurationSettings;
class ICredentialsStorage;
class IFacebookSessionManager;
class INakamaConnectionSettings;
class IPlatformService;
class IServiceLinker;
class IUserProfileInfo;
class IUserProfileInfoStorage;

/// Runs once per launch, unless the game server is switched off.
class ServerRequest : public OneTimeRequest {
 protected:
  bool IsSkipped() const override;

 private:
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
};

/// Prepares the ways of signing in.
class InitializeNakamaRequest final : public ServerRequest {};

/// Asks a device without any identity to sign in to the platform.
class PlatformSignInRequest final : public ServerRequest {
 private:
  bool IsSkipped() const override;

  Inject<ICredentialsStorage> _credentialsStorage;
  Inject<IFacebookSessionManager> _facebookSessionManager;
  Inject<IPlatformService> _platformService;
};

/// Gives the installation the id that later launches sign in with.
class AcquireUniqueUserIdRequest final : public StateRequest {
 public:
  bool IsFulfilled() override;

 private:
  Inject<ICredentialsStorage> _credentialsStorage;
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
};

/// Replaces the local progress if the server orders that.
class ForceDownloadGameProgressRequest final : public OneTimeRequest {};

/// Exchanges a data set of which this device knows no server version. Once per launch: a merge that fails leaves the
/// version unknown.
class SyncDataSetRequest : public ServerRequest {
 protected:
  explicit SyncDataSetRequest(VersionHashType dataSet) : _dataSet(dataSet) {}

 private:
  bool IsSkipped() const override;

  VersionHashType _dataSet;
  Inject<IVersionHashStorage> _versionHashStorage;
};

class SyncGameProgressRequest final : public SyncDataSetRequest {
 public:
  SyncGameProgressRequest() : SyncDataSetRequest(VersionHashType::GameProgress) {}
};

class SyncAchievementsRequest final : public SyncDataSetRequest {
 public:
  SyncAchievementsRequest() : SyncDataSetRequest(VersionHashType::Achievements) {}
};

class SyncBattlePassRequest final : public SyncDataSetRequest {
 public:
  SyncBattlePassRequest() : SyncDataSetRequest(VersionHashType::BattlePass) {}
};

/// Runs once per launch, if the server may replace configuration.
class ServerConfigurationRequest : public ServerRequest {
 private:
  bool IsSkipped() const override;

  Inject<GameConfigurationSettings> _configurationSettings;
};

class SyncGameConfigurationRequest final : public ServerConfigurationRequest {};
class SyncNewsLocalizationRequest final : public ServerConfigurationRequest {};

/// Fetches the profile: on a device that has none stored, before start-up goes on; on one that has, once per launch
/// while it goes on, so that a name or a consent given on another device reaches this one.
class SyncUserProfileRequest final : public StateRequest {
 public:
  bool IsFulfilled() override;

  /// Whether the launch can go on with the stored profile, whatever the fetch brings.
  bool IsProfileStored() const;

 private:
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  Inject<IUserProfileInfo> _userProfileInfo;
  /// Whether this launch has begun the fetch of the stored profile.
  bool _isRefreshStarted = false;
};

/// Gives an account without a name a generated one.
class UpdateEmptyNameOnServerRequest final : public StateRequest {
 public:
  bool IsFulfilled() override;

 private:
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
};

/// Asks a new player to accept the terms.
class ShowWelcomeScreenRequest final : public OneTimeRequest {
 public:
  bool IsFulfilled() override;

  /// Whether there was nothing to ask in this launch.
  bool WasAlreadyAccepted = false;

 private:
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
};

class InitializeAdsAndAnalyticsRequest final : public OneTimeRequest {};
/// Free space, notifications, news and the store.
class InitializeServicesRequest final : public OneTimeRequest {};
class InitializeAnalyticsUserPropertiesRequest final : public OneTimeRequest {};

/// Applies the variants of the running experiments.
class ApplyABConfigurationRequest final : public ServerRequest {
 private:
  bool IsSkipped() const override;

  Inject<GameConfigurationSettings> _configurationSettings;
};

/// Starts the session recording. The chain's end resets it, so that play gets a recording of its own.
class InitializeSmartLookRequest final : public StateRequest {
 public:
  bool IsFulfilled() override { return _isInitSmartLook; }
  void Reset() override;
  void InitFullfillRequestFromHandler(Action<> onReset, bool isInitSmartlook);

 private:
  Action<> _onReset;
  bool _isInitSmartLook = false;
};

/// Offers a returning player to link the platform's account.
class LinkPlatformRequest final : public ServerRequest {
 private:
  bool IsSkipped() const override;

  Inject<IPlatformService> _platformService;
  Inject<IServiceLinker> _serviceLinker;
  Inject<ShowWelcomeScreenRequest> _showWelcomeScreenRequest{InitializationConstants::SplashScreenId};
};

class DownloadContentRequest final : public OneTimeRequest {};
class LoadUiSceneRequest final : public OneTimeRequest {};

}  // namespace torvane
