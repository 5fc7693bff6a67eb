#pragma once

#include <optional>

#include "engine/animation/animation_clip.h"
#include "engine/base/ordered_map.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;
};

struct AnimatorState {
  std::string name;
  /// Its clip's name in the controller; empty to show nothing.
  std::string clip;
  float speed = 1;
  /// A parameter that multiplies the speed, and the least that their product may be.
  std::optional<int> speedParameter;
  float minSpeed = 0;
  /// The part of the clip that plays before any transition but an urgent one may leave it.
  float hold = 0;
  /// Only transitions that name it in `from` leave it.
  bool isFinal = false;
};

struct AnimatorTransition {
  enum class Test { Equal, NotEqual, Greater, Less };
  struct Condition {
    int parameter = 0;
    Test test = Test::NotEqual;
    float value = 0;
  };

  /// From any state when empty.
  std::vector<int> from;
  int to = 0;
  std::vector<Condition> conditions;
  /// The part of the clip that must have played.
  float after = 0;
  /// Seconds of cross-fade.
  float fade = 0.1f;
  bool urgent = false;
  /// Whether it starts the state again when that is already playing.
  bool restart = false;
};

/// A transition as one state sees it.
struct AnimatorWayOut {
  int transition = 0;
  /// The part of the state's clip that must have played: the transition's `after`, or the state's `hold` where that
  /// is longer and the transition is neither urgent nor back into the same state.
  float notBefore = 0;
  /// A trigger that it needs set, as most ways do: a look at that alone rules out nearly all of them each frame.
  std::optional<int> trigger;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  /// It starts in the first.
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  /// For each state, the transitions that may leave it, in the order that they are tried.
  std::vector<std::vector<AnimatorWayOut>> waysOut;
};

/// Parameters, named clips, and layers of states that play them; docs/engine/animation.md has the notation.
class AnimatorController : public Asset {
 public:
  void Describe(Archive& archive) override;
  bool IsSharedByCopies() const override { return true; }

  std::vector<AnimatorParameter> parameters;
  OrderedMap<std::string, Shared<AnimationClip>> clips;
  std::vector<AnimatorLayer> layers;
};

}  // namespace engine
