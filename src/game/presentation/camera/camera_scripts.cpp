/*
 * Three independent components change what a camera clears to or which layers it draws. One checks
 * the run's data every frame, one is driven by animation signals, and one acts whenever it is
 * enabled. They write the camera's properties directly, so a value stays until something writes it
 * again.
 */
#include "engine/animation/signals.h"
#include "engine/inject/inject.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/serial/archive.h"
#include "game/data/local_data_base.h"
#include "game/modes/dungeon/dungeon_mode_data.h"
#include "game/presentation/camera/game_multi_camera.h"
#include "game/presentation/environment/light_presets.h"
#include "game/run/player_progress.h"

namespace torvane {

/// In a dungeon, lets the world end in fog.
class CameraFogDungeon : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _camera);
  }

 private:
  void Update() override {
    // The injection is optional, so where no database is bound the camera keeps its own clear
    // flags.
    if (!_localDataBase) return;
    const bool inDungeon = _localDataBase->PlayerProgress->GetRotationalModeData().Is<DungeonModeData>();
    // Written every frame in both cases, so leaving a dungeon brings the skybox back without an
    // event, and another clear mode set on this camera doesn't last.
    _camera->clearFlags = inDungeon ? CameraClearFlags::Color : CameraClearFlags::Skybox;
    if (inDungeon) _camera->backgroundColor = FogPreset::GetFromCurrentScene().Color;
  }

  InjectOptional<LocalDataBase> _localDataBase;
  Ref<Camera> _camera;
};
TORVANE_TYPE(CameraFogDungeon);

/// Lets an animation narrow the game camera to one layer for a while.
class GameCameraLayerChanger : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _targetLayer);
  }

  void ApplyLayerToCamera() {
    if (!_gameMultiCamera) return;
    // The exchange puts in a mask of the target layer alone and hands back the old one. Calls have
    // to alternate with `ResetToDefaultLayer`, because a second one in a row would remember the
    // narrowed mask as the default.
    _defaultCullingMask =
        std::exchange(_gameMultiCamera->GameCamera()->cullingMask, LayerMask::GetMask({_targetLayer}));
  }

  void ResetToDefaultLayer() {
    // The mask has a value only after `ApplyLayerToCamera` has found a rig, so a reset that comes
    // first does nothing. It isn't cleared afterwards, so a repeated reset writes the same mask
    // again.
    if (_defaultCullingMask) _gameMultiCamera->GameCamera()->cullingMask = *_defaultCullingMask;
  }

 private:
  InjectOptional<GameMultiCamera> _gameMultiCamera;
  std::string _targetLayer = "Character";
  std::optional<LayerMask> _defaultCullingMask;
};
TORVANE_TYPE(GameCameraLayerChanger);
TORVANE_SIGNAL(GameCameraLayerChanger, ApplyLayerToCamera);
TORVANE_SIGNAL(GameCameraLayerChanger, ResetToDefaultLayer);

/// Sets how the main camera clears the screen, each time it is enabled.
class SetClearFlagsOnStart : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _clearFlag, _clearColor);
  }

 private:
  void OnEnable() override {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    camera->clearFlags = _clearFlag;
    // The background colour is used only when clearing to a colour, so with other flags the camera
    // keeps the one it has.
    if (_clearFlag == CameraClearFlags::Color) camera->backgroundColor = _clearColor;
  }

  CameraClearFlags _clearFlag = CameraClearFlags::Color;
  Color _clearColor;
};
TORVANE_TYPE(SetClearFlagsOnStart);

}  // namespace torvane
