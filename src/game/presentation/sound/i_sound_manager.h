#pragma once

#include <string_view>

#include "game/prelude.h"

namespace torvane {

/// Plays the game's sounds by event path; `SoundsVariables` has the paths that code names.
class ISoundManager {
 public:
  virtual ~ISoundManager() = default;

  /// From 0 to 1, for the effects that start from now on.
  virtual void SetVolumeSfx(float volume) = 0;
  /// From 0 to 1. The last track starts again, or stops.
  virtual void SetVolumeBgm(float volume) = 0;

  /// Answers whether the sound started. An empty path plays nothing.
  virtual bool OneShotSound(std::string_view eventName) = 0;
  virtual bool PlayOneShotWithFallback(std::string_view eventName, std::string_view eventNameFallback) = 0;
  /// Replaces the music.
  virtual void PlayBackGround(std::string_view eventName) = 0;
  virtual void StopAllSounds() = 0;
};

/// Gets the sound banks ready.
class ISoundLoader {
 public:
  virtual ~ISoundLoader() = default;

  /// What the first screens need.
  virtual Task<> LoadMainSoundAssetsAsync() = 0;
  virtual Task<> LoadAdditionalSoundAssetsAsync() = 0;
};

}  // namespace torvane
