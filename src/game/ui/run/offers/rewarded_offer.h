#pragma once

#include "game/analytics/event_enums.h"
#include "game/prelude.h"

namespace torvane {

class IAds;
class IAnalytics;
class ScreenManager;

/// Shows the video that pays for an offer, and reports the request and the view. `onClosed` is told whether the video
/// was rewarded, and whether it failed.
void ShowRewardedOffer(const Ref<IAds>& ads, const Ref<IAnalytics>& analytics, EventConstants::ADS_SOURCE source,
                       Action<bool, bool> onClosed);
/// Tells the player that the video failed.
void ShowAdsUnavailable(ScreenManager& screens);

}  // namespace torvane
