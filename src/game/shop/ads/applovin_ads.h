/*
 * Declares the ad service and its rewarded video module, which both work on the injected ad
 * network. Callers start the service once and then use the module through its interface. The
 * module holds the state of a single attempt, so one show should end before the next begins.
 */
#pragma once

#include "engine/base/time_span.h"
#include "engine/inject/inject.h"
#include "game/shop/ads/ads.h"
#include "services/ads/rewarded_ad_network.h"

namespace torvane {

namespace analytics {
class FirebaseAnalyticsWrapper;
}

class ApplovinAdsSettings;
class ApplovinRewardedVideoModuleSettings;
class NoAdsService;

/// Starts the ad network, and then the rewarded videos.
class ApplovinAds final : public Object, public virtual IAds {
 public:
  // Available before InitializeAsync, but the module has no video until its own Initialize has run
  // and a load has finished.
  Ref<IRewardedVideoModule> RewardedVideoModule() const override { return _rewardedVideoModule; }
  Task<> InitializeAsync(bool consent) override;
  void ShowMediationDebugger() { _network->ShowMediationDebugger(); }

 private:
  Inject<IRewardedVideoModule> _rewardedVideoModule;
  Inject<ApplovinAdsSettings> _applovinAdsSettings;
  Inject<services::IRewardedAdNetwork> _network;
};

/// Keeps one video loaded, and turns the network's events into one answer for each attempt to show it.
class ApplovinRewardedVideoModule final : public Object, public virtual IRewardedVideoModule {
 public:
  void Initialize() override;
  bool IsRewardVideoAvailable() override;
  void ShowRewardedVideo(VideoClosedAction onVideoClosed) override;
  std::string GetLoadedAdNetwork() override;
  void LoadRewardedAd() override;
  // Raised for each reward, including one given without a video, and before the closing callback.
  Event<>& OnRewardedVideoShownSuccessfully() override { return _onRewardedVideoShownSuccessfully; }
  Event<>& OnRewardedVideoLoaded() override { return _onRewardedVideoLoaded; }

  // The single id used for both loading and showing, so the two cannot drift apart.
  const std::string& RewardedAdUnitId() const;
  /// Forgets the attempt in progress and the loaded video.
  void ClearEvents();

 private:
  void OnLoaded(const std::string& adUnitId, const services::AdInfo& ad);
  void OnLoadFailed(const std::string& adUnitId, const services::AdError& error);
  void OnDisplayed(const std::string& adUnitId, const services::AdInfo& ad);
  void OnDisplayFailed(const std::string& adUnitId, const services::AdError& error, const services::AdInfo& ad);
  void OnRewardReceived(const std::string& adUnitId, const services::AdInfo& ad);
  void OnHidden(const std::string& adUnitId, const services::AdInfo& ad);
  void OnRevenuePaid(const std::string& adUnitId, const services::AdInfo& ad);
  Task<> LoadAfter(TimeSpan delay);
  void Reward();
  void FailAttempt();
  // Every attempt has to finish here, or its callback would go unanswered.
  void EndAttempt();

  Event<> _onRewardedVideoShownSuccessfully;
  Event<> _onRewardedVideoLoaded;
  Inject<ApplovinRewardedVideoModuleSettings> _applovinRewardedVideoModuleSettings;
  Inject<NoAdsService> _noAdsService;
  Inject<analytics::FirebaseAnalyticsWrapper> _firebaseAnalyticsWrapper;
  Inject<services::IRewardedAdNetwork> _network;
  // Failed loads since the last ClearEvents; it sets the delay before the next try.
  int _retryCount = 0;
  bool _isRewarded = false;
  bool _isFailed = false;
  // Belongs to the attempt in progress, and is empty between attempts.
  VideoClosedAction _onVideoClosed;
  // Its network name decides whether a video counts as loaded.
  services::AdInfo _currentlyLoadedAdInfo;
};

}  // namespace torvane
