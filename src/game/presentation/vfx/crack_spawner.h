#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Runs a crack along the floor from an attack's effect.
class CrackSpawner : public Component {
 public:
  void SpawnCrack(Vector3 offset = {});

  float Distance = 0;
};

}  // namespace torvane
