/*
 * The gate's open state lives in its trigger colliders alone, with no flag beside them: one method
 * switches them and the other reads them back.
 */
#include "game/battle/room/game_scene_references.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(GameSceneReferences);

void GameSceneReferences::Describe(Archive& archive) {
  Component::Describe(archive);
  archive.Fields("_levelRoot, _levelFloor, _roomGate, _rootForTempObjects",
                 {LevelRoot, LevelFloor, RoomGate, RootForTempObjects});
}

void GameSceneReferences::SetGateOpen(bool open) const {
  for (const Ref<Collider>& collider : RoomGate->GetComponentsInChildren<Collider>()) {
    // Solid colliders keep their state whether the gate opens or shuts.
    if (collider->IsTrigger()) collider->SetEnabled(open);
  }
}

bool GameSceneReferences::IsGateOpen() const {
  // One enabled trigger is enough; a gate without triggers reads as shut.
  return std::ranges::any_of(RoomGate->GetComponentsInChildren<Collider>(), [](const Ref<Collider>& collider) {
    return collider->IsTrigger() && collider->Enabled();
  });
}

}  // namespace torvane
