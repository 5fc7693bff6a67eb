/*
 * Plays a cut scene from its key to the return of the game's own picture. ShowVideoAsync resolves
 * the key to a clip, raises the quality and a loading screen, loads the scene additively, plays
 * it, then restores the surroundings and unloads both scene and screen. The end is signalled
 * through _endReached, set by the scene's CutsceneEndInvoker or by Skip, and PlayCutscene waits
 * for it. Subtitles run beside that wait and read the timeline's clock, so pausing the director
 * holds them too. Loading must come before playing, since it resets the flag and finds the
 * director.
 */
#include "game/ui/run/video/video_player_screen.h"

#include <algorithm>

#include "engine/animation/playable_director.h"
#include "engine/app/application.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/ui/run/video/cutscene_end_invoker.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(VideoPlayerScreen);

namespace {

namespace names = ScreensNames;
using EventConstants::CUTSCENE_VIEW_RESULT;
using EventConstants::TUTORIAL_STEP;

/// The game's very first cut scene, whose start and end the tutorial funnel counts.
constexpr char kFirstCutsceneKey[] = "Tutorial_0_new";
constexpr char kSubtitlesGroup[] = "cut_scenes";
/// Lets the first frame of the cut scene be drawn before the loading screens go.
constexpr float kSettleSeconds = 0.3f;

/// The scene prefab behind a cut scene's reference: `scenes/X` is loaded as the scene `X`.
std::string SceneName(const AssetReference& reference) {
  constexpr std::string_view kFolder = "scenes/";
  const std::string& key = reference.Key();
  // A key outside the folder is taken as the scene's name unchanged.
  return key.starts_with(kFolder) ? key.substr(kFolder.size()) : key;
}

// Takes the first camera in root order, those on inactive objects included. Null if the root scene
// is not loaded or has no camera, which the callers check for.
Ref<Camera> RootCamera() {
  const Ref<Scene> root = SceneManager::GetSceneByName("RootScene");
  if (!root) return nullptr;
  for (const Shared<SceneObject>& object : root->RootObjects()) {
    if (Ref<Camera> camera = object->GetComponentInChildren<Camera>(true)) return camera;
  }
  return nullptr;
}

/// What a cut scene changes around itself for its playback, and gives back at its end.
struct Surroundings {
  int quality = 0;
  float renderScale = 1;
  Ref<Camera> rootCamera;
  bool rootCameraWasOn = false;
};

/// The cut scene is shown at its best, whatever the player chose for the battles, behind the loading screen and with
/// the root scene's camera off.
Surroundings EnterCutscene(ScreenManager& screens, const std::string& loadingScreen) {
  // The player's settings must be read before the next two lines overwrite them, or LeaveCutscene
  // would have nothing to give back.
  Surroundings surroundings{.quality = QualitySettings::QualityLevel(), .renderScale = QualitySettings::RenderScale()};
  QualitySettings::SetQualityLevel(QualitySettings::LevelCount() - 1);
  QualitySettings::SetRenderScale(1);
  screens.ShowScreen(loadingScreen);
  surroundings.rootCamera = RootCamera();
  // Remembered apart from the camera, so that one already off before the cut scene is not switched
  // on after it.
  surroundings.rootCameraWasOn = surroundings.rootCamera && surroundings.rootCamera->Enabled();
  if (surroundings.rootCamera) surroundings.rootCamera->SetEnabled(false);
  return surroundings;
}

void LeaveCutscene(ScreenManager& screens, const Surroundings& surroundings, const std::string& loadingScreen) {
  QualitySettings::SetQualityLevel(surroundings.quality);
  QualitySettings::SetRenderScale(surroundings.renderScale);
  // The loading screen goes up before the root camera comes back, so that it covers the change.
  screens.ShowScreen(loadingScreen);
  if (surroundings.rootCamera) surroundings.rootCamera->SetEnabled(surroundings.rootCameraWasOn);
}

}  // namespace

void VideoPlayerScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _skipButton, _subtitlesText, _subtitlesFadeTime, _videoClipsConfig);
}

// Clears the line on opening and on closing alike, so that words cut off by a skip do not show up
// in the next playback.
void VideoPlayerScreen::SetActivation(bool flag) {
  ScreenBase::SetActivation(flag);
  if (!_subtitlesText) return;
  _subtitlesText->SetText("");
  _subtitlesText->color.a = 0;
}

// Goes from the key to a clip name, and from the name to the clip; the first match counts in both
// lists. An unknown key and a video already watched are warnings, while a clip that is absent or
// has no scene reference is an error. The clip is returned as a copy, which the playback can keep
// across its waits.
std::optional<VideoClipData> VideoPlayerScreen::ShowableClip(const std::string& showKey, bool showVideoOnce) const {
  const std::string& configName = _videoClipsConfig ? _videoClipsConfig->Name() : std::string();
  const VideoKeyData* pair = nullptr;
  if (_videoClipsConfig) {
    const auto found = std::ranges::find(_videoClipsConfig->VideKeyData, showKey, &VideoKeyData::ShowCutsceneKey);
    if (found != _videoClipsConfig->VideKeyData.end()) pair = &*found;
  }
  if (!pair) {
    FirebaseAnalyticsWrapper::LogWarning("Cutscene key " + showKey + " haven't filled in target config " + configName);
    return std::nullopt;
  }
  const std::string& name = pair->CutSceneName;
  if (showVideoOnce && Contains(_saveGame->WatchedVideos, name)) {
    FirebaseAnalyticsWrapper::LogWarning("Can't show video " + name + " again with key " + showKey);
    return std::nullopt;
  }
  // A pair was found above, so the config cannot be null here.
  const auto clip = std::ranges::find(_videoClipsConfig->VideoClips, name, &VideoClipData::CutsceneName);
  if (clip == _videoClipsConfig->VideoClips.end()) {
    FirebaseAnalyticsWrapper::LogError("Cutscene " + name + " haven't filled in target config " + configName);
    return std::nullopt;
  }
  if (clip->AnimationSceneRef.IsEmpty()) {
    FirebaseAnalyticsWrapper::LogError("Cutscene " + name + " haven't filled references " + configName);
    return std::nullopt;
  }
  return *clip;
}

// The data comes by value because the coroutine goes on using it after its first suspension, when
// a caller's temporary would be gone.
Task<> VideoPlayerScreen::ShowVideoAsync(VideoScreenData data, Action<float> onLoadingPercents) {
  // Hides the skip button and subtitles until PlayCutscene switches the canvas on over the running
  // scene.
  _canvas->SetEnabled(false);
  const std::string before =
      data.LoadingScreenBeforeVideo.empty() ? names::SecondLoadingScreen : data.LoadingScreenBeforeVideo;
  const std::string after =
      data.LoadingScreenAfterVideo.empty() ? names::SecondLoadingScreen : data.LoadingScreenAfterVideo;

  const std::optional<VideoClipData> showable = ShowableClip(data.VideoKey, data.ShowVideoOnce);
  // A refusal comes before EnterCutscene, so there are no surroundings to restore: the screen just
  // unloads itself.
  if (!showable) {
    _screenManager->UnloadScreen(names::VideoPlayer);
    co_return;
  }
  const VideoClipData clip = *showable;
  const bool isFirst = data.VideoKey == kFirstCutsceneKey;
  if (isFirst) _analytics->LogTutorialStep(TUTORIAL_STEP::FirstCutsceneBegin);

  const Surroundings surroundings = EnterCutscene(*_screenManager, before);
  const Ref<Scene> scene = co_await LoadCutsceneAsync(clip, onLoadingPercents);
  if (onLoadingPercents) onLoadingPercents(1);
  // Both loading screens are spared: the first still covers the scene while it settles.
  _screenManager->CloseAllWithExcept({names::VideoPlayer, before, after});
  _screenManager->CloseScreen(names::Joystick);

  co_await PlayCutscene(clip);
  if (isFirst) _analytics->LogTutorialStep(TUTORIAL_STEP::FirstCutsceneEnd);
  // Skip has already logged its own result, so a skipped scene must not be counted as viewed as
  // well. The tutorial step above is logged either way.
  if (!_skipped) {
    _analytics->LogCutsceneView(
        EventsHelper::CreateCutsceneViewParameters(clip.CutsceneName, CUTSCENE_VIEW_RESULT::VIEWED));
  }

  LeaveCutscene(*_screenManager, surroundings, after);
  if (scene) co_await SceneManager::UnloadSceneAsync(scene);
  _screenManager->UnloadScreen(names::VideoPlayer);
}

Task<> VideoPlayerScreen::PlayCutscene(VideoClipData clip) {
  _startTime = Time::UnscaledNow();
  // Marked as seen at the start, so a scene skipped or broken off midway still counts as watched.
  _saveGame->WatchedVideos.push_back(clip.CutsceneName);
  // The other screens are closed and the camera is off: a file that cannot be written now must not end the scene here.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the cut scene as seen");

  _skipButton->GetSceneObject()->SetActive(true);
  // Replaces the listener of an earlier playback, which would log that scene's name. The name is
  // copied into the callback, so it does not depend on this coroutine's clip.
  _skipButton->RemoveAllAndAddListener({this, [this, name = clip.CutsceneName] { Skip(name); }});
  _skipped = false;
  const Task<> subtitles = StartCoroutine(ShowSubtitles(clip.Subtitles));

  co_await Delay(kSettleSeconds);
  _screenManager->CloseAllWithExcept({names::VideoPlayer});
  _screenManager->CloseScreen(names::Joystick);
  _canvas->SetEnabled(true);

  // If the end came during the settling delay, the flag is already set and this passes at once.
  co_await WaitUntil([this] { return _endReached; });
  // The subtitles may add up to more than the scene lasts; left running, they would write on after
  // its end.
  StopCoroutine(subtitles);
}

Task<Ref<Scene>> VideoPlayerScreen::LoadCutsceneAsync(VideoClipData videoData, Action<float> onLoadingPercents) {
  // Reset before the load, not after: the timeline may run as soon as the scene is in, and an end
  // signalled early must not be wiped.
  _endReached = false;
  const SceneLoad load = SceneManager::LoadSceneAsync(SceneName(videoData.AnimationSceneRef), LoadSceneMode::Additive);
  while (!load.IsDone()) {
    if (onLoadingPercents) onLoadingPercents(load.Progress());
    co_await NextFrame();
  }
  const Ref<Scene> scene = co_await load;

  Ref<CutsceneEndInvoker> invoker;
  // Drops the director of an earlier scene, so that CutsceneTime cannot read a timeline that is
  // gone.
  _director = nullptr;
  _heldInBackground = false;
  const int chestsLayer = LayerMask::NameToLayer("ChestsView");
  for (const Shared<SceneObject>& root : scene->RootObjects()) {
    if (!invoker) invoker = root->GetComponentInChildren<CutsceneEndInvoker>(true);
    if (!_director) _director = root->GetComponentInChildren<PlayableDirector>(true);
    // A negative index means that the layer does not exist, and shifting by it would be undefined.
    // For a layer 9, the mask below loses bit 9 (512) and keeps the rest.
    if (chestsLayer < 0) continue;
    for (const Ref<Camera>& camera : root->GetComponentsInChildren<Camera>(true))
      camera->cullingMask = camera->cullingMask & ~(1u << chestsLayer);
  }
  if (invoker) {
    invoker->OnInvokeEnd.Subscribe(this, [this] { _endReached = true; });
  } else {
    // Without the component, Skip is what can still end the playback.
    FirebaseAnalyticsWrapper::LogError(Format("Cutscene {0} haven't component {1}", scene->name, "CutsceneEndInvoker"));
  }
  // Loaded while the window was put away, it waits for it to come back.
  if (Application::Current().IsPaused()) OnApplicationPause(true);
  co_return scene;
}

Task<> VideoPlayerScreen::ShowSubtitles(std::vector<SubtitlesInfo> subtitles) {
  // Each line keeps to its stretch of the scene, so that a hitch which holds up the scene holds up its words too.
  float ends = 0;
  // `ends` is the sum of the times so far: lines of 2 and 3 seconds end at 2 and 5 on the scene's
  // clock, so lateness in one line does not add up in the next.
  for (const SubtitlesInfo& line : subtitles) {
    ends += line.ShowTime;
    _subtitlesText->SetText(line.LocalizationKey.empty()
                                ? std::string()
                                : Helpers::TryGetTranslation(line.LocalizationKey, kSubtitlesGroup));
    // Fades only if the line stays fully visible for longer than one fade. With a fade of 0.5, a
    // line of 2 seconds passes (0.5 < 1) and starts to fade out at 1.5; one of 1.5 seconds does
    // not (0.5 < 0.5).
    if (_subtitlesFadeTime < line.ShowTime - 2 * _subtitlesFadeTime) {
      UiTweens::Fade(_subtitlesText, 1, _subtitlesFadeTime);
      co_await UntilCutsceneTime(ends - _subtitlesFadeTime);
      UiTweens::Fade(_subtitlesText, 0, _subtitlesFadeTime);
    }
    co_await UntilCutsceneTime(ends);
  }
}

// Without a director, real time since PlayCutscene began stands in. A timeline that has stopped by
// itself counts as played to its full duration, so waits up to that point still finish; one held
// in the background keeps its own time.
float VideoPlayerScreen::CutsceneTime() const {
  if (!_director) return Time::UnscaledNow() - _startTime;
  return _director->IsPlaying() || _heldInBackground ? _director->GetTime() : _director->Duration();
}

void VideoPlayerScreen::OnApplicationPause(bool paused) {
  if (!_director) return;
  if (paused && _director->IsPlaying()) {
    _director->Pause();
    // Tells a held timeline from a finished one: the return to the foreground resumes only what
    // was paused here, and CutsceneTime does not take the pause for the end.
    _heldInBackground = true;
  } else if (!paused && std::exchange(_heldInBackground, false)) {
    _director->Play();
  }
}

Task<> VideoPlayerScreen::UntilCutsceneTime(float seconds) {
  co_await WaitUntil([this, seconds] { return CutsceneTime() >= seconds; });
}

// Logs the whole seconds watched and sets the flags; the teardown is left to the waiting
// PlayCutscene and ShowVideoAsync.
void VideoPlayerScreen::Skip(const std::string& cutsceneName) {
  const int seconds = ToInt(Time::UnscaledNow() - _startTime);
  _analytics->LogCutsceneView(
      EventsHelper::CreateCutsceneViewParameters(cutsceneName, CUTSCENE_VIEW_RESULT::SKIPPED, seconds));
  _endReached = true;
  _skipped = true;
}

}  // namespace torvane
