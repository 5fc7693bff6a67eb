/*
 * Turns colliders into navigation meshes in two stages. BuildNavMesh takes a snapshot of the
 * solids and modifier volumes, and MeshFor bakes one agent type's mesh from it when
 * NavigationWorld::Locate first asks, then keeps it. An obstacle that comes or goes only drops the
 * kept meshes, so the next request bakes from the same snapshot with the obstacles of that moment.
 * The components enter themselves in NavigationWorld's lists while enabled, which is how surfaces
 * and lookups find them.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/assets/content_check.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/mesh_baker.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

constexpr float kWholeWorld = 1e5f;
constexpr float kLeastCellSize = 0.05f;

}  // namespace

TORVANE_TYPE(NavMeshSurface);
TORVANE_TYPE(NavMeshModifierVolume);
TORVANE_TYPE(NavMeshObstacle);

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_KEYS(archive, "agent type", agentTypes);
  TORVANE_FIELDS(archive, ground, obstacles, passes, size, cellSize, buildOnStart);
  // What goes through some obstacles is named by its keys: a type misspelt there would go through none.
  const YamlNode* passed = archive.Node() ? archive.Node()->Find("passes") : nullptr;
  if (!passed) return;
  for (const auto& [name, layers] : passed->Entries()) ContentCheck::ExpectKey("agent type", name, layers.Where());
}

void NavMeshSurface::BuildNavMesh() {
  DropMeshes();
  _sources = std::make_unique<NavMeshSources>();
  _sources->cellSize = std::max(cellSize, kLeastCellSize);
  // A size of zero stands for no limit: the box is then 1e5 units along each side, still centred
  // on this object.
  const Bounds limit(GetTransform()->Position(), size == Vector3::Zero ? Vector3::One * kWholeWorld : size);

  std::optional<Bounds> groundBounds;
  for (const Ref<Collider>& collider :
       Physics::OverlapBox(limit.center, limit.extents, {}, {ground | obstacles, QueryTriggers::Ignore})) {
    // Agents would otherwise be baked in as solids wherever they happen to stand.
    if (collider->GetComponentInParent<NavMeshAgent>()) continue;
    const int layer = collider->GetSceneObject()->Layer();
    // A layer in both masks counts as an obstacle, so `ground` can stay at everything while
    // `obstacles` names the exceptions.
    const bool isGround = !obstacles.Contains(layer);
    _sources->solids.push_back({collider->WorldShape(), layer, isGround});
    if (!isGround) continue;
    // Starting from the first collider's box keeps the origin out of the bounds when the ground
    // lies elsewhere.
    if (!groundBounds) groundBounds = collider->GetBounds();
    groundBounds->Encapsulate(collider->GetBounds());
  }
  if (groundBounds) {
    _sources->bounds =
        Bounds::MinMax(Vector3::Max(groundBounds->Min(), limit.Min()), Vector3::Min(groundBounds->Max(), limit.Max()));
    // So that what stands on the ground counts as inside.
    _sources->bounds.extents.y += _sources->cellSize;
  }

  for (const Ref<NavMeshModifierVolume>& volume : NavigationWorld::Get().volumes) {
    if (volume) _sources->markings.push_back({volume->WorldShape(), volume->area, volume->affectedAgents});
  }
}

std::shared_ptr<BakedMesh> NavMeshSurface::MeshFor(int agentType) {
  // The entry is made before anything is checked, so a type that is out of range, not served or
  // not baked successfully is remembered as null, and is not tried again until DropMeshes empties
  // the map.
  const auto [entry, isNew] = _meshes.try_emplace(agentType);
  if (!isNew || agentType < 0 || agentType >= std::ssize(NavMesh::AgentTypes())) return entry->second;

  const std::string& name = NavMesh::AgentTypes()[agentType].name;
  if (!agentTypes.empty() && std::ranges::count(agentTypes, name) == 0) return nullptr;
  std::vector<PhysicsShape> holes;
  for (const Ref<NavMeshObstacle>& obstacle : NavigationWorld::Get().obstacles) {
    if (obstacle) holes.push_back(obstacle->WorldShape());
  }
  const LayerMask* pass = TryGet(passes, name);
  const LayerMask passed = pass ? *pass : LayerMask();
  Guarded([&] { entry->second = BakeMesh(*_sources, agentType, passed, holes); }, Name());
  return entry->second;
}

void NavMeshSurface::DropMeshes() {
  // Whoever still holds a mesh keeps it alive through the shared pointer, so the flag marks it as
  // out of date. The snapshot in _sources stays, ready for the next bake.
  for (const auto& [type, mesh] : std::exchange(_meshes, {})) {
    if (mesh) mesh->retired = true;
  }
}

void NavMeshSurface::OnEnable() { NavigationWorld::Get().surfaces.emplace_back(this); }

void NavMeshSurface::Start() {
  if (buildOnStart) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
  std::erase(NavigationWorld::Get().surfaces, this);
  DropMeshes();
}

void NavMeshVolume::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, center, size);
}

PhysicsShape NavMeshVolume::WorldShape() const {
  const Transform& transform = *GetTransform();
  // Half extents, made positive because a mirrored transform has a negative scale: a size of 2 at
  // scale -3 gives 3.
  return {transform.TransformPoint(center), transform.Rotation(),
          Vector3::Abs(Vector3::Scale(size, transform.LossyScale())) / 2};
}

void NavMeshModifierVolume::Describe(Archive& archive) {
  NavMeshVolume::Describe(archive);
  if (!archive.Node()) return TORVANE_FIELDS(archive, area, affectedAgents);

  YamlNode areaName, typeNames;
  archive.Field("area", areaName);
  archive.Field("affectedAgents", typeNames);
  if (!areaName.IsNull()) area = NavigationWorld::Get().ReadArea(areaName);
  for (const YamlNode& name : typeNames.Items()) affectedAgents.push_back(NavigationWorld::Get().ReadAgentType(name));
}

// No mesh is dropped here, unlike for an obstacle: only BuildNavMesh reads the volumes, so one
// enabled later counts from the next build.
void NavMeshModifierVolume::OnEnable() { NavigationWorld::Get().volumes.emplace_back(this); }

void NavMeshModifierVolume::OnDisable() { std::erase(NavigationWorld::Get().volumes, this); }

void NavMeshObstacle::OnEnable() {
  // Invalidate bakes nothing itself; the next MeshFor reads the list as it then stands, with this
  // obstacle in it.
  NavigationWorld::Get().obstacles.emplace_back(this);
  NavigationWorld::Get().Invalidate(*this);
}

void NavMeshObstacle::OnDisable() {
  std::erase(NavigationWorld::Get().obstacles, this);
  NavigationWorld::Get().Invalidate(*this);
}

}  // namespace engine
