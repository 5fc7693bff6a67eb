#pragma once

#include "engine/assets/asset.h"
#include "game/core/enable_settings.h"
#include "game/prelude.h"

namespace engine {
class Sprite;
}

namespace torvane {

/// The settings that do not depend on the ad network.
class IAdsSettings : public virtual IEnableSettings {
 public:
  virtual Shared<Sprite> NoAdsEnabledButtonSprite() const = 0;
  /// How far the device's clock may differ from the server's and still be believed.
  virtual float AllowedRollbackTimeMinutes() const = 0;
};

/// The settings that do not depend on the ad network, as the content writes them.
class AdsSettings : public Asset, public virtual IAdsSettings {
 public:
  void Describe(Archive& archive) override;

  bool IsEnabled() const override { return _isEnabled; }
  Shared<Sprite> NoAdsEnabledButtonSprite() const override { return _noAdsEnabledButtonSprite; }
  float AllowedRollbackTimeMinutes() const override { return _allowedRollbackTimeMinutes; }

 private:
  bool _isEnabled = true;
  Shared<Sprite> _noAdsEnabledButtonSprite;
  float _allowedRollbackTimeMinutes = 0;
};

/// The account with the ad network.
class ApplovinAdsSettings : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::string MaxSdkKey;
  bool IsVerbose = false;
};

/// The rewarded placement's id in each store.
class ApplovinRewardedVideoModuleSettings : public Asset {
 public:
  void Describe(Archive& archive) override;

  const std::string& RewardedAdUnitId() const { return _rewardedAdUnitIdAndroid; }

 private:
  std::string _rewardedAdUnitIdAndroid;
  std::string _rewardedAdUnitIdIos;
};

}  // namespace torvane
