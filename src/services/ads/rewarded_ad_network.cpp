#include "services/ads/rewarded_ad_network.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"

namespace services {

using namespace engine;

namespace {

const AdInfo kPlaceholderAd{.NetworkName = "Local"};

}  // namespace

Task<> LocalRewardedAdNetwork::Initialize(std::string sdkKey, bool isVerbose) {
  _isInitialized = true;
  return {};
}

void LocalRewardedAdNetwork::ShowMediationDebugger() {
  LogInfo("[Ads] Network: {}, initialized: {}, loaded: {}", kPlaceholderAd.NetworkName, _isInitialized, _isLoaded);
}

Task<> LocalRewardedAdNetwork::Load(std::string adUnitId) {
  co_await NextFrame();
  _isLoaded = true;
  _events.Loaded.Raise(adUnitId, kPlaceholderAd);
}

Task<> LocalRewardedAdNetwork::Show(std::string adUnitId) {
  bool isWatched = false;
  try {
    if (!std::exchange(_isLoaded, false) || !Placeholder) throw std::runtime_error("No ad is ready");
    const Task<bool> watching = Placeholder();
    _events.Displayed.Raise(adUnitId, kPlaceholderAd);
    isWatched = co_await watching;
  } catch (const std::exception& error) {
    _events.DisplayFailed.Raise(adUnitId, {.Code = "AdDisplayFailed", .Message = error.what()}, kPlaceholderAd);
    co_return;
  }
  _events.RevenuePaid.Raise(adUnitId, kPlaceholderAd);
  if (isWatched) _events.RewardReceived.Raise(adUnitId, kPlaceholderAd);
  _events.Hidden.Raise(adUnitId, kPlaceholderAd);
}

}  // namespace services
