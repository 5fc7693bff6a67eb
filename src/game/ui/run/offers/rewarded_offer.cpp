#include "game/ui/run/offers/rewarded_offer.h"

#include "game/analytics/analytics.h"
#include "game/analytics/analytics_data.h"
#include "game/analytics/events_helper.h"
#include "game/shop/ads/ads.h"

namespace torvane {

void ShowRewardedOffer(const Ref<IAds>& ads, const Ref<IAnalytics>& analytics, EventConstants::ADS_SOURCE source,
                       Action<bool, bool> onClosed) {
  const Ref<IRewardedVideoModule> videos = ads->RewardedVideoModule();
  const auto parameters = EventsHelper::LogRewardedVideoViewEventParameters(source, videos->GetLoadedAdNetwork(),
                                                                            analytics->GetAnalyticsData().RoomId);
  analytics->LogRewardedVideoRequest(parameters);
  videos->ShowRewardedVideo(Action<bool, bool>(analytics.As<Object>(), [=](bool isRewarded, bool isFailed) {
    if (isRewarded) analytics->LogRewardedVideoView(parameters);
    onClosed(isRewarded, isFailed);
  }));
}

}  // namespace torvane
