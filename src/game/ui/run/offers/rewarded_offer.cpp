/*
 * Plays a rewarded video on behalf of an offer and logs it at both ends, then leaves the outcome
 * to the caller, who grants the reward or calls the second function to report a failure.
 */
#include "game/ui/run/offers/rewarded_offer.h"

#include "game/analytics/analytics.h"
#include "game/analytics/analytics_data.h"
#include "game/analytics/events_helper.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/shop/ads/ads.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void ShowRewardedOffer(const Ref<IAds>& ads, const Ref<IAnalytics>& analytics, EventConstants::ADS_SOURCE source,
                       Action<bool, bool> onClosed) {
  const Ref<IRewardedVideoModule> videos = ads->RewardedVideoModule();
  // Gathered once, before the video starts, so that the request and the view are logged with the
  // same network and room.
  const auto parameters = EventsHelper::LogRewardedVideoViewEventParameters(source, videos->GetLoadedAdNetwork(),
                                                                            analytics->GetAnalyticsData().RoomId);
  analytics->LogRewardedVideoRequest(parameters);
  // Captures by value, because the callback may run after this function has returned and its
  // reference parameters are gone.
  videos->ShowRewardedVideo(Action<bool, bool>(analytics.As<Object>(), [=](bool isRewarded, bool isFailed) {
    // Only a rewarded video counts as a view; `onClosed` is called either way.
    if (isRewarded) analytics->LogRewardedVideoView(parameters);
    onClosed(isRewarded, isFailed);
  }));
}

void ShowAdsUnavailable(ScreenManager& screens) {
  constexpr float kShowTime = 2;
  constexpr Color kBackground{0, 0, 0, 0.65f};
  screens.ShowScreen(
      ScreensNames::FastModalMessageScreen,
      New<FastModalMessageScreenData>(Helpers::TryGetTranslation("ads_unavailable", LocalizationAliases::ShopGroup),
                                      kShowTime, /*isCloseScreen=*/true, kBackground));
}

}  // namespace torvane
