#pragma once

#include <memory>
#include <span>

#include "engine/animation/animator_controller.h"
#include "engine/base/inline_list.h"
#include "engine/base/maths/frustum.h"
#include "engine/scene/component.h"
#include "engine/serial/enum_names.h"

namespace engine {

class Pose;
struct PoseValues;
class SkinnedMeshRenderer;

/// Whether an animator poses its bones while the main camera cannot see them. Culled, its clips still play and send
/// their events, and a clip that switches objects or sets fields is shown all the same.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };
TORVANE_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms);

/// Names a parameter or a state, by its text or by the `Animator::StringToHash` of it.
struct AnimatorId {
  AnimatorId(int hash) : hash(hash) {}
  AnimatorId(std::string_view name);
  AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}
  AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}

  int hash;
};

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  /// How many times the clip has played.
  float normalizedTime = 0;
  /// Seconds, at the state's own speed.
  float length = 0;

  bool IsName(std::string_view other) const { return name == other; }
};

/// Plays a controller on the objects below it. Disabling it freezes the pose; deactivating its object starts it afresh.
/// A parameter or layer that the controller lacks is ignored, and reads as zero.
class Animator : public Component {
 public:
  static int StringToHash(std::string_view name) { return AnimatorId(name).hash; }

  Animator();
  ~Animator() override;
  void Describe(Archive& archive) override;

  const Shared<AnimatorController>& Controller() const { return _controller; }
  /// Starts afresh, without the clip overrides.
  void SetController(Shared<AnimatorController> controller);
  /// Back to the rest pose, the first states and the default values, and looks for its bones again.
  void Rebind();

  std::span<const AnimatorParameter> Parameters() const;
  /// It stays set until a transition uses it. One that leads to the state already playing restarts nothing.
  void SetTrigger(AnimatorId id) { SetFloat(id, 1); }
  void ResetTrigger(AnimatorId id) { SetFloat(id, 0); }
  void ResetAllTriggers();
  void SetBool(AnimatorId id, bool value) { SetFloat(id, value ? 1 : 0); }
  void SetInteger(AnimatorId id, int value) { SetFloat(id, static_cast<float>(value)); }
  void SetFloat(AnimatorId id, float value);
  /// Moves part of the way, so that calling it every step follows the value smoothly.
  void SetFloat(AnimatorId id, float value, float dampTime, float deltaTime);
  bool GetBool(AnimatorId id) const { return GetFloat(id) != 0; }
  int GetInteger(AnimatorId id) const { return ToInt(GetFloat(id)); }
  float GetFloat(AnimatorId id) const;

  int LayerCount() const;
  /// -1 for an unknown name.
  int GetLayerIndex(std::string_view name) const;
  void SetLayerWeight(int layer, float weight);
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;

  void Play(AnimatorId state, int layer = 0, float normalizedTime = 0);
  void CrossFade(AnimatorId state, float seconds, int layer = 0);

  /// The clip that plays under one of the controller's clip names.
  Shared<AnimationClip> GetClip(const std::string& name) const;
  /// For this animator only. An empty handle brings the controller's own clip back.
  void OverrideClip(const std::string& name, Shared<AnimationClip> clip);

  /// Takes transitions, moves time on and poses the objects. The frame calls it with what the main camera sees, which
  /// a culling animator's skinned meshes must be in for it to pose their bones; 0 shows a `Play` at once.
  void Advance(float deltaTime, const std::optional<Frustum>& view = std::nullopt);

  float speed = 1;
  bool unscaledTime = false;
  bool keepStateOnDisable = false;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// What a frame reads of a layer: the state that it plays and how far it has got.
  struct Layer {
    float weight = 1;
    int state = 0;
    Shared<AnimationClip> clip;
    /// In lengths of the clip.
    double time = 0;
    /// Until time has first moved, events at the very start are still to come.
    bool justEntered = true;
    /// A state that was asked for by name is shown once, whatever the parameters say.
    bool justPlayed = false;
    /// What the layer showed last. Each frame's pose is sampled afresh, so it is kept only once the layer has changed
    /// since: until then a new sample gives the same. Beside the flags, in room that they leave.
    enum class Shown : uint8_t { Nothing, AsSampled, Held } shown = Shown::Nothing;
    float fadeLength = 0;
    float fadeLeft = 0;
  };
  /// What a layer showed, kept only as it enters a state or has its clip overridden: a frame reads them only while a
  /// fade lasts.
  struct Stills;

  /// The triggers that `_setTriggers` keeps; any beyond are looked for one by one.
  static constexpr int kMaskedTriggers = 32;

  std::optional<int> IndexOf(AnimatorId id) const;
  /// Marks the parameter as a trigger that may be set, if it is one and is set.
  void NoteSetTrigger(int index);
  bool HasLayer(int layer) const { return layer >= 0 && layer < LayerCount(); }
  Task<> ResetWhenDeactivated();
  void Reset();
  /// Whether its bones are to be posed in this frame.
  bool Poses(const std::optional<Frustum>& view);
  void ShowPose();
  /// What the layer's clip, and any fade into it, make of the bones now.
  void SampleLayer(const Layer& layer, PoseValues& values);
  Stills& StillsOf(const Layer& layer);
  /// Keeps what the layer showed, before the layer changes.
  void HoldShown(Layer& layer);
  void Enter(int layer, int state, float fade);
  bool EnterByName(int layer, AnimatorId state, float fade);
  /// Whether a transition that leads from the layer's state may be taken now.
  bool Allows(const Layer& playing, const AnimatorWayOut& way, const AnimatorTransition& transition) const;
  void TakeTransitions();
  void AdvanceLayer(int layer, float deltaTime, std::vector<AnimationEvent>& events);

  // What a monster's step reads as it sets its triggers, the controller and the values, and then what the frame reads,
  // the layers inside: a crowd's animators have one or two, which in a block of their own would be a line or two more
  // for each to read.
  Shared<AnimatorController> _controller;
  std::vector<float> _values;
  /// Of the first 32 parameters, the triggers that may be set: a monster's every state resets them all as it sets its
  /// own, and most of the time none is set.
  uint32_t _setTriggers = 0;
  /// What the last look found, and the frames until the next.
  bool _poses = true;
  int _framesToLook = 0;
  std::shared_ptr<Pose> _pose;
  /// The skinned meshes below it as its pose was made: the camera's test for culling.
  std::vector<Ref<SkinnedMeshRenderer>> _meshes;
  InlineList<Layer, 2> _layers;
  bool _watchesDeactivation = false;
  /// Beside `_layers`, one for each.
  std::vector<Stills> _stills;
  OrderedMap<std::string, Shared<AnimationClip>> _overrides;
};

}  // namespace engine
