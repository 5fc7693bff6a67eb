#include "game/battle/room/game_scene_references.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(GameSceneReferences);

void GameSceneReferences::Describe(Archive& archive) {
  Component::Describe(archive);
  archive.Fields("_levelRoot, _levelFloor, _roomGate, _rootForTempObjects",
                 {LevelRoot, LevelFloor, RoomGate, RootForTempObjects});
}

}  // namespace torvane
