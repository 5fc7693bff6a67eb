#pragma once

#include <memory>
#include <optional>

#include "engine/animation/animation_clip.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace engine {

class Animator;
class CameraBrain;
class Pose;

/// Plays a timeline: a clip over the objects below it, whose events are its signals, with cues for animators and a list
/// of camera shots. See docs/engine/animation.md.
class PlayableDirector : public Component {
 public:
  /// Sends an animator to a state. `on` is the name of a bound output, or else of a descendant.
  struct Cue {
    float time = 0;
    std::string on;
    std::string play;

    void Describe(Archive& archive);
  };

  /// Hands the bound brain to the virtual camera on a descendant.
  struct Shot {
    float time = 0;
    std::string camera;
    float blend = 0;

    void Describe(Archive& archive);
  };

  PlayableDirector();
  ~PlayableDirector() override;
  void Describe(Archive& archive) override;

  void BindAnimator(const std::string& output, Ref<Animator> animator) {
    _animators.insert_or_assign(output, animator);
  }
  void BindCameraBrain(Ref<CameraBrain> brain) { _brain = brain; }

  /// From the current time, which it shows at once.
  void Play();
  void Pause() { _playing = false; }
  /// Leaves the pose as it is, releases the camera, goes back to time 0, and raises `Stopped` if it was under way.
  void Stop();
  bool IsPlaying() const { return _playing; }

  float Duration() const { return timeline ? timeline->length : 0; }
  float GetTime() const { return _time; }
  /// Jumps, without the signals on the way. `Evaluate` shows it while paused.
  void SetTime(float seconds);
  void Evaluate();

  /// The frame calls it.
  void Advance(float deltaTime);

  Shared<AnimationClip> timeline;
  std::vector<Cue> cues;
  std::vector<Shot> shots;
  bool playOnEnable = false;
  bool unscaledTime = false;
  /// At the timeline's end, too.
  Event<> Stopped;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SendCue(const Cue& cue) const;
  void ShowShot();

  std::unique_ptr<Pose> _pose;
  OrderedMap<std::string, Ref<Animator>> _animators;
  Ref<CameraBrain> _brain;
  float _time = 0;
  int _jumps = 0;
  bool _playing = false;
  bool _underWay = false;
  std::optional<size_t> _shot;
};

}  // namespace engine
