#pragma once

#include "game/prelude.h"

namespace torvane {

class Entity;

/// The battle's way to the game camera.
class CameraController : public Object {
 public:
  /// Turns the camera to a neutral character, or back to the room.
  void SetNpcMode(bool npcMode, Ref<Entity> npcEntity);
};

}  // namespace torvane
