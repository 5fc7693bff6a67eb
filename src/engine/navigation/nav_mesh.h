#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/maths.h"

namespace engine {

class Archive;

/// One size of walker; each has a mesh of its own. content/engine/navigation.yaml lists them, and an id is an index
/// in that list.
struct NavMeshAgentType {
  std::string name;
  float radius = 0.5f;
  float height = 2;
  float climb = 0.6f;

  void Describe(Archive& archive);
};

struct NavMeshHit {
  Vector3 position;
  /// Of the edge that stopped a trace, pointing back into the mesh.
  Vector3 normal;
  float distance = 0;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  /// From the start to the end, both included. A partial path ends as near to the target as it can.
  std::vector<Vector3> corners;
};

/// Queries over the baked navigation meshes; see docs/engine/navigation.md. An area mask has bit `i` set for area `i`.
class NavMesh {
 public:
  static constexpr int kAllAreas = -1;
  static constexpr int kWalkableArea = 0;
  static constexpr int kNotWalkableArea = 1;
  static constexpr int kDefaultAgentType = 0;

  static const std::vector<NavMeshAgentType>& AgentTypes();
  static std::optional<int> FindAgentType(std::string_view name);
  /// -1 for an unknown name.
  static int GetAreaFromName(std::string_view name);

  /// The nearest point of the mesh within that distance.
  static std::optional<NavMeshHit> SamplePosition(Vector3 position, float maxDistance, int areaMask = kAllAreas,
                                                  int agentType = kDefaultAgentType);
  /// Where an edge of the mesh stops a straight walk; nothing if the way is free. A start off the mesh is stopped where
  /// it stands.
  static std::optional<NavMeshHit> Raycast(Vector3 from, Vector3 to, int areaMask = kAllAreas,
                                           int agentType = kDefaultAgentType);
  /// Nothing when there is not even a partial path. With a `reach`, its corners may stop a few past the first one that
  /// lies beyond that distance along it: they are the whole path's first corners, and the rest is not worked out.
  static std::optional<NavMeshPath> CalculatePath(Vector3 from, Vector3 to, int areaMask = kAllAreas,
                                                  int agentType = kDefaultAgentType, float reach = Infinity);
};

}  // namespace engine
