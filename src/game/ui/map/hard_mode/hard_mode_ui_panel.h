#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Toggle;
}

namespace torvane {

class HardModeManager;
class HardModeSceneReferences;
class ISaveGameManager;
class MapInMenuSubScreen;
class SaveGame;
enum class GameModeState;

/// The map tab's switch between normal and hard mode, shown once hard mode is unlocked.
class HardModeUiPanel : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Watches for the unlock, or stops watching, while hard mode is locked.
  void CheckActivateHardMode(bool isSubscribe);
  void SaveGameOnOnLastChapterChanged(int chapterIndex, GameModeState gameMode);
  /// The toggle's handler.
  void ActivateHardMode(bool isActiveMode);
  Task<> PlayTransitionAsync(bool isActiveMode);
  /// Sets the map's light for the saved mode, the first time only.
  void ActivateImmediateMode(bool isActiveHardMode);

 private:
  void Start() override;
  void OnDestroy() override;
  /// Finds the map scene's part and hands it what it needs. False while the map is not loaded.
  bool InjectSceneReferences();

  Ref<MapInMenuSubScreen> _mapInMenuSubScreen;
  Ref<Toggle> _activateHardModeToggle;
  Ref<SceneObject> _rootPanel;

  Inject<HardModeManager> _hardModeManager;
  Inject<Container> _container;
  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
  Ref<HardModeSceneReferences> _hardModeSceneReferences;
};

}  // namespace torvane
