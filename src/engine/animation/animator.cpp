#include "engine/animation/animator.h"

#include <bit>

#include "engine/animation/pose.h"
#include "engine/animation/running_list.h"
#include "engine/app/frame.h"
#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/base/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

/// A culling animator looks whether it is in sight only every so many frames, and whenever a layer enters a state:
/// looking reads its meshes and works out where they stand, which would cost most of what it saves.
constexpr int kFramesBetweenLooks = 8;
/// So much is added round a culling animator's meshes that one which comes into view in the frames between its looks,
/// or as the camera moves after the animators, never shows a pose of the past.
constexpr float kCullingMargin = 3;

PerApp<RunningList<Animator>> animators;
/// Poses made so far, so that the culling animators take their looks in turns rather than all in one frame.
PerApp<int> posesMade;
/// Where the layers are mixed, and where each is sampled before it is mixed in, kept so that no frame allocates and
/// the poses of a crowd are made in lines already at hand.
PerApp<PoseValues> mixedPose;
PerApp<PoseValues> sampledPose;

void AdvanceAnimators() {
  const Ref<Camera> camera = Camera::Main();
  const std::optional<Frustum> view =
      camera ? std::optional(Frustum::Of(camera->ProjectionMatrix() * camera->ViewMatrix())) : std::nullopt;
  animators->ForEach([&view](Animator& animator) {
    animator.Advance(animator.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime(), view);
  });
}

TORVANE_FRAME_STEP(FramePhase::Animation, 0, AdvanceAnimators);

bool Holds(const AnimatorTransition::Condition& condition, float value) {
  switch (condition.test) {
    case AnimatorTransition::Test::Equal:
      return value == condition.value;
    case AnimatorTransition::Test::NotEqual:
      return value != condition.value;
    case AnimatorTransition::Test::Greater:
      return value > condition.value;
    case AnimatorTransition::Test::Less:
      return value < condition.value;
  }
  return false;
}

/// The triggers that the transitions of one pass used, reset only once every layer has seen them. A monster sets its
/// move's trigger on every step, so they are kept without allocating: a bit each for the first 64 parameters.
class UsedTriggers {
 public:
  void Add(const AnimatorController& controller, const AnimatorTransition& transition) {
    for (const AnimatorTransition::Condition& condition : transition.conditions) {
      if (controller.parameters[condition.parameter].type != AnimatorParameterType::Trigger) continue;
      if (condition.parameter < kBits) {
        _bits |= uint64_t{1} << condition.parameter;
      } else {
        _beyond.push_back(condition.parameter);
      }
    }
  }

  /// Also takes them out of the triggers that may be set.
  void Reset(std::vector<float>& values, uint32_t& set) {
    set &= ~static_cast<uint32_t>(_bits);
    for (; _bits != 0; _bits &= _bits - 1) values[std::countr_zero(_bits)] = 0;
    for (const int trigger : _beyond) values[trigger] = 0;
  }

 private:
  static constexpr int kBits = 64;
  uint64_t _bits = 0;
  std::vector<int> _beyond;
};

}  // namespace

TORVANE_TYPE(Animator);

struct Animator::Stills {
  /// A fade starts from a still of what the layer showed, so that it can be interrupted at any moment.
  PoseValues fadeStart;
  PoseValues held;
};

AnimatorId::AnimatorId(std::string_view name) {
  // FNV-1a, of 32 bits.
  constexpr uint32_t kOffsetBasis = 2166136261u;
  constexpr uint32_t kPrime = 16777619u;
  uint32_t fnv = kOffsetBasis;
  for (const unsigned char letter : name) fnv = (fnv ^ letter) * kPrime;
  hash = static_cast<int>(fnv);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Archive& archive) {
  Component::Describe(archive);
  const Ref<AnimatorController> before = _controller;
  TORVANE_FIELDS(archive, _controller, speed, unscaledTime, keepStateOnDisable, cullingMode);
  if (_controller != before) Reset();
}

void Animator::SetController(Shared<AnimatorController> controller) {
  _controller = std::move(controller);
  _overrides.clear();
  Rebind();
}

void Animator::Rebind() {
  if (const auto pose = std::exchange(_pose, nullptr)) pose->Show({});
  Reset();
}

std::span<const AnimatorParameter> Animator::Parameters() const {
  return _controller ? _controller->parameters : std::span<const AnimatorParameter>();
}

std::optional<int> Animator::IndexOf(AnimatorId id) const {
  const auto parameters = Parameters();
  const auto found = std::ranges::find(parameters, id.hash, &AnimatorParameter::nameHash);
  return found == parameters.end() ? std::nullopt : std::optional<int>(found - parameters.begin());
}

void Animator::ResetAllTriggers() {
  for (; _setTriggers != 0; _setTriggers &= _setTriggers - 1) _values[std::countr_zero(_setTriggers)] = 0;
  for (size_t i = kMaskedTriggers; i < _values.size(); ++i) {
    if (_controller->parameters[i].type == AnimatorParameterType::Trigger) _values[i] = 0;
  }
}

void Animator::SetFloat(AnimatorId id, float value) {
  const auto index = IndexOf(id);
  if (!index) return;
  _values[*index] = std::isfinite(value) ? value : 0;
  NoteSetTrigger(*index);
}

void Animator::NoteSetTrigger(int index) {
  if (index < kMaskedTriggers && _values[index] != 0 &&
      _controller->parameters[index].type == AnimatorParameterType::Trigger)
    _setTriggers |= uint32_t{1} << index;
}

void Animator::SetFloat(AnimatorId id, float value, float dampTime, float deltaTime) {
  SetFloat(id, dampTime > 0 ? Lerp(GetFloat(id), value, 1 - std::exp(-deltaTime / dampTime)) : value);
}

float Animator::GetFloat(AnimatorId id) const {
  const auto index = IndexOf(id);
  return index ? _values[*index] : 0;
}

int Animator::LayerCount() const { return static_cast<int>(_layers.size()); }

int Animator::GetLayerIndex(std::string_view name) const {
  for (int layer = 0; layer < LayerCount(); ++layer) {
    if (_controller->layers[layer].name == name) return layer;
  }
  return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (HasLayer(layer)) _layers[layer].weight = Clamp01(weight);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (!HasLayer(layer)) return {};
  const Layer& playing = _layers[layer];
  const AnimatorState& state = _controller->layers[layer].states[playing.state];
  const float length = playing.clip && state.speed > 0 ? playing.clip->length / state.speed : 0;
  return {state.name, StringToHash(state.name), static_cast<float>(playing.time), length};
}

void Animator::Play(AnimatorId state, int layer, float normalizedTime) {
  if (EnterByName(layer, state, 0) && std::isfinite(normalizedTime))
    _layers[layer].time = std::max(normalizedTime, 0.f);
}

void Animator::CrossFade(AnimatorId state, float seconds, int layer) { EnterByName(layer, state, seconds); }

bool Animator::EnterByName(int layer, AnimatorId state, float fade) {
  if (!HasLayer(layer)) return false;
  const std::vector<AnimatorState>& states = _controller->layers[layer].states;
  const auto found =
      std::ranges::find(states, state.hash, [](const AnimatorState& each) { return StringToHash(each.name); });
  if (found == states.end()) return false;
  Enter(layer, static_cast<int>(found - states.begin()), fade);
  _layers[layer].justPlayed = true;
  return true;
}

Shared<AnimationClip> Animator::GetClip(const std::string& name) const {
  if (const auto* replacement = _overrides.Find(name); replacement && *replacement) return *replacement;
  const auto* own = _controller ? _controller->clips.Find(name) : nullptr;
  return own ? *own : nullptr;
}

void Animator::OverrideClip(const std::string& name, Shared<AnimationClip> clip) {
  _overrides.insert_or_assign(name, std::move(clip));
  for (int layer = 0; layer < LayerCount(); ++layer) {
    Shared<AnimationClip> now = GetClip(_controller->layers[layer].states[_layers[layer].state].clip);
    if (now == _layers[layer].clip) continue;
    HoldShown(_layers[layer]);
    _layers[layer].clip = std::move(now);
  }
}

void Animator::Advance(float deltaTime, const std::optional<Frustum>& view) {
  if (!_controller) return;
  if (!_pose) {
    _pose = std::make_shared<Pose>(GetTransform());
    _meshes = GetComponentsInChildren<SkinnedMeshRenderer>(true);
    _framesToLook = (*posesMade)++ % kFramesBetweenLooks;
  }
  TakeTransitions();
  std::vector<AnimationEvent> events;
  for (int layer = 0; layer < LayerCount(); ++layer) AdvanceLayer(layer, deltaTime * std::max(speed, 0.f), events);
  // Nothing so far runs a script. Showing the pose and sending events do, and may replace the controller and the pose,
  // so the events go through the pose that they came from, held only when there are some: holding it writes its count,
  // a line of its own for each of a crowd's animators that is out of sight and shows nothing.
  const std::shared_ptr<Pose> pose = events.empty() ? nullptr : _pose;
  if (Poses(view)) ShowPose();
  for (const AnimationEvent& event : events) pose->Send(event);
}

bool Animator::Poses(const std::optional<Frustum>& view) {
  if (cullingMode == AnimatorCullingMode::AlwaysAnimate || !view || _meshes.empty()) return true;
  if (_framesToLook-- > 0) return _poses;
  _framesToLook = kFramesBetweenLooks - 1;
  const bool seen = std::ranges::any_of(_meshes, [&view](const Ref<SkinnedMeshRenderer>& mesh) {
    if (!mesh) return true;
    Bounds reach = mesh->PosedBounds();
    reach.Expand(kCullingMargin);
    return view->Sees(reach);
  });
  // Switching objects and setting numbers may matter off the screen too. Seen again, the layers are sampled afresh,
  // and a fade that began unseen from where the clip that it leaves had got to.
  _poses = seen || std::ranges::any_of(_layers,
                                       [](const Layer& layer) { return layer.clip && layer.clip->DrivesProperties(); });
  return _poses;
}

void Animator::OnEnable() {
  animators->Add(this);
  if (std::exchange(_watchesDeactivation, true)) return;
  StartCoroutine(ResetWhenDeactivated());
  // Fresh from a pool, it would otherwise be seen for a frame as it was put away.
  if (_pose) ShowPose();
}

void Animator::OnDisable() { animators->Remove(this); }

// A component that is already disabled gets no call when its object is deactivated, but its routines are stopped.
Task<> Animator::ResetWhenDeactivated() {
  const ScopeGuard reset([this] {
    _watchesDeactivation = false;
    if (!keepStateOnDisable) Reset();
  });
  const TaskCompletionSource<> never;
  co_await never.GetTask();
}

void Animator::Reset() {
  _values.clear();
  _setTriggers = 0;
  _layers = {};
  _stills.clear();
  if (!_controller) return;
  for (const AnimatorParameter& parameter : _controller->parameters) {
    _values.push_back(parameter.defaultValue);
    NoteSetTrigger(static_cast<int>(_values.size()) - 1);
  }
  for (const AnimatorLayer& layer : _controller->layers) {
    _layers.push_back({.weight = layer.weight});
    _stills.emplace_back();
    Enter(LayerCount() - 1, 0, 0);
  }
}

void Animator::Enter(int layer, int state, float fade) {
  _framesToLook = 0;
  Layer& playing = _layers[layer];
  // Unseen, the layer still holds what it showed when it went out of sight: a fade starts from where its clip has got.
  if (fade > 0 && !_poses && _pose) {
    SampleLayer(playing, StillsOf(playing).held);
    playing.shown = Layer::Shown::Held;
  } else {
    HoldShown(playing);
  }
  playing.state = state;
  playing.clip = GetClip(_controller->layers[layer].states[state].clip);
  playing.time = 0;
  playing.justEntered = true;
  playing.fadeLength = playing.fadeLeft = fade;
  if (fade <= 0) return;
  Stills& stills = StillsOf(playing);
  if (playing.shown == Layer::Shown::Held) {
    stills.fadeStart = stills.held;
  } else {
    stills.fadeStart.slots.clear();
  }
}

Animator::Stills& Animator::StillsOf(const Layer& layer) { return _stills[&layer - _layers.begin()]; }

void Animator::HoldShown(Layer& layer) {
  if (layer.shown != Layer::Shown::AsSampled || !_pose) return;
  SampleLayer(layer, StillsOf(layer).held);
  layer.shown = Layer::Shown::Held;
}

bool Animator::Allows(const Layer& playing, const AnimatorWayOut& way, const AnimatorTransition& transition) const {
  if (playing.clip && playing.time < way.notBefore) return false;
  return std::ranges::all_of(transition.conditions,
                             [this](const auto& condition) { return Holds(condition, _values[condition.parameter]); });
}

void Animator::TakeTransitions() {
  UsedTriggers used;
  for (int layer = 0; layer < LayerCount(); ++layer) {
    Layer& playing = _layers[layer];
    if (std::exchange(playing.justPlayed, false)) continue;
    const AnimatorLayer& states = _controller->layers[layer];
    for (const AnimatorWayOut& way : states.waysOut[playing.state]) {
      if (way.trigger && _values[*way.trigger] == 0) continue;
      const AnimatorTransition& transition = states.transitions[way.transition];
      if (!Allows(playing, way, transition)) continue;
      used.Add(*_controller, transition);
      if (transition.to == playing.state && !transition.restart) continue;
      Enter(layer, transition.to, transition.fade);
      break;
    }
  }
  used.Reset(_values, _setTriggers);
}

void Animator::AdvanceLayer(int layer, float deltaTime, std::vector<AnimationEvent>& events) {
  Layer& playing = _layers[layer];
  playing.fadeLeft = std::max(playing.fadeLeft - deltaTime, 0.f);
  if (!playing.clip || deltaTime <= 0) return;

  const AnimationClip& clip = *playing.clip;
  const AnimatorState& state = _controller->layers[layer].states[playing.state];
  const float stateSpeed =
      std::max(state.speed * (state.speedParameter ? _values[*state.speedParameter] : 1), state.minSpeed);
  const double before = playing.time;
  playing.time += deltaTime * stateSpeed / clip.length;
  const bool includesStart = std::exchange(playing.justEntered, false);
  if (playing.weight <= 0) return;

  for (const AnimationEvent& event : clip.events) {
    // Its latest moment; an event fires once in a frame, however many laps that took.
    const double first = event.time / clip.length;
    const double moment = clip.loop ? first + std::floor(playing.time - first) : first;
    if (moment >= first && moment <= playing.time && (moment > before || (includesStart && moment == before)))
      events.push_back(event);
  }
}

void Animator::ShowPose() {
  PoseValues mixed = std::move(*mixedPose);
  PoseValues sampled = std::move(*sampledPose);
  mixed.slots.clear();
  for (Layer& layer : _layers) {
    SampleLayer(layer, sampled);
    layer.shown = Layer::Shown::AsSampled;
    mixed.Overlay(sampled, layer.weight);
  }
  std::shared_ptr(_pose)->Show(mixed);
  *mixedPose = std::move(mixed);
  *sampledPose = std::move(sampled);
}

void Animator::SampleLayer(const Layer& layer, PoseValues& values) {
  const double fraction =
      layer.clip && layer.clip->loop ? layer.time - std::floor(layer.time) : std::min(layer.time, 1.0);
  _pose->Sample(layer.clip, static_cast<float>(fraction), values);
  if (layer.fadeLeft > 0) values.BlendTowards(StillsOf(layer).fadeStart, layer.fadeLeft / layer.fadeLength);
}

}  // namespace engine
