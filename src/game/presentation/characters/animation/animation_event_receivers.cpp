/*
 * Gives animation clips two components to act through: one switches groups of objects, animator
 * layers and sounds, the other fades a model by swapping its materials' shader. The first records
 * its objects' states in `Awake` and puts them back at the end of the frame in which it is
 * disabled or the level switches. The second relies on `SaveDefaultShaders` having run before a
 * fade, because the end of a fade in restores what that call stored.
 */
#include "engine/animation/animator.h"
#include "engine/animation/signals.h"
#include "engine/async/waits.h"
#include "engine/base/find_by.h"
#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "game/config/pools/pool_interfaces.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/presentation/characters/rendering/renderer_materials.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

/// Objects that animation events switch by one name.
struct GameObjectNamePair {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, name, GameObjects); }

  std::string name;
  std::vector<Ref<SceneObject>> GameObjects;
};

/// Lets clips switch objects and layers and play sounds, and puts the objects back for the next use.
class OnAnimationEventActivity : public Component, public IReleasePool {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _objects);
  }

  void DisableObjectsOnSelf(const std::string& name) { SetActiveInPair(name, false); }
  void EnableObjectsOnSelf(const std::string& name) { SetActiveInPair(name, true); }
  void DisableAnimatorLayer(const std::string& layer) { SetLayerWeight(layer, 0); }
  void EnableAnimatorLayer(const std::string& layer) { SetLayerWeight(layer, 1); }

  void SetActiveInPair(const std::string& name, bool isActive) {
    const GameObjectNamePair* pair = FindBy(_objects, &GameObjectNamePair::name, name);
    // A name without a group is ignored, so a clip may name one that this model does not have.
    if (!pair) return;
    Helpers::SetActive(pair->GameObjects, isActive);
  }

  void DisableAnimatorOnSelf() {
    if (_animator) _animator->SetEnabled(false);
  }

  void PlaySound(const std::string& soundName) {
    if (_soundManager) _soundManager->OneShotSound(soundName);
  }

  // Puts back the active flag and parent alone; layer weights and the animator's enabled state
  // stay as the clips left them.
  Task<> ResetObjectsToDefaultState() {
    // Moves the changes out of the caller, which may be `OnDisable` in the middle of a
    // deactivation, to the end of the frame.
    co_await WaitForEndOfFrame();
    for (const auto& [object, activeSelf, parent] : _defaultStates) {
      // `Awake` records no null objects, so this skips those destroyed since.
      if (!object) continue;
      // A clip or other code may have moved the object elsewhere, so the parent is restored along
      // with the flag.
      object->GetTransform()->SetParent(parent);
      object->SetActive(activeSelf);
    }
  }

  // Returns before the reset is done: the objects still have their changed state until the frame
  // ends.
  void DespawnAllOnSwitchLevel() override { ResetObjectsToDefaultState().Forget(); }
  void ReleaseAllPoolsOnExitGame() override {}

 private:
  // One object as `Awake` found it, before clips switched it.
  struct DefaultViewState {
    Ref<SceneObject> Go;
    bool ActiveSelf = false;
    Ref<Transform> Parent;
  };

  void Awake() override {
    _animator = GetComponent<Animator>();
    for (const GameObjectNamePair& pair : _objects) {
      for (const Ref<SceneObject>& object : pair.GameObjects) {
        // Takes the object's own flag rather than its state in the hierarchy, so an inactive
        // parent is not recorded as the object being off.
        if (object) _defaultStates.push_back({object, object->ActiveSelf(), object->GetTransform()->Parent()});
      }
    }
  }

  void OnDisable() override { ResetObjectsToDefaultState().Forget(); }

  void OnDestroy() override {
    // An object that hangs under another parent by now would not go down with this one, so each is
    // destroyed by name of its record.
    for (const DefaultViewState& state : _defaultStates) Destroy(state.Go);
  }

  void SetLayerWeight(const std::string& layer, float weight) {
    if (_animator) _animator->SetLayerWeight(_animator->GetLayerIndex(layer), weight);
  }

  std::vector<GameObjectNamePair> _objects;
  Ref<Animator> _animator;
  std::vector<DefaultViewState> _defaultStates;
  InjectOptional<ISoundManager> _soundManager;
};
TORVANE_TYPE(OnAnimationEventActivity);
TORVANE_SIGNAL(OnAnimationEventActivity, DisableObjectsOnSelf);
TORVANE_SIGNAL(OnAnimationEventActivity, EnableObjectsOnSelf);
TORVANE_SIGNAL(OnAnimationEventActivity, DisableAnimatorOnSelf);
TORVANE_SIGNAL(OnAnimationEventActivity, DisableAnimatorLayer);
TORVANE_SIGNAL(OnAnimationEventActivity, EnableAnimatorLayer);
TORVANE_SIGNAL(OnAnimationEventActivity, PlaySound);

/// Lets clips fade a model out and in, with a see-through shader for the while.
class OnAnimationFader : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _fadeOutShader, _mrsToFadeOut, _mainGO, _fadeOutTime, _propertyName);
  }

  // Call it while the materials still wear their own shaders. A call during a fade would store the
  // fade shader over the right one, since a repeated save replaces the entry.
  void SaveDefaultShaders() {
    for (const auto& material : MaterialsOf(_mrsToFadeOut))
      _defaultShaders.insert_or_assign(material, material->shader);
  }

  void SetDefaultShaders() {
    for (const auto& [material, shader] : _defaultShaders) material->shader = shader;
  }

  void ActivateFadeOut() {
    // The model is hidden only once the fade ends, and its materials keep the fade shader until a
    // fade in completes. Without a fade shader nothing happens, and the model stays visible.
    if (_fadeOutShader) Fade(1, 0).OnComplete({this, [this] { _mainGO->SetActive(false); }});
  }

  void ActivateFadeIn() {
    if (!_fadeOutShader) return;
    // Undoes the hiding at the end of a fade out, so that the model can be drawn while its alpha
    // rises.
    _mainGO->SetActive(true);
    Fade(0, 1).OnComplete({this, &OnAnimationFader::SetDefaultShaders});
  }

  void ApplyShaderToMehRenders(const Shared<Shader>& shader) {
    for (const auto& material : MaterialsOf(_mrsToFadeOut)) material->shader = shader;
  }

  void ApplyFade(float value) {
    for (const Ref<Renderer>& renderer : _mrsToFadeOut) {
      MaterialPropertyBlock block;
      // Only the alpha changes: a main colour of (1, 0.5, 0, 1) at 0.25 becomes (1, 0.5, 0, 0.25).
      // The result goes into a property block, so the material keeps its colour for the next step
      // to read.
      block.SetColor(_propertyName, renderer->GetMaterial()->MainColor().WithAlpha(value));
      renderer->SetPropertyBlock(std::move(block));
    }
  }

 private:
  Tween Fade(float from, float to) {
    // The shader goes on before the first step, because the alpha shows only with one that blends.
    ApplyShaderToMehRenders(_fadeOutShader);
    return Tweens::Value(this, from, to, _fadeOutTime, [this](float value) { ApplyFade(value); });
  }

  Shared<Shader> _fadeOutShader;
  std::vector<Ref<Renderer>> _mrsToFadeOut;
  Ref<SceneObject> _mainGO;
  float _fadeOutTime = 0.5f;
  // Must name the colour property that the fade shader reads, or the alpha has no effect.
  std::string _propertyName = "_Color";
  // Keyed by material, so one that several renderers share has a single entry.
  OrderedMap<Shared<Material>, Shared<Shader>> _defaultShaders;
};
TORVANE_TYPE(OnAnimationFader);
TORVANE_SIGNAL(OnAnimationFader, SaveDefaultShaders);
TORVANE_SIGNAL(OnAnimationFader, ActivateFadeOut);
TORVANE_SIGNAL(OnAnimationFader, ActivateFadeIn);

}  // namespace torvane
