#pragma once

#include "game/ui/screens/screen_base.h"

namespace torvane {

/// Which cut scene to play, and the loading screens around it, if any.
struct VideoScreenData {
  std::string LoadingScreenBeforeVideo;
  std::string LoadingScreenAfterVideo;
  bool ShowVideoOnce = false;
  std::string VideoKey;
};

/// Plays the cut scenes before and after a chapter.
class VideoPlayerScreen : public ScreenBase {
 public:
  bool CanShowVideo(const std::string& showKey, bool showVideoOnce) const;
  /// Ends when the playback is over, skipped or refused.
  Task<> ShowVideoAsync(VideoScreenData videoScreenData, Action<float> onLoadingPercents);
};

}  // namespace torvane
