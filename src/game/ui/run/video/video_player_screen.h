#pragma once

#include <optional>

#include "engine/inject/inject.h"
#include "game/ui/run/video/video_clips_config.h"
#include "game/ui/screens/screen_base.h"

namespace engine {
class PlayableDirector;
class Scene;
class Text;
}  // namespace engine

namespace torvane {

class BetterButton;
class IAnalytics;
class ISaveGameManager;
class SaveGame;

/// Which cut scene to play, and the loading screens around it, if any.
struct VideoScreenData {
  std::string LoadingScreenBeforeVideo;
  std::string LoadingScreenAfterVideo;
  bool ShowVideoOnce = false;
  std::string VideoKey;
};

/// Plays the cut scenes before and after a chapter: a scene of their own, loaded beside the game, with subtitles and
/// a skip button over it.
class VideoPlayerScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetActivation(bool flag) override;

  /// Whether the key names a complete cut scene that may be shown.
  bool CanShowVideo(const std::string& showKey, bool showVideoOnce) const {
    return ShowableClip(showKey, showVideoOnce).has_value();
  }
  /// The cut scene of the key, if it is complete and may be shown; what stands in the way is logged.
  std::optional<VideoClipData> ShowableClip(const std::string& showKey, bool showVideoOnce) const;
  /// Ends when the playback is over, skipped or refused. The screen unloads itself at the end.
  Task<> ShowVideoAsync(VideoScreenData videoScreenData, Action<float> onLoadingPercents);
  Task<Ref<Scene>> LoadCutsceneAsync(VideoClipData videoData, Action<float> onLoadingPercents);
  Task<> ShowSubtitles(std::vector<SubtitlesInfo> subtitles);

  const Ref<BetterButton>& SkipButton() const { return _skipButton; }

 private:
  void Skip(const std::string& cutsceneName);
  /// A phone gives the game no frames in the background, where a window put away goes on: the scene, seen once, would
  /// play out unseen. It waits there instead, and goes on where it was.
  void OnApplicationPause(bool paused) override;
  /// How far the cut scene has played: its timeline's own clock, which a hitch holds up as it holds up the scene.
  float CutsceneTime() const;
  Task<> UntilCutsceneTime(float seconds);
  /// From the skip button's showing to the end of the timeline, or of the skip.
  Task<> PlayCutscene(VideoClipData clip);

  Ref<BetterButton> _skipButton;
  Ref<Text> _subtitlesText;
  float _subtitlesFadeTime = 0.5f;
  Shared<VideoClipsConfig> _videoClipsConfig;
  Ref<PlayableDirector> _director;
  Inject<IAnalytics> _analytics;
  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;

  bool _endReached = false;
  /// The timeline is held while the window is put away.
  bool _heldInBackground = false;
  bool _skipped = false;
  float _startTime = 0;
};

}  // namespace torvane
