/*
 * Holds the navigation settings and the lists of enabled components, and finds the mesh and the
 * place on it nearest to a position. The constructor reads agent types and areas from content.
 * Locate then asks the surfaces, which bake on demand, and Invalidate makes them forget the meshes
 * that an obstacle touches.
 */
#include "engine/navigation/navigation_world.h"

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/per_app.h"
#include "engine/navigation/mesh_baker.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

constexpr std::string_view kSettingsKey = "engine/navigation";
/// Detour has sixteen flags for a polygon.
constexpr size_t kMaxAreas = 16;

PerApp<NavigationWorld> world;

TORVANE_RAW_CONTENT(kSettingsKey);
// Getting the world is check enough, since its constructor reads the settings and fails on a
// mistake.
TORVANE_CONTENT_CHECK([](ContentCheck&) { NavigationWorld::Get(); });
TORVANE_KEY_KIND("agent type", [](std::string_view name) { return NavMesh::FindAgentType(name).has_value(); });

}  // namespace

NavigationWorld& NavigationWorld::Get() { return *world; }

NavigationWorld::NavigationWorld() {
  const YamlNode settings = Content::Definition(kSettingsKey);
  settings.AllowOnly({"agentTypes", "areas"});
  settings.At("agentTypes").Read(agentTypes);
  // Counted before content adds its own: with two built in, 14 of the 16 are left.
  const size_t builtIn = areas.size();
  for (const YamlNode& area : settings.At("areas").Items()) areas.push_back(area.Text());
  if (agentTypes.empty() || areas.size() > kMaxAreas)
    settings.Fail(fmt::format("needs an agent type, and at most {} areas of its own", kMaxAreas - builtIn));
}

std::optional<NavigationWorld::Location> NavigationWorld::Locate(Vector3 position, float maxDistance, int areaMask,
                                                                 int agentType) const {
  std::optional<Location> nearest;
  for (const Ref<NavMeshSurface>& surface : surfaces) {
    if (!surface || !surface->HasData()) continue;
    // Tested before MeshFor, which may bake, so a surface out of reach costs no bake.
    if (surface->_sources->bounds.SqrDistance(position) > maxDistance * maxDistance) continue;
    const std::shared_ptr<BakedMesh> mesh = surface->MeshFor(agentType);
    if (const auto place = mesh ? mesh->Nearest(position, maxDistance, areaMask) : std::nullopt) {
      nearest = {mesh, *place};
      // Later surfaces must come nearer than this: after a hit 0.5 away, one whose bounds are 1
      // away is skipped.
      maxDistance = Vector3::Distance(position, place->position);
    }
  }
  return nearest;
}

void NavigationWorld::Invalidate(const NavMeshObstacle& obstacle) const {
  const Bounds hole = obstacle.WorldShape().GetBounds();
  for (const Ref<NavMeshSurface>& surface : surfaces) {
    // The meshes of all agent types go, not only those in use. HasData comes first because the
    // bounds belong to the snapshot.
    if (surface && surface->HasData() && surface->_sources->bounds.Intersects(hole)) surface->DropMeshes();
  }
}

int NavigationWorld::ReadAgentType(const YamlNode& name) const {
  const std::optional<int> id = NavMesh::FindAgentType(name.Text());
  // The dereference below relies on Fail not returning.
  if (!id) name.Fail(fmt::format("no agent type is named '{}'", name.Text()));
  return *id;
}

int NavigationWorld::ReadArea(const YamlNode& name) const {
  const int area = NavMesh::GetAreaFromName(name.Text());
  if (area < 0) name.Fail(fmt::format("no navigation area is named '{}'", name.Text()));
  return area;
}

}  // namespace engine
