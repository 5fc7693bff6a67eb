#include "engine/animation/pose.h"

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
  FieldAccess(std::span<const std::string> path, std::optional<float> value)
      : Archive(Dialect::Clone, value.has_value()), _path(path), _value(value) {}

  void Visit(std::string_view name, ValueRef field, const FieldOptions&) override {
    if (name != _path.front() && !(name.starts_with('_') && name.substr(1) == _path.front())) return;
    if (_path.size() > 1) {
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
    const float left = 1 - other.slots[i].weight * amount;
    slots[i] = {slots[i].value * left + other.slots[i].value * amount,
                slots[i].weight * left + other.slots[i].weight * amount};
  }
}

void Pose::Sample(const Shared<AnimationClip>& clip, float fraction, PoseValues& values) {
  values.slots.clear();
  if (!clip) return;
  const auto [entry, isNew] = _slotsOfTracks.try_emplace(clip);
  std::vector<TrackSlot>& slots = entry->second;
  while (slots.size() < clip->tracks.size()) slots.push_back({Bind(clip->tracks[slots.size()])});

  values.slots.resize(_slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    auto& [slot, segment] = slots[i];
    if (slot != kNoSlot) values.slots[slot] = {clip->tracks[i].curve.Evaluate(fraction, segment), 1};
  }
}

void Pose::Show(const PoseValues& values) {
  for (const Bone& bone : _bones) {
    if (!bone.transform) continue;
    const int position = bone.firstSlot, rotation = position + 3, scale = rotation + 3;
    const auto [moves, turns, scales] = bone.bound;
    if (moves && Resolve(values, position, 3)) bone.transform->SetLocalPosition(bone.position + ShownAt(position));
    if (turns && Resolve(values, rotation, 3))
      bone.transform->SetLocalRotation(bone.rotation * Quaternion::Euler(ShownAt(rotation)));
    if (scales && Resolve(values, scale, 3)) bone.transform->SetLocalScale(Vector3::Scale(bone.scale, ShownAt(scale)));
  }
  // By index: activating an object runs its scripts, which may play a clip that binds more.
  for (size_t i = 0; i < _properties.size(); ++i) {
    const Property& property = _properties[i];
    if (!property.transform || !Resolve(values, property.slot, 1)) continue;
    const float value = _slots[property.slot].shown;
    if (property.field.empty()) {
      property.transform->GetSceneObject()->SetActive(value >= 0.5f);
    } else if (property.component) {
      FieldAccess::Set(*property.component, property.field, value);
    }
  }
}

bool Pose::Resolve(const PoseValues& values, int first, int count) {
  bool changed = false;
  for (int i = first; i < first + count; ++i) {
    const PoseValues::Slot slot = i < std::ssize(values.slots) ? values.slots[i] : PoseValues::Slot();
    SlotState& state = _slots[i];
    changed |= state.driven || slot.weight > 0;
    state.driven = slot.weight > 0;
    state.shown = slot.value + state.rest * (1 - slot.weight);
  }
  return changed;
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
  bone.bound[channel / 3] = true;
  return bone.firstSlot + channel;
}

Pose::Bone& Pose::BindBone(const Ref<Transform>& transform) {
  if (const auto known = std::ranges::find(_bones, transform, &Bone::transform); known != _bones.end()) return *known;

  _bones.push_back({transform, static_cast<int>(_slots.size()), transform->LocalPosition(), transform->LocalRotation(),
                    transform->LocalScale()});
  for (int channel = 0; channel < static_cast<int>(Channel::Active); ++channel) {
    AddSlot(channel >= static_cast<int>(Channel::ScaleX) ? 1 : 0);
  }
  return _bones.back();
}

int Pose::BindProperty(const Ref<Transform>& transform, const AnimationTrack& track) {
  const bool isField = track.channel == Channel::Field;
  const Ref<Component> component = isField ? FindComponent(*transform, track.component) : nullptr;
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
  return _properties.emplace_back(transform, component, track.field, AddSlot(*rest)).slot;
}

int Pose::AddSlot(float rest) {
  _slots.push_back({rest, rest});
  return static_cast<int>(_slots.size()) - 1;
}

}  // namespace engine
