#include "engine/animation/playable_director.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/pose.h"
#include "engine/animation/running_list.h"
#include "engine/animation/virtual_camera.h"
#include "engine/app/frame.h"
#include "engine/assets/content_check.h"
#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

/// Seconds over which a cued animator blends into the state that the cue plays.
constexpr float kCueFade = 0.1f;

PerApp<RunningList<PlayableDirector>> directors;

// A timeline on the unscaled clock goes on through a pause, but a hitch, such as a scene loading beside it, holds it
// up as it does the scaled clock: it never jumps past what it was showing.
void AdvanceDirectors() {
  const float unscaled = std::min(Time::UnscaledDeltaTime(), static_cast<float>(Time::kLongestFrame));
  directors->ForEach([unscaled](PlayableDirector& director) {
    director.Advance(director.unscaledTime ? unscaled : Time::DeltaTime());
  });
}

// Before the animators, which it cues.
TORVANE_FRAME_STEP(FramePhase::Animation, -10, AdvanceDirectors);

/// A cue may name an animator that the game binds later, but a shot's camera lies in the timeline's own objects.
void CheckShots(const PlayableDirector& director) {
  const Pose pose(director.GetTransform());
  for (const PlayableDirector::Shot& shot : director.shots) {
    const Ref<Transform> camera = pose.Find(shot.camera);
    if (camera && camera->GetComponent<VirtualCamera>()) continue;
    throw ContentError(fmt::format("the shot at {} s names '{}', and no VirtualCamera is on an object of that name",
                                   shot.time, shot.camera));
  }
}

}  // namespace

TORVANE_TYPE(PlayableDirector);

void PlayableDirector::Cue::Describe(Archive& archive) { TORVANE_FIELDS(archive, time, on, play); }

void PlayableDirector::Shot::Describe(Archive& archive) { TORVANE_FIELDS(archive, time, camera, blend); }

PlayableDirector::PlayableDirector() = default;
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, timeline, cues, shots, playOnEnable, unscaledTime);
  // Its objects are all made once the check has loaded everything.
  if (ContentCheck* check = ContentCheck::Current(); check && archive.IsReading() && archive.Node()) {
    check->Later(archive.Node()->Where(), [director = Ref<PlayableDirector>(this)] {
      if (director) CheckShots(*director);
    });
  }
}

void PlayableDirector::Play() {
  _playing = _underWay = true;
  Evaluate();
}

void PlayableDirector::Stop() {
  _playing = false;
  SetTime(0);
  if (std::exchange(_shot, std::nullopt) && _brain) _brain->Override(nullptr);
  if (std::exchange(_underWay, false)) Stopped.Raise();
}

void PlayableDirector::SetTime(float seconds) {
  _time = Clamp(seconds, 0, Duration());
  ++_jumps;
}

void PlayableDirector::Evaluate() {
  if (!_pose) _pose = std::make_unique<Pose>(GetTransform());
  PoseValues values;
  _pose->Sample(timeline, Duration() > 0 ? _time / Duration() : 0, values);
  _pose->Show(values);
  if (_underWay) ShowShot();
}

void PlayableDirector::Advance(float deltaTime) {
  if (!_playing || deltaTime <= 0) return;
  if (!timeline) return Stop();

  const Shared<AnimationClip> clip = timeline;
  const float before = _time;
  const float overshoot = before + deltaTime - clip->length;
  const bool ends = overshoot >= 0;
  _time = ends ? clip->length : before + deltaTime;
  const int jumps = _jumps;
  Evaluate();

  // A signal may stop or rewind the timeline; nothing of the old pass then follows.
  const auto isDue = [&, now = _time](float time) { return jumps == _jumps && time >= before && (time < now || ends); };
  for (const Cue& cue : cues) {
    if (isDue(cue.time)) SendCue(cue);
  }
  for (const AnimationEvent& signal : clip->events) {
    if (isDue(signal.time)) _pose->Send(signal);
  }
  if (!ends || jumps != _jumps) return;
  if (clip->loop) {
    SetTime(0);
  } else {
    Stop();
  }
}

void PlayableDirector::OnEnable() {
  directors->Add(this);
  if (playOnEnable) Play();
}

void PlayableDirector::OnDisable() {
  directors->Remove(this);
  Stop();
}

void PlayableDirector::SendCue(const Cue& cue) const {
  const Ref<Animator>* bound = _animators.Find(cue.on);
  const Ref<Transform> object = bound ? nullptr : _pose->Find(cue.on);
  const Ref<Animator> animator = bound ? *bound : object ? object->GetComponentInChildren<Animator>() : nullptr;
  if (animator) animator->CrossFade(cue.play, kCueFade);
}

void PlayableDirector::ShowShot() {
  std::optional<size_t> current;
  for (size_t i = 0; i < shots.size() && shots[i].time <= _time; ++i) current = i;
  if (!_brain || std::exchange(_shot, current) == current) return;

  const Ref<Transform> camera = current ? _pose->Find(shots[*current].camera) : nullptr;
  _brain->Override(camera ? camera->GetComponent<VirtualCamera>() : nullptr, current ? shots[*current].blend : 0);
}

}  // namespace engine
