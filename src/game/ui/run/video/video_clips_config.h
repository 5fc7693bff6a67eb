#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/prelude.h"

namespace torvane {

/// One line of a cut scene's subtitles, shown for `ShowTime` seconds; an empty key is a pause.
struct SubtitlesInfo {
  void Describe(Archive& archive);

  std::string LocalizationKey;
  float ShowTime = 0;
};

/// Which cut scene a moment of the game shows.
struct VideoKeyData {
  void Describe(Archive& archive);

  std::string ShowCutsceneKey;
  std::string CutSceneName;
};

/// A cut scene: a scene that plays once through, and its subtitles.
struct VideoClipData {
  void Describe(Archive& archive);

  std::string CutsceneName;
  AssetReference AnimationSceneRef;
  std::vector<SubtitlesInfo> Subtitles;
};

/// The game's cut scenes, and the moments that show them.
class VideoClipsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<VideoKeyData> VideKeyData;
  std::vector<VideoClipData> VideoClips;
};

}  // namespace torvane
