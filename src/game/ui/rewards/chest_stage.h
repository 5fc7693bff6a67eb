#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/base/ordered_map.h"
#include "engine/inject/scene_context.h"
#include "game/prelude.h"
#include "game/presentation/environment/light_presets.h"

namespace engine {
class Animator;
class Light;
}  // namespace engine

namespace torvane {

class SwapRenderTextureCamera;

/// Plays a chest model's animations. A new chest is still.
class ChestController : public Component {
 public:
  static constexpr float HidingDuration = 0.5f;

  void Describe(Archive& archive) override;
  void ViewClosed();
  void Open();
  void Shake();
  Task<> Hide();
  /// Seconds; 0 unless the chest is opening.
  float OpeningDuration() const { return GetDurationAnimation("Open"); }
  /// The length of the state when one of the animator's layers is in it now, else 0.
  float GetDurationAnimation(std::string_view animationName) const;

  torvane::LightPreset LightPreset;

 private:
  void Awake() override;
  void SetPlaying(bool playing);

  Ref<SceneObject> _vfx;
  Ref<Animator> _animator;
};

/// The stage on which chests are opened, and filmed for the chest screen. It keeps every model that it has shown.
class ChestsViewController : public Component {
 public:
  enum class ChestState { Closed, Opened };

  void Describe(Archive& archive) override;
  /// An open chest shakes now and then, until `CloseActiveChest`.
  void ShowChest(const std::string& chestName, bool isOpen);
  void CloseActiveChest();
  void ShakeChest();
  /// Plays the chest's going, then closes it. Showing or closing a chest meanwhile stops that.
  Task<> HideChest();

  const Ref<SwapRenderTextureCamera>& ChestRT() const { return _chestRenderCamera; }
  ChestState CurrentChestState() const { return _state; }

 private:
  void Awake() override;
  void Start() override;
  Ref<ChestController> LoadChest(const std::string& chestName);
  /// Waits out the chest's opening, which marks it opened, then shakes it at that pace until it is closed.
  Task<> ActivateJumpSequenceAsync();
  Task<> PlayHiding();
  void ShowStage(bool shown);

  OrderedMap<std::string, AssetReferenceGameObject> _chests;
  float _timeDelayChestJump = 1;
  Ref<Light> _directionalLight;
  std::vector<Ref<SceneObject>> _hideOnClosedScreen;
  Ref<SwapRenderTextureCamera> _chestRenderCamera;

  OrderedMap<std::string, Ref<ChestController>> _loadedChests;
  Ref<ChestController> _activeChest;
  /// The scene's own light, while a chest's replaces it.
  std::optional<EnvironmentLightPreset> _environmentLight;
  std::optional<Task<>> _jumpSequence;
  /// The hiding of the chest shown last, while it plays.
  Task<> _currentChestOperation;
  ChestState _state = ChestState::Closed;
};

/// Where the chest screen finds the stage, which is in a scene of its own.
class ChestSceneReferences : public Object {
 public:
  Ref<torvane::ChestsViewController> ChestsViewController;
};

/// The context of the stage's scene, which announces the stage to the rest of the game.
class ChestsReferencesSetter : public SceneContext {
 public:
  void Describe(Archive& archive) override;

 protected:
  void InstallBindings(Container& container) override;
  Ref<Container> ParentContainer() const override;

 private:
  Ref<ChestsViewController> _chestsViewController;
};

}  // namespace torvane
