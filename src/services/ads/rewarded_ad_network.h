#pragma once

#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/event.h"

namespace services {

struct AdInfo {
  std::string NetworkName;
  double Revenue = 0;
};

struct AdError {
  std::string Code;
  std::string Message;
  std::string LoadFailureInfo;
};

/// What becomes of a rewarded ad. Each event names its ad unit first.
struct RewardedAdEvents {
  engine::Event<std::string, AdInfo> Loaded;
  engine::Event<std::string, AdError> LoadFailed;
  engine::Event<std::string, AdInfo> Displayed;
  engine::Event<std::string, AdError, AdInfo> DisplayFailed;
  engine::Event<std::string, AdInfo> RewardReceived;
  engine::Event<std::string, AdInfo> RevenuePaid;
  engine::Event<std::string, AdInfo> Hidden;
};

/// The service that supplies and plays rewarded videos.
class IRewardedAdNetwork {
 public:
  virtual ~IRewardedAdNetwork() = default;

  virtual bool IsInitialized() const = 0;
  virtual engine::Task<> Initialize(std::string sdkKey, bool isVerbose) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual std::string CountryCode() const = 0;
  virtual void ShowMediationDebugger() = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
  virtual RewardedAdEvents& Events() = 0;
};

/// Always has an ad, a frame after it is asked for one: whatever the game shows as `Placeholder`.
class LocalRewardedAdNetwork : public engine::Object, public IRewardedAdNetwork {
 public:
  bool IsInitialized() const override { return _isInitialized; }
  engine::Task<> Initialize(std::string sdkKey, bool isVerbose) override;
  /// The placeholder knows nothing about the player.
  void SetHasUserConsent(bool) override {}
  std::string CountryCode() const override { return "ZZ"; }
  void ShowMediationDebugger() override;
  void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId).Forget(); }
  void ShowRewardedAd(const std::string& adUnitId) override { Show(adUnitId).Forget(); }
  RewardedAdEvents& Events() override { return _events; }

  /// Shows the overlay, and tells whether it was watched to its end. Without one, or if it fails, so does the display.
  engine::Action<engine::Task<bool>()> Placeholder;

 private:
  engine::Task<> Load(std::string adUnitId);
  engine::Task<> Show(std::string adUnitId);

  RewardedAdEvents _events;
  bool _isInitialized = false;
  bool _isLoaded = false;
};

}  // namespace services
