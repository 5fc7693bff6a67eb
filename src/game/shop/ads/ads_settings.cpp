/*
 * Registers the ad settings types and describes their fields to the archive that reads the
 * content.
 */
#include "game/shop/ads/ads_settings.h"

namespace torvane {

TORVANE_TYPE(AdsSettings);
TORVANE_TYPE(ApplovinAdsSettings);
TORVANE_TYPE(ApplovinRewardedVideoModuleSettings);

void AdsSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _isEnabled, _noAdsEnabledButtonSprite, _allowedRollbackTimeMinutes);
}

void ApplovinAdsSettings::Describe(Archive& archive) {
  // The keys are spelled out because they differ from the members' names.
  archive.Field("_maxSdkKey", MaxSdkKey);
  archive.Field("_isVerbose", IsVerbose);
}

void ApplovinRewardedVideoModuleSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _rewardedAdUnitIdAndroid, _rewardedAdUnitIdIos);
}

}  // namespace torvane
