#pragma once

#include "engine/navigation/baked_mesh.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {

class YamlNode;

/// The settings, and the enabled surfaces and volumes. Internal to this folder.
class NavigationWorld {
 public:
  /// How far from the mesh an agent or the start of a query may be.
  static constexpr float kSnapDistance = 2;

  struct Location {
    std::shared_ptr<BakedMesh> mesh;
    BakedMesh::Place place;
  };

  static NavigationWorld& Get();
  NavigationWorld();

  /// The nearest place on any surface.
  std::optional<Location> Locate(Vector3 position, float maxDistance, int areaMask, int agentType) const;
  /// Has the meshes that an obstacle stands on baked again.
  void Invalidate(const NavMeshObstacle& obstacle) const;

  // For content, which gives them by name; a mistake fails at the node.
  int ReadAgentType(const YamlNode& name) const;
  int ReadArea(const YamlNode& name) const;

  std::vector<NavMeshAgentType> agentTypes;
  std::vector<std::string> areas = {"Walkable", "Not Walkable"};
  std::vector<Ref<NavMeshSurface>> surfaces;
  std::vector<Ref<NavMeshModifierVolume>> volumes;
  std::vector<Ref<NavMeshObstacle>> obstacles;
};

}  // namespace engine
