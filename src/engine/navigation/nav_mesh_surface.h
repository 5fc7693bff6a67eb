#pragma once

#include <map>
#include <memory>

#include "engine/navigation/nav_mesh.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class BakedMesh;
struct NavMeshSources;

/// Bakes navigation meshes from the solid colliders of some layers, wherever in the scenes they are. The meshes exist
/// while it is enabled.
class NavMeshSurface : public Component {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;
  void Describe(Archive& archive) override;

  /// Takes the colliders and modifier volumes as they are now. Each agent type's mesh is baked from them when it is
  /// first needed, so a room pays only for the types that walk in it.
  void BuildNavMesh();
  bool HasData() const { return _sources != nullptr; }

  /// The names of the agent types that it serves; all of them when empty.
  std::vector<std::string> agentTypes;
  /// Layers whose tops can be walked on, and layers that are only in the way.
  LayerMask ground = LayerMask::Everything();
  LayerMask obstacles;
  /// By agent type name, the layers of `obstacles` that it goes through.
  std::map<std::string, LayerMask> passes;
  /// Unless zero, the size of the box round this object that is baked.
  Vector3 size;
  float cellSize = 0.25f;
  bool buildOnStart = false;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;

  /// Null for a type that it doesn't serve.
  std::shared_ptr<BakedMesh> MeshFor(int agentType);
  void DropMeshes();

  std::unique_ptr<NavMeshSources> _sources;
  std::map<int, std::shared_ptr<BakedMesh>> _meshes;
};

/// A box that follows its transform, and matters to the meshes while it is enabled.
class NavMeshVolume : public Component {
 public:
  void Describe(Archive& archive) override;
  PhysicsShape WorldShape() const;

  Vector3 center;
  Vector3 size = Vector3::One;
};

/// Gives the ground inside it another area when a surface is built.
class NavMeshModifierVolume : public NavMeshVolume {
 public:
  void Describe(Archive& archive) override;

  int area = NavMesh::kNotWalkableArea;
  /// The ids of the agent types that it applies to; all of them when empty.
  std::vector<int> affectedAgents;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Cuts a hole in the built meshes, which closes when it is disabled: a door. It is not meant to move.
class NavMeshObstacle : public NavMeshVolume {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
