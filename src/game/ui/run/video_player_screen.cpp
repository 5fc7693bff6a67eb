#include "game/ui/run/video_player_screen.h"

namespace torvane {

TORVANE_TYPE(VideoPlayerScreen);

// The game has no cut scenes yet, so every key is refused.

bool VideoPlayerScreen::CanShowVideo(const std::string& /*showKey*/, bool /*showVideoOnce*/) const { return false; }

Task<> VideoPlayerScreen::ShowVideoAsync(VideoScreenData /*videoScreenData*/, Action<float> /*onLoadingPercents*/) {
  Close();
  return {};
}

}  // namespace torvane
