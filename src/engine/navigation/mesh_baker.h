#pragma once

#include <memory>
#include <vector>

#include "engine/physics/shape.h"
#include "engine/scene/layers.h"

namespace engine {

class BakedMesh;

/// The world as a surface found it when it was built.
struct NavMeshSources {
  struct Solid {
    PhysicsShape shape;
    int layer = 0;
    bool isGround = false;
  };
  struct Marking {
    PhysicsShape box;
    int area = 0;
    std::vector<int> agentTypes;
  };

  Bounds bounds;
  float cellSize = 0;
  std::vector<Solid> solids;
  std::vector<Marking> markings;
};

/// Runs Recast for one agent type, which ignores the obstacles of the layers it `passes`. Null if it can stand nowhere.
std::shared_ptr<BakedMesh> BakeMesh(const NavMeshSources& sources, int agentType, LayerMask passes,
                                    const std::vector<PhysicsShape>& holes);

}  // namespace engine
