/*
 * Lists the serialized fields of the cut scene config from the inside out: subtitle lines belong
 * to a clip, and clips and key pairs belong to the config.
 */
#include "game/ui/run/video/video_clips_config.h"

namespace torvane {

TORVANE_TYPE(VideoClipsConfig);

void SubtitlesInfo::Describe(Archive& archive) { TORVANE_FIELDS(archive, LocalizationKey, ShowTime); }

void VideoKeyData::Describe(Archive& archive) { TORVANE_FIELDS(archive, ShowCutsceneKey, CutSceneName); }

void VideoClipData::Describe(Archive& archive) { TORVANE_FIELDS(archive, CutsceneName, AnimationSceneRef, Subtitles); }

void VideoClipsConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, VideKeyData, VideoClips); }

}  // namespace torvane
