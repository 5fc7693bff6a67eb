#pragma once

#include "engine/assets/asset.h"
#include "engine/base/time_span.h"
#include "game/core/enable_settings.h"
#include "game/prelude.h"

namespace torvane {

/// An asset that is a switch, off unless its content says otherwise.
class SwitchSettings : public Asset, public virtual IEnableSettings {
 public:
  void Describe(Archive& archive) override;
  bool IsEnabled() const override { return _isEnabled; }
  void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }

 private:
  bool _isEnabled = false;
};

class IAnalyticsSettings : public virtual IEnableSettings {};
class IInstallsAttributionSettings : public virtual IEnableSettings {};

/// Whether the services send events. The hub keeps its counters either way.
class AnalyticsSettings : public SwitchSettings, public IAnalyticsSettings {};

/// The master switch of install attribution.
class InstallsAttributionSettings : public SwitchSettings, public IInstallsAttributionSettings {};

/// Whether start-up trouble is uploaded as a bug report.
class LogsCollectionSettings : public SwitchSettings {};

/// The session and remote-config limits of the main analytics service.
class FirebaseAnalyticsSettings : public Asset {
 public:
  void Describe(Archive& archive) override;
  TimeSpan MinimumSessionDuration() const { return TimeSpan::FromSeconds(_minimumSessionDurationSeconds); }
  TimeSpan SessionDurationTimeout() const { return TimeSpan::FromMinutes(_sessionTimeoutDurationMinutes); }
  bool DebugMode() const { return _debugMode; }
  int64_t RemoteConfigFetchTimeoutInMilliseconds() const { return _remoteConfigFetchTimeoutInMilliseconds; }
  int64_t RemoteConfigMinimumFetchInternalInMilliseconds() const {
    return _remoteConfigMinimumFetchInternalInMilliseconds;
  }

 private:
  int _minimumSessionDurationSeconds = 10;
  int _sessionTimeoutDurationMinutes = 30;
  bool _debugMode = false;
  int64_t _remoteConfigFetchTimeoutInMilliseconds = 30'000;
  int64_t _remoteConfigMinimumFetchInternalInMilliseconds = 43'200'000;
};

/// Where bug reports go.
class FirebaseStorageSettings : public Asset {
 public:
  void Describe(Archive& archive) override;
  const std::string& BucketUrl() const { return _bucketUrl; }

 private:
  std::string _bucketUrl;
};

struct DevToDevAppSettings {
  void Describe(Archive& archive);

  std::string AppId;
  std::string AppSecret;
};

/// The keys of the game-metrics service: the set in use, and the development and production sets to choose from.
class DevToDevAnalyticsSettings : public Asset {
 public:
  void Describe(Archive& archive) override;
  const std::string& AppId() const { return _androidSettings.AppId; }
  const std::string& AppSecret() const { return _androidSettings.AppSecret; }
  bool DebugMode() const { return _debugMode; }
  void SetDevSettings() { _androidSettings = _androidDevSettings; }
  void SetProdSettings() { _androidSettings = _androidProdSettings; }

  /// From 1, nothing, to 5, debugging; 2 is errors only.
  int LogLevel = 2;

 private:
  DevToDevAppSettings _androidSettings;
  DevToDevAppSettings _androidDevSettings;
  DevToDevAppSettings _androidProdSettings;
  DevToDevAppSettings _iosSettings;
  DevToDevAppSettings _iosDevSettings;
  DevToDevAppSettings _iosProdSettings;
  bool _debugMode = false;
};

/// Session recording, which an A/B test may switch on.
class SmartlookAnalyticsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  bool IsEnabled = false;
  std::string ApiKey;
};

/// The switch, keys and start delay of the attribution service.
class AppsFlyerSettings : public SwitchSettings {
 public:
  void Describe(Archive& archive) override;
  const std::string& APIKey() const { return _isDev ? _devApiKey : _prodApiKey; }
  const std::string& IosAppId() const { return _isDev ? _devIosAppId : _prodIosAppId; }
  int TimeoutInterval() const { return _timeoutInterval; }
  /// In milliseconds.
  int TimeoutBeforeStart() const { return _timeoutBeforeStart; }
  bool EnableLogs() const { return _enableLogs; }
  void SetDevSettings() { Select(true); }
  void SetProdSettings() { Select(false); }

 private:
  void Select(bool isDev);

  std::string _devApiKey;
  std::string _prodApiKey;
  std::string _devIosAppId;
  std::string _prodIosAppId;
  bool _isDev = false;
  int _timeoutInterval = 60;
  int _timeoutBeforeStart = 2000;
  bool _enableLogs = false;
};

/// Whether the social network takes part in install attribution.
class FacebookSettings : public Asset {
 public:
  void Describe(Archive& archive) override;
  bool IsInstallsAttributionEnabled() const { return _isInstallsAttributionEnabled; }

 private:
  bool _isInstallsAttributionEnabled = false;
};

}  // namespace torvane
