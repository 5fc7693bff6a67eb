/*
 * Describes the fields of the analytics settings assets to an archive. Classes that add nothing to
 * SwitchSettings inherit its description, while AppsFlyerSettings extends it.
 */
#include "game/analytics/analytics_settings.h"

namespace torvane {

// The asset classes that are loaded by themselves. SwitchSettings, which is only a base, and
// DevToDevAppSettings, which is a part of another asset, are not among them.
TORVANE_TYPE(AnalyticsSettings);
TORVANE_TYPE(InstallsAttributionSettings);
TORVANE_TYPE(LogsCollectionSettings);
TORVANE_TYPE(FirebaseAnalyticsSettings);
TORVANE_TYPE(FirebaseStorageSettings);
TORVANE_TYPE(DevToDevAnalyticsSettings);
TORVANE_TYPE(SmartlookAnalyticsConfig);
TORVANE_TYPE(AppsFlyerSettings);
TORVANE_TYPE(FacebookSettings);

void SwitchSettings::Describe(Archive& archive) { TORVANE_FIELDS(archive, _isEnabled); }

void FirebaseAnalyticsSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _minimumSessionDurationSeconds, _sessionTimeoutDurationMinutes, _debugMode,
                 _remoteConfigFetchTimeoutInMilliseconds, _remoteConfigMinimumFetchInternalInMilliseconds);
}

void FirebaseStorageSettings::Describe(Archive& archive) { TORVANE_FIELDS(archive, _bucketUrl); }

void DevToDevAppSettings::Describe(Archive& archive) {
  // The key is spelled out because it differs from the member's name.
  archive.Field("_appId", AppId);
  archive.Field("_appSecret", AppSecret);
}

void DevToDevAnalyticsSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _androidSettings, _androidDevSettings, _androidProdSettings, _iosSettings, _iosDevSettings,
                 _iosProdSettings, _debugMode);
  archive.Field("logLevel", LogLevel);
}

void SmartlookAnalyticsConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, IsEnabled, ApiKey); }

void AppsFlyerSettings::Describe(Archive& archive) {
  // This override replaces the inherited one, so without this call the on/off switch would not be
  // described.
  SwitchSettings::Describe(archive);
  TORVANE_FIELDS(archive, _devApiKey, _prodApiKey, _devIosAppId, _prodIosAppId, _isDev, _timeoutInterval,
                 _timeoutBeforeStart, _enableLogs);
}

// Choosing a key set also switches the service on, even if the asset had it off. The separate
// switch in InstallsAttributionSettings is not touched and must be on as well.
void AppsFlyerSettings::Select(bool isDev) {
  _isDev = isDev;
  SetEnabled(true);
}

void FacebookSettings::Describe(Archive& archive) { TORVANE_FIELDS(archive, _isInstallsAttributionEnabled); }

}  // namespace torvane
