#pragma once

#include "engine/scene/transform.h"
#include "game/prelude.h"

namespace torvane {

/// The fixed objects of the battle scene, which every room reuses.
class GameSceneReferences : public Component {
 public:
  void Describe(Archive& archive) override;
  void SetGatePosition(Vector3 position) const { RoomGate->SetPosition(position); }
  /// The gate takes the hero only while it is open. Its trigger reaches to where he stands against it shut, so that
  /// one who waits there goes through as soon as it opens.
  void SetGateOpen(bool open) const;
  bool IsGateOpen() const;

  /// Holds the hero, the obstacles and the navigation surfaces.
  Ref<Transform> LevelRoot;
  Ref<Transform> LevelFloor;
  Ref<Transform> RoomGate;
  /// Its children are destroyed when the room ends.
  Ref<Transform> RootForTempObjects;
};

}  // namespace torvane
