#pragma once

#include <array>

#include "engine/animation/animation_clip.h"
#include "engine/base/maths.h"
#include "engine/scene/component.h"

namespace engine {

/// Values for the slots of a `Pose`. A slot that no clip drives has no weight, and shows what lies under it.
struct PoseValues {
  struct Slot {
    /// Already multiplied by the weight, so that blending is a plain mix.
    float value = 0;
    float weight = 0;
  };

  /// Mixes in `amount` of another.
  void BlendTowards(const PoseValues& other, float amount);
  /// Lays another over this one, where that drives anything.
  void Overlay(const PoseValues& other, float amount);

  std::vector<Slot> slots;
};

/// The objects below one root that clips have driven so far, with their rest values. Internal to this folder.
class Pose {
 public:
  explicit Pose(Ref<Transform> root) : _root(std::move(root)) {}

  /// The clip at a fraction of its length. A track whose object is missing is left out.
  void Sample(const Shared<AnimationClip>& clip, float fraction, PoseValues& values);
  /// What was driven last time and is not now goes back to rest.
  void Show(const PoseValues& values);

  /// The root for "self" or no name, else the nearest descendant of that name.
  Ref<Transform> Find(const std::string& name) const;
  void Send(const AnimationEvent& event) const;

 private:
  static constexpr int kNoSlot = -1;
  /// A bone's three kinds of slot, in the order of `Channel`.
  static constexpr int kPosition = 0, kRotation = 1, kScale = 2;
  /// Each kind has a slot for each axis: channel `kind * kAxes + axis` is the slot `axis` after its kind's first.
  static constexpr int kAxes = 3;

  /// A bone's slots keep no state of their own: at rest they offset by nothing and scale by one. A crowded room shows
  /// a few hundred skeletons a step, so what a bone needs lies in its record, one to a cache line, and is read in
  /// order; and a bone has slots only for what some track drives (most bones only turn), so that the values that each
  /// step samples, mixes and shows hold three numbers for such a bone rather than nine.
  struct alignas(64) Bone {
    Ref<Transform> transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    /// The first of three slots for its position, rotation and scale, or `kNoSlot` where no track drives that.
    std::array<int16_t, 3> firstSlot{kNoSlot, kNoSlot, kNoSlot};
    /// Which of its nine channels, in the order of `Channel`, a clip drove when it was last shown, a bit each.
    uint16_t driven = 0;
  };

  /// An object's active state, or a number among a component's fields.
  struct Property {
    Ref<Transform> transform;
    Ref<Component> component;
    std::vector<std::string> field;
    int slot = 0;
    float rest = 0;
    bool driven = false;
  };

  int Bind(const AnimationTrack& track);
  Bone& BindBone(const Ref<Transform>& transform);
  int BindProperty(const Ref<Transform>& transform, const AnimationTrack& track);
  /// The first of so many new slots.
  int AddSlots(int count);
  /// What a bone's position, rotation or scale shows, where that has to be written.
  static std::optional<Vector3> Resolve(const PoseValues& values, Bone& bone, int kind);
  /// The same for a property.
  static std::optional<float> Resolve(const PoseValues& values, Property& property);

  /// Where each track of a clip lands, and between which of its keys it was last sampled.
  struct TrackSlot {
    int slot = kNoSlot;
    int segment = 0;
  };
  struct ClipTracks {
    Ref<AnimationClip> clip;
    std::vector<TrackSlot> slots;
  };
  std::vector<TrackSlot>& TracksOf(const Shared<AnimationClip>& clip);

  Ref<Transform> _root;
  std::vector<Bone> _bones;
  std::vector<Property> _properties;
  int _slotCount = 0;
  /// The clip sampled last. An animator samples the same clip step after step, so it is tried first, and kept here
  /// rather than among the others, where finding it would read a line more.
  ClipTracks _current;
  /// The other clips sampled so far.
  std::vector<ClipTracks> _clipTracks;
};

}  // namespace engine
