#pragma once

#include <deque>

#include "engine/scene/component.h"
#include "game/ui/settings/graphics/graphics_tables.h"

namespace torvane {

enum class ChangeGraphicsState { Keep = 0, NeedDown = 1, NeedUp = 2 };
TORVANE_ENUM(ChangeGraphicsState, Keep, NeedDown, NeedUp);

/// Moves the graphics up or down by the frame rate of the last rooms, never above the player's own choice.
/// `CustomGraphicsSetup` has the one there is.
class AdaptiveGraphicsOnLevels {
 public:
  AdaptiveGraphicsOnLevels();

  const Shared<AdaptiveGraphicsOnLevelsInfo>& Config() const { return _config; }
  void PushLastLevelAvgFPS(float avgFPSLevel);
  ChangeGraphicsState GetGraphicsChangeState() const;
  /// Answers whether the quality level changed. The resolution goes down before the level does.
  bool NotifyAndTryChangeGraphicsLevel();
  bool CanDecreaseResolution() const;
  bool CanDecreaseQuality() const;
  /// Back to the player's choice.
  void ResetAdaptiveGraphics();

 private:
  bool TryRaise();
  bool TryLower();

  Shared<AdaptiveGraphicsOnLevelsInfo> _config;
  std::deque<float> _lastLevelAvgFPS;
};

/// Measures the frame rate while it is enabled, which should be for the length of each room.
class AdaptiveGraphicsFPSCounter : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Nothing when there are too few frames to tell.
  std::optional<float> TryGetMidFrameRate(std::vector<float> frameTimes, bool useMediane) const;

 private:
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override { _timeFramesQueue.clear(); }
  void OnApplicationFocus(bool focused) override { _timeFramesQueue.clear(); }

  int _counterCapacity = 750;
  std::deque<float> _timeFramesQueue;
};

}  // namespace torvane
