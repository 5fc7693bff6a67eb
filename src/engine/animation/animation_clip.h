#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/animation_curve.h"

namespace engine {

class YamlNode;

/// What a track changes. Positions and rotations are added to the object's rest pose, and scales multiply it.
enum class Channel { X, Y, Z, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ, Active, Field };

/// One number of one object over the length of a clip.
struct AnimationTrack {
  /// The name of a descendant, or "self".
  std::string target;
  Channel channel = Channel::X;
  /// For `Channel::Field`: the component's class, and the path to a number among its described fields.
  std::string component;
  std::vector<std::string> field;
  /// From time 0 to 1.
  AnimationCurve curve;
};

/// A call of a `TORVANE_SIGNAL` method at a moment of a clip.
struct AnimationEvent {
  float time = 0;
  std::string call;
  std::string with;
  /// The descendant that is called; by default, the object that plays the clip.
  std::string on;

  void Describe(Archive& archive);
};

/// Keyframed tracks and events; docs/engine/animation.md has the notation.
class AnimationClip : public Asset {
 public:
  void Describe(Archive& archive) override;
  bool IsSharedByCopies() const override { return true; }

  /// Seconds.
  float length = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  /// Whether a track switches an object or sets a component's number, rather than moving a bone.
  bool DrivesProperties() const;

 private:
  void ReadTrack(const std::string& name, const YamlNode& keys);
};

}  // namespace engine
