/*
 * Runs rewarded videos from loading to the closing callback. Initialisation subscribes to the
 * network's events and requests the first video. Showing one stores the callback, and the attempt
 * then ends through the no-ads shortcut, a failure or the network's hidden event. All three pass
 * through EndAttempt, which answers the caller and clears the state. After a failure or a hidden
 * video the next load starts at once, while failed loads are retried after growing delays.
 */
#include "game/shop/ads/applovin_ads.h"

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "game/analytics/wrappers/firebase_analytics_wrapper.h"
#include "game/core/logging/log_facade.h"
#include "game/shop/ads/ads_settings.h"
#include "game/shop/ads/no_ads_service.h"

namespace torvane {
namespace {

using services::AdError;
using services::AdInfo;

constexpr int kMaxRetryExponent = 6;

template <class... Args>
std::string Line(std::string_view format, const Args&... arguments) {
  return "[ADS] : Applovin : Rewarded : " + Format(format, arguments...);
}

std::string NetworkName(const AdInfo& ad) { return ad.NetworkName.empty() ? "Ad is not loaded" : ad.NetworkName; }

}  // namespace

Task<> ApplovinAds::InitializeAsync(bool consent) {
  // Without this return, a second call would subscribe the module's handlers again.
  if (_network->IsInitialized()) co_return;
  // The network has to be up before the module starts, because the module's Initialize already
  // requests a video.
  co_await _network->Initialize(_applovinAdsSettings->MaxSdkKey, _applovinAdsSettings->IsVerbose);
  _rewardedVideoModule->Initialize();
  _network->SetHasUserConsent(consent);
}

void ApplovinRewardedVideoModule::Initialize() {
  FirebaseAnalyticsWrapper::Log(Line("initialization"));
  services::RewardedAdEvents& events = _network->Events();
  events.Loaded.Subscribe(this, &ApplovinRewardedVideoModule::OnLoaded);
  events.LoadFailed.Subscribe(this, &ApplovinRewardedVideoModule::OnLoadFailed);
  events.DisplayFailed.Subscribe(this, &ApplovinRewardedVideoModule::OnDisplayFailed);
  events.Displayed.Subscribe(this, &ApplovinRewardedVideoModule::OnDisplayed);
  events.Hidden.Subscribe(this, &ApplovinRewardedVideoModule::OnHidden);
  events.RewardReceived.Subscribe(this, &ApplovinRewardedVideoModule::OnRewardReceived);
  events.RevenuePaid.Subscribe(this, &ApplovinRewardedVideoModule::OnRevenuePaid);
  // Comes after the subscriptions, so the outcome of this first load cannot be missed.
  LoadRewardedAd();
}

bool ApplovinRewardedVideoModule::IsRewardVideoAvailable() {
  // An empty network name stands for "nothing loaded". With no-ads time running, a reward can be
  // given without any video.
  return _noAdsService->IsNoAdsEnabled() || !_currentlyLoadedAdInfo.NetworkName.empty();
}

void ApplovinRewardedVideoModule::ShowRewardedVideo(VideoClosedAction onVideoClosed) {
  FirebaseAnalyticsWrapper::Log(
      Line("show attempt on : '{0}', is Ready? {1}", GetLoadedAdNetwork(), IsRewardVideoAvailable()));
  // Stored before the branches, since two of them end the attempt within this call and EndAttempt
  // reads it.
  _onVideoClosed = std::move(onVideoClosed);

  if (_noAdsService->IsNoAdsEnabled()) {
    // The caller gets its answer, rewarded and not failed, before ShowRewardedVideo returns.
    Reward();
    EndAttempt();
  } else if (IsRewardVideoAvailable()) {
    _network->ShowRewardedAd(RewardedAdUnitId());
  } else {
    FirebaseAnalyticsWrapper::LogWarning(Line("not available to show"));
    FailAttempt();
  }
}

std::string ApplovinRewardedVideoModule::GetLoadedAdNetwork() {
  return _noAdsService->IsNoAdsEnabled() ? NoAdsService::NoAdsNetwork : NetworkName(_currentlyLoadedAdInfo);
}

void ApplovinRewardedVideoModule::LoadRewardedAd() {
  FirebaseAnalyticsWrapper::Log(Line("load started"));
  _network->LoadRewardedAd(RewardedAdUnitId());
}

const std::string& ApplovinRewardedVideoModule::RewardedAdUnitId() const {
  return _applovinRewardedVideoModuleSettings->RewardedAdUnitId();
}

void ApplovinRewardedVideoModule::ClearEvents() {
  _onVideoClosed = {};
  _currentlyLoadedAdInfo = {};
  _retryCount = 0;
  _isRewarded = false;
  _isFailed = false;
}

void ApplovinRewardedVideoModule::OnLoaded(const std::string&, const AdInfo& ad) {
  FirebaseAnalyticsWrapper::Log(Line("load finished : success? {0} '{1}'", !ad.NetworkName.empty(), NetworkName(ad)));
  _currentlyLoadedAdInfo = ad;
  _onRewardedVideoLoaded.Raise();
}

void ApplovinRewardedVideoModule::OnLoadFailed(const std::string&, const AdError& error) {
  // The delay doubles with each failure: 2 seconds after the first, 4 after the second, and 64
  // from the sixth on. The count is raised before use, and ClearEvents sets it back to zero.
  const int delayMilliseconds = (1 << std::min(kMaxRetryExponent, ++_retryCount)) * 1000;
  FirebaseAnalyticsWrapper::LogWarning(
      Line("load failed with error code: {0}, message: {1}, info: {2}, retrying after: {3} milliseconds", error.Code,
           error.Message, error.LoadFailureInfo, delayMilliseconds));
  // The wait runs on its own, as this event handler does not await it.
  LoadAfter(TimeSpan::FromMilliseconds(delayMilliseconds)).Forget();
}

void ApplovinRewardedVideoModule::OnDisplayed(const std::string&, const AdInfo& ad) {
  FirebaseAnalyticsWrapper::Log(Line("showing '{0}'", NetworkName(ad)));
}

void ApplovinRewardedVideoModule::OnDisplayFailed(const std::string&, const AdError& error, const AdInfo& ad) {
  FirebaseAnalyticsWrapper::Log(Line("show '{0}' failed with error code: {1}, message: {2}, info: {3}", NetworkName(ad),
                                     error.Code, error.Message, error.LoadFailureInfo));
  FailAttempt();
}

void ApplovinRewardedVideoModule::OnRewardReceived(const std::string&, const AdInfo& ad) {
  FirebaseAnalyticsWrapper::Log(Line("rewarded '{0}'", NetworkName(ad)));
  Reward();
}

void ApplovinRewardedVideoModule::OnHidden(const std::string&, const AdInfo& ad) {
  FirebaseAnalyticsWrapper::Log(
      Line("hidden '{0}' got reward {1}, failed? {2}", NetworkName(ad), _isRewarded, _isFailed));
  // The closing answer is given here and not when the reward arrives, so a reward must have come
  // before this event to count. If none did, the callback gets false twice, meaning the player
  // closed the video early.
  EndAttempt();
  LoadRewardedAd();
}

void ApplovinRewardedVideoModule::OnRevenuePaid(const std::string& adUnitId, const AdInfo& ad) {
  // Uses the event's own ad, so the report does not depend on the loaded video, which may have
  // been cleared by then.
  _firebaseAnalyticsWrapper->LogPurchase(adUnitId, "USD", ad.NetworkName, ad.Revenue, _network->CountryCode());
}

Task<> ApplovinRewardedVideoModule::LoadAfter(TimeSpan delay) {
  co_await DelayRealtime(delay);
  LoadRewardedAd();
}

void ApplovinRewardedVideoModule::Reward() {
  // Only notes the reward and raises the event; the caller's callback waits for EndAttempt.
  _isRewarded = true;
  _onRewardedVideoShownSuccessfully.Raise();
}

void ApplovinRewardedVideoModule::FailAttempt() {
  _isFailed = true;
  EndAttempt();
  // The load follows EndAttempt because the clearing there would otherwise wipe out a video that
  // had already been reported as loaded.
  LoadRewardedAd();
}

void ApplovinRewardedVideoModule::EndAttempt() {
  // Clearing waits until the callback has returned, and happens even if it throws, so no flag or
  // callback leaks into the next attempt.
  const ScopeGuard clear([this] { ClearEvents(); });
  // The local copy keeps the callable alive should the member be replaced while it runs. An
  // attempt without a callback is simply cleared.
  if (const VideoClosedAction callback = _onVideoClosed) callback(_isRewarded, _isFailed);
}

}  // namespace torvane
