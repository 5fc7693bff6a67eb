/*
 * Answers navigation queries in two steps: NavigationWorld finds the mesh and the place on it
 * nearest to a world position, then that mesh traces or searches from there. No state is kept
 * here, and agent types and areas are read from NavigationWorld on each call.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/navigation_world.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

auto LocateStart(Vector3 position, int areaMask, int agentType) {
  return NavigationWorld::Get().Locate(position, NavigationWorld::kSnapDistance, areaMask, agentType);
}

}  // namespace

void NavMeshAgentType::Describe(Archive& archive) { TORVANE_FIELDS(archive, name, radius, height, climb); }

const std::vector<NavMeshAgentType>& NavMesh::AgentTypes() { return NavigationWorld::Get().agentTypes; }

std::optional<int> NavMesh::FindAgentType(std::string_view name) {
  // Of two types with the same name, the first wins.
  const auto found = std::ranges::find(AgentTypes(), name, &NavMeshAgentType::name);
  return found == AgentTypes().end() ? std::nullopt : std::optional<int>(found - AgentTypes().begin());
}

int NavMesh::GetAreaFromName(std::string_view name) {
  const std::vector<std::string>& areas = NavigationWorld::Get().areas;
  const auto found = std::ranges::find(areas, name);
  // The index is also the mask bit: index 3 gives 1 << 3 = 8. Check for -1 before shifting.
  return found == areas.end() ? -1 : static_cast<int>(found - areas.begin());
}

std::optional<NavMeshHit> NavMesh::SamplePosition(Vector3 position, float maxDistance, int areaMask, int agentType) {
  const auto location = NavigationWorld::Get().Locate(position, maxDistance, areaMask, agentType);
  if (!location) return std::nullopt;
  // The distance includes any difference in height.
  return NavMeshHit{location->place.position, Vector3::Up, Vector3::Distance(position, location->place.position)};
}

std::optional<NavMeshHit> NavMesh::Raycast(Vector3 from, Vector3 to, int areaMask, int agentType) {
  const auto start = LocateStart(from, areaMask, agentType);
  // An empty result would mean a free way, so a failed start must yield a hit, at distance 0.
  return start ? start->mesh->Raycast(start->place, to, areaMask) : NavMeshHit{.position = from};
}

std::optional<NavMeshPath> NavMesh::CalculatePath(Vector3 from, Vector3 to, int areaMask, int agentType, float reach) {
  const auto start = LocateStart(from, areaMask, agentType);
  const auto route = start ? start->mesh->FindRoute(start->place, to, areaMask) : std::nullopt;
  if (!route) return std::nullopt;
  // The corners begin at the snapped start, which may differ from `from`.
  return NavMeshPath{route->complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial,
                     start->mesh->Corners(start->place.position, route->end, route->polygons, reach)};
}

}  // namespace engine
