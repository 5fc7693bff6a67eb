/*
 * Turns animation curves into writes on the transforms, active states and component fields below
 * one root. `Sample` binds a clip's tracks to numbered slots when it first meets the clip, then
 * fills a `PoseValues` from the curves. Several of those can be mixed before `Show` combines the
 * result with the rest values and writes it. Slot numbers belong to one `Pose` and are shared by
 * its clips, so only values sampled from the same `Pose` can be mixed.
 */
#include "engine/animation/pose.h"

#include <limits>
#include <span>

#include "engine/animation/signals.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

/// Reads or writes one number among the fields that a type describes.
class FieldAccess final : public Archive {
 public:
  // Gives nothing when the path leads to no field, or to one that is neither a float nor an
  // integer; `BindProperty` relies on this to refuse a track.
  static std::optional<float> Get(Component& component, std::span<const std::string> path) {
    FieldAccess access(path, std::nullopt);
    component.Describe(access);
    return access._value;
  }

  static void Set(Component& component, std::span<const std::string> path, float value) {
    FieldAccess access(path, value);
    component.Describe(access);
  }

  void Value(ValueRef, const FieldOptions&) override {}

 private:
  // With a value to set this is a reading archive, since the field takes what the archive holds;
  // without one it is a writing archive, which collects what the field holds.
  FieldAccess(std::span<const std::string> path, std::optional<float> value)
      : Archive(Dialect::Clone, value ? ArchiveDirection::Read : ArchiveDirection::Write), _path(path), _value(value) {}

  void Visit(std::string_view name, ValueRef field, const FieldOptions&) override {
    // A path may leave out a leading underscore: `speed` also finds a field described as `_speed`.
    if (name != _path.front() && !(name.starts_with('_') && name.substr(1) == _path.front())) return;
    if (_path.size() > 1) {
      // Each level of the path gets its own archive with one part less. For a get that starts
      // empty, so a path that goes on below anything but a record yields nothing.
      FieldAccess inner(_path.subspan(1), IsReading() ? _value : std::nullopt);
      if (field.type->kind == ValueKind::Record) field.type->describe(field.address, inner);
      _value = inner._value;
    } else if (field.type->kind == ValueKind::Float) {
      if (IsReading()) field.As<float>() = *_value;
      _value = field.As<float>();
    } else if (field.type->kind == ValueKind::Integer) {
      if (IsReading()) field.SetInteger(RoundToInt(*_value));
      _value = static_cast<float>(field.GetInteger());
    }
  }

  std::span<const std::string> _path;
  std::optional<float> _value;
};

Ref<Component> FindComponent(const Transform& transform, const std::string& type) {
  for (const Ref<Component>& component : transform.GetComponents<Component>()) {
    if (component->TypeName() == type) return component;
  }
  return nullptr;
}

}  // namespace

// A slot that either side lacks counts as value 0 and weight 0, so it fades to or from rest. Value
// 4 at weight 1, blended by 0.25 towards nothing, becomes 3 at weight 0.75; over a rest of 2,
// `Shown` gives 3 + 2 * 0.25 = 3.5, a quarter of the way from 4 to 2.
void PoseValues::BlendTowards(const PoseValues& other, float amount) {
  slots.resize(std::max(slots.size(), other.slots.size()));
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot target = i < other.slots.size() ? other.slots[i] : Slot();
    slots[i] = {Lerp(slots[i].value, target.value, amount), Lerp(slots[i].weight, target.weight, amount)};
  }
}

void PoseValues::Overlay(const PoseValues& other, float amount) {
  slots.resize(std::max(slots.size(), other.slots.size()));
  for (size_t i = 0; i < other.slots.size(); ++i) {
    // The other's value is already weighted, so it takes only `amount`, while what lies below
    // gives way by weight times amount. With 10 below, 20 above, both at weight 1, and an amount
    // of 0.25, the slot gets 10 * 0.75 + 20 * 0.25 = 12.5.
    const float left = 1 - other.slots[i].weight * amount;
    slots[i] = {slots[i].value * left + other.slots[i].value * amount,
                slots[i].weight * left + other.slots[i].weight * amount};
  }
}

// The reference points into `_current`, so it serves this clip only until the next call with
// another one.
std::vector<Pose::TrackSlot>& Pose::TracksOf(const Shared<AnimationClip>& clip) {
  if (_current.clip == clip) return _current.slots;
  const auto known = std::ranges::find_if(_clipTracks, [&](const ClipTracks& each) { return each.clip == clip; });
  if (known != _clipTracks.end()) {
    // Trading places keeps the bindings of the clip used until now in the list.
    std::swap(*known, _current);
  } else {
    if (!_current.clip.IsEmpty()) _clipTracks.push_back(std::move(_current));
    _current = {clip, {}};
  }
  return _current.slots;
}

void Pose::Sample(const Shared<AnimationClip>& clip, float fraction, PoseValues& values) {
  values.slots.clear();
  if (!clip) return;
  // A track is bound once and the outcome is kept, even `kNoSlot`, so a binding that fails is
  // logged once for the clip and not at every step.
  std::vector<TrackSlot>& slots = TracksOf(clip);
  while (slots.size() < clip->tracks.size()) slots.push_back({Bind(clip->tracks[slots.size()])});

  // Sized after the binding, which may have added slots. Those that this clip does not drive stay
  // at weight 0.
  values.slots.resize(_slotCount);
  for (size_t i = 0; i < slots.size(); ++i) {
    auto& [slot, segment] = slots[i];
    if (slot != kNoSlot) values.slots[slot] = {clip->tracks[i].curve.Evaluate(fraction, segment), 1};
  }
}

void Pose::Show(const PoseValues& values) {
  for (Bone& bone : _bones) {
    // All three are resolved before the test below, since `Resolve` also records what is driven
    // now.
    const std::optional<Vector3> position = Resolve(values, bone, kPosition);
    const std::optional<Vector3> angles = Resolve(values, bone, kRotation);
    const std::optional<Vector3> scale = Resolve(values, bone, kScale);
    // A bone that shows what it showed is not written, and its object is not even looked at.
    if (!(position || angles || scale) || !bone.transform) continue;
    if (position) bone.transform->SetLocalPosition(bone.position + *position);
    if (angles) bone.transform->SetLocalRotation(bone.rotation * Quaternion::Euler(*angles));
    if (scale) bone.transform->SetLocalScale(Vector3::Scale(bone.scale, *scale));
  }
  // By index: activating an object runs its scripts, which may play a clip that binds more.
  for (size_t i = 0; i < _properties.size(); ++i) {
    Property& property = _properties[i];
    const std::optional<float> value = Resolve(values, property);
    if (!value || !property.transform) continue;
    if (property.field.empty()) {
      // Blending can leave a fraction between off and on; the object is active from 0.5 up.
      property.transform->GetSceneObject()->SetActive(*value >= 0.5f);
    } else if (property.component) {
      FieldAccess::Set(*property.component, property.field, *value);
    }
  }
}

namespace {

PoseValues::Slot SlotAt(const PoseValues& values, int slot) {
  // Values sampled before another clip added slots are shorter than the pose; slots past their end
  // count as undriven.
  return slot < std::ssize(values.slots) ? values.slots[slot] : PoseValues::Slot();
}

float Shown(PoseValues::Slot slot, float rest) { return slot.value + rest * (1 - slot.weight); }

}  // namespace

std::optional<Vector3> Pose::Resolve(const PoseValues& values, Bone& bone, int kind) {
  if (bone.firstSlot[kind] == kNoSlot) return std::nullopt;
  // Positions and turns rest at nothing added, scales at one.
  const float rest = kind == kScale ? 1 : 0;
  // An axis counts as changed when it is driven now or was at the last show. That one extra write
  // after a clip lets go is what returns it to rest.
  bool changed = false;
  Vector3 shown;
  for (int axis = 0; axis < kAxes; ++axis) {
    // Scale on the y axis, for example, is 2 * 3 + 1 = 7, which is bit 128.
    const int channel = kind * kAxes + axis;
    const PoseValues::Slot slot = SlotAt(values, bone.firstSlot[kind] + axis);
    const auto bit = static_cast<uint16_t>(1 << channel);
    // Has to read the old bit before the next line replaces it.
    changed |= (bone.driven & bit) || slot.weight > 0;
    bone.driven = static_cast<uint16_t>(slot.weight > 0 ? bone.driven | bit : bone.driven & ~bit);
    shown[axis] = Shown(slot, rest);
  }
  return changed ? std::optional(shown) : std::nullopt;
}

std::optional<float> Pose::Resolve(const PoseValues& values, Property& property) {
  const PoseValues::Slot slot = SlotAt(values, property.slot);
  const bool changed = property.driven || slot.weight > 0;
  property.driven = slot.weight > 0;
  return changed ? std::optional(Shown(slot, property.rest)) : std::nullopt;
}

Ref<Transform> Pose::Find(const std::string& name) const {
  if (!_root) return nullptr;
  return name.empty() || name == "self" ? _root : _root->FindDescendant(name);
}

void Pose::Send(const AnimationEvent& event) const {
  if (const Ref<Transform> receiver = Find(event.on))
    Signals::Send(*receiver->GetSceneObject(), event.call, event.with);
}

int Pose::Bind(const AnimationTrack& track) {
  const Ref<Transform> transform = Find(track.target);
  if (!transform) return kNoSlot;
  if (track.channel >= Channel::Active) return BindProperty(transform, track);
  const int channel = static_cast<int>(track.channel);
  Bone& bone = BindBone(transform);
  // Channel 7 gives kind 7 / 3 = 2, the scale, and axis 7 % 3 = 1. The first track of a kind
  // reserves all three axes, so a later track on another axis finds its slot there.
  int16_t& first = bone.firstSlot[channel / kAxes];
  if (first == kNoSlot) {
    // `firstSlot` has 16 bits, so a bone's slots must stay within 32767. Property slots count
    // towards that too.
    if (_slotCount + kAxes > std::numeric_limits<int16_t>::max()) {
      LogError("{} has more animated bones than a pose can hold", _root ? _root->Path() : std::string());
      return kNoSlot;
    }
    first = static_cast<int16_t>(AddSlots(kAxes));
  }
  return first + channel % kAxes;
}

// The reference lasts only until `_bones` grows. The local values read on the first binding become
// the rest pose that `Show` builds on.
Pose::Bone& Pose::BindBone(const Ref<Transform>& transform) {
  if (const auto known = std::ranges::find(_bones, transform, &Bone::transform); known != _bones.end()) return *known;

  return _bones.emplace_back(transform, transform->LocalPosition(), transform->LocalRotation(),
                             transform->LocalScale());
}

int Pose::BindProperty(const Ref<Transform>& transform, const AnimationTrack& track) {
  const bool isField = track.channel == Channel::Field;
  const Ref<Component> component = isField ? FindComponent(*transform, track.component) : nullptr;
  // Clips that animate the same number must share its slot, or their values could not be blended.
  for (const Property& known : _properties) {
    if (known.transform == transform && known.component == component && known.field == track.field) return known.slot;
  }

  std::optional<float> rest = transform->GetSceneObject()->ActiveSelf() ? 1 : 0;
  if (isField) rest = component ? FieldAccess::Get(*component, track.field) : std::nullopt;
  if (!rest) {
    LogError("A clip animates {}.{}, which is not a number on {}", track.component, fmt::join(track.field, "."),
             transform->Path());
    return kNoSlot;
  }
  return _properties.emplace_back(transform, component, track.field, AddSlots(1), *rest).slot;
}

// Slots are never given back or renumbered, so earlier bindings and sampled values keep their
// meaning.
int Pose::AddSlots(int count) {
  const int first = _slotCount;
  _slotCount += count;
  return first;
}

}  // namespace engine
