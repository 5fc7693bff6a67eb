/*
 * Imitates an ad network with a single loaded flag and an overlay supplied from outside. A
 * completed display raises Displayed, RevenuePaid, RewardReceived if it was watched to the end,
 * then Hidden.
 */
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

// The id is taken by value because the coroutine outlives the call that started it.
Task<> LocalRewardedAdNetwork::Load(std::string adUnitId) {
  co_await NextFrame();
  _isLoaded = true;
  _events.Loaded.Raise(adUnitId, kPlaceholderAd);
}

Task<> LocalRewardedAdNetwork::Show(std::string adUnitId) {
  const auto failed = [&](std::string message) {
    _events.DisplayFailed.Raise(adUnitId, {.Code = "AdDisplayFailed", .Message = std::move(message)}, kPlaceholderAd);
  };
  // The exchange runs first and uses up the ad even when no overlay is set, so another Show needs
  // another Load.
  if (!std::exchange(_isLoaded, false) || !Placeholder) co_return failed("No ad is ready");
  bool isWatched = false;
  try {
    // If the call itself throws, Displayed is never raised; if the awaited task throws,
    // DisplayFailed follows Displayed.
    const Task<bool> watching = Placeholder();
    _events.Displayed.Raise(adUnitId, kPlaceholderAd);
    isWatched = co_await watching;
  } catch (const std::exception& error) {
    co_return failed(error.what());
  }
  _events.RevenuePaid.Raise(adUnitId, kPlaceholderAd);
  if (isWatched) _events.RewardReceived.Raise(adUnitId, kPlaceholderAd);
  _events.Hidden.Raise(adUnitId, kPlaceholderAd);
}

}  // namespace services
