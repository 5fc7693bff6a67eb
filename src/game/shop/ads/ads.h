#pragma once

#include "engine/async/task.h"
#include "game/prelude.h"

namespace torvane {

/// Called when a video has closed, with `isRewarded` and `isFailed` (no video could be shown). Neither means that the
/// player closed it early.
using VideoClosedAction = Action<bool, bool>;

/// Videos that the player watches for a reward.
class IRewardedVideoModule {
 public:
  virtual ~IRewardedVideoModule() = default;

  virtual void Initialize() = 0;
  virtual bool IsRewardVideoAvailable() = 0;
  virtual void ShowRewardedVideo(VideoClosedAction onVideoClosed) = 0;
  virtual std::string GetLoadedAdNetwork() = 0;
  virtual void LoadRewardedAd() = 0;

  virtual Event<>& OnRewardedVideoShownSuccessfully() = 0;
  virtual Event<>& OnRewardedVideoLoaded() = 0;
};

/// The ad service.
class IAds {
 public:
  virtual ~IAds() = default;

  virtual Ref<IRewardedVideoModule> RewardedVideoModule() const = 0;
  virtual Task<> InitializeAsync(bool consent) = 0;
};

}  // namespace torvane
