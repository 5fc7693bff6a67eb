/*
 * Loads the ad settings from the game's assets and binds them with the services that use them.
 */
#include "game/shop/ads/ads_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/shop/ads/ads_settings.h"
#include "game/shop/ads/applovin_ads.h"
#include "game/shop/ads/no_ads_service.h"

namespace torvane {

void InstallAds(Container& container) {
  // Bound by interface, since users such as the time manager ask for IAdsSettings.
  container.BindInstance(Assets::Load<AdsSettings>("config/ads/settings")).As<IAdsSettings>();
  container.BindInstance(Assets::Load<ApplovinAdsSettings>("config/ads/network"));
  container.BindInstance(Assets::Load<ApplovinRewardedVideoModuleSettings>("config/ads/rewarded_video"));

  // ApplovinAds has this module injected through the interface named here.
  container.Bind<ApplovinRewardedVideoModule>().As<IRewardedVideoModule>();
  container.Bind<ApplovinAds>().As<IAds>();
  container.Bind<NoAdsService>();
}

}  // namespace torvane
