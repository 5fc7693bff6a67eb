#include "engine/navigation/nav_mesh_agent.h"

#include "engine/base/type_registry.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/serial/yaml.h"

namespace engine {

TORVANE_TYPE(NavMeshAgent);
TORVANE_ENUM(ObstacleAvoidanceType, None, LowQuality, MediumQuality, GoodQuality, HighQuality);

NavMeshAgent::NavMeshAgent() : _route(std::make_unique<AgentRoute>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, radius, baseOffset, speed, angularSpeed, acceleration, stoppingDistance, autoBraking,
                 updateRotation, obstacleAvoidanceType, avoidancePriority);
  TORVANE_OPTIONAL_FIELDS(archive, slideReach);
  if (!archive.Node()) return TORVANE_FIELDS(archive, agentTypeId, areaMask);

  YamlNode typeName, areaNames;
  archive.Field("agentType", typeName);
  archive.Field("areas", areaNames);
  if (!typeName.IsNull()) agentTypeId = NavigationWorld::Get().ReadAgentType(typeName);
  if (!areaNames.IsNull()) areaMask = 0;
  for (const YamlNode& name : areaNames.Items()) areaMask |= 1 << NavigationWorld::Get().ReadArea(name);
}

bool NavMeshAgent::SetDestination(Vector3 target) { return Attach() && (_route->target == target || FindPath(target)); }

void NavMeshAgent::ResetPath() {
  const Vector3 position = _route->Position();
  if (_route->mesh) _route->corridor.reset(_route->corridor.getFirstPoly(), Floats(position));
  _route->target.reset();
  _route->crowdedOutFor = 0;
  velocity = Vector3::Zero;
}

bool NavMeshAgent::HasPath() const { return _route->target.has_value(); }

float NavMeshAgent::RemainingDistance() const {
  if (!HasPath() || !_route->mesh) return 0;
  const dtPathCorridor& corridor = _route->corridor;
  const auto corners =
      _route->mesh->Corners(_route->Position(), _route->End(), std::span(corridor.getPath(), corridor.getPathCount()));
  float distance = 0;
  for (size_t i = 1; i < corners.size(); ++i) distance += Vector3::Distance(corners[i - 1], corners[i]);
  return distance;
}

bool NavMeshAgent::IsOnNavMesh() { return Attach(); }

bool NavMeshAgent::Warp(Vector3 position) {
  // The point is where its feet go, on the mesh or off it: its body stands `baseOffset` above them either way.
  GetTransform()->SetPosition(position + Vector3::Up * baseOffset);
  ResetPath();
  if (!PlaceNear(position)) return false;
  WriteTransform();
  return true;
}

void NavMeshAgent::Move(Vector3 offset) {
  if (!std::isfinite(offset.SqrMagnitude()) || !Attach()) return;
  const Vector3 from = _route->Position();
  SlideTo(from + offset);
  if (const std::optional<Vector3> around = WayRoundCorner(from, offset)) SlideTo(*around);
}

namespace {

/// The radius that the agent's type was baked for, or its own where it names no type.
float BodyRadius(const NavMeshAgent& agent) {
  const std::vector<NavMeshAgentType>& types = NavigationWorld::Get().agentTypes;
  const int type = agent.agentTypeId;
  return type >= 0 && type < static_cast<int>(types.size()) ? types[type].radius : agent.radius;
}

/// Whether a move along a lane, a body's radius longer than the step, keeps this share of its way, and a second such
/// move from where that one ends does too: where two obstacles stand a little less than a body apart, the mesh has a
/// dent between them that lets the first move in but leads nowhere.
bool IsLaneOpen(const BakedMesh& mesh, BakedMesh::Place from, Vector3 along, float lookahead, int areaMask) {
  constexpr float kOpen = 0.3f;
  for (int move = 0; move < 2; ++move) {
    const BakedMesh::Place ahead = mesh.Slide(from, from.position + along * lookahead, areaMask);
    if (Vector3::Dot(ahead.position - from.position, along) < kOpen * lookahead) return false;
    from = ahead;
  }
  return true;
}

}  // namespace

std::optional<Vector3> NavMeshAgent::WayRoundCorner(Vector3 from, Vector3 offset) const {
  // Stopped means that it came less than this share of the way; one that slides along a wall goes on sliding. A move
  // shorter than the least has no way to go round by.
  constexpr float kStuck = 0.3f, kLeastMove = 1e-4f;
  // By default the farthest lane lies half a radius from where the edge stopped it: with the mesh's own bevel at the
  // corner, that is as far as a round body that catches the obstacle would glide, and no farther. Lanes lie no more
  // than this far apart, and there are never fewer than five.
  constexpr float kReach = 0.5f;
  constexpr float kLaneSpacing = 0.1f;
  constexpr int kFewestLanes = 5;

  const Vector3 way = offset.WithY(0);
  const float length = way.Magnitude();
  const Vector3 reached = _route->Position();
  const float moved = Vector3::Distance(reached.WithY(0), from.WithY(0));
  if (length < kLeastMove || moved >= kStuck * length) return std::nullopt;

  const float body = BodyRadius(*this);
  const Vector3 along = way / length;
  const Vector3 across(along.z, 0, -along.x);
  const float lookahead = length + body;
  const float left = length - moved;
  const float reach = slideReach > 0 ? slideReach : kReach * body;
  const int lanes = std::max(kFewestLanes, CeilToInt(reach / kLaneSpacing));
  const BakedMesh& mesh = *_route->mesh;
  const BakedMesh::Place here{_route->corridor.getFirstPoly(), reached};
  for (int lane = 1; lane <= lanes; ++lane) {
    const float shift = reach * static_cast<float>(lane) / static_cast<float>(lanes);
    for (const float side : {1.f, -1.f}) {
      const BakedMesh::Place aside = mesh.Slide(here, reached + across * side * shift, areaMask);
      if (!IsLaneOpen(mesh, aside, along, lookahead, areaMask)) continue;
      // Towards that lane as fast as it walks, and on along its way with what is left of the step.
      const float sideways = std::min(shift, left);
      return reached + across * side * sideways + along * (left - sideways);
    }
  }
  return std::nullopt;
}

std::optional<NavMeshPath> NavMeshAgent::CalculatePath(Vector3 target, float reach) const {
  return NavMesh::CalculatePath(GetTransform()->Position() - Vector3::Up * baseOffset, target, areaMask, agentTypeId,
                                reach);
}

std::optional<NavMeshHit> NavMeshAgent::Raycast(Vector3 target) const {
  return NavMesh::Raycast(GetTransform()->Position() - Vector3::Up * baseOffset, target, areaMask, agentTypeId);
}

void NavMeshAgent::OnEnable() { Crowd::Get().agents.emplace_back(this); }

void NavMeshAgent::OnDisable() {
  std::erase(Crowd::Get().agents, this);
  ResetPath();
  _route->mesh.reset();
}

bool NavMeshAgent::Attach() {
  if (!IsActiveAndEnabled()) return false;
  const Vector3 position = GetTransform()->Position();
  const bool sameMesh =
      _route->mesh && !_route->mesh->retired && _route->agentType == agentTypeId && _route->areaMask == areaMask;
  if (sameMesh && position == _route->shownAt) return true;

  if (!PlaceNear(position - Vector3::Up * baseOffset)) {
    ResetPath();
    return false;
  }
  WriteTransform();
  if (_route->target) FindPath(*_route->target);
  return true;
}

bool NavMeshAgent::PlaceNear(Vector3 position) {
  // One that was on a mesh a moment ago finds the new one however far it is, as when a jump ends over a wide obstacle.
  const bool changesType = _route->mesh && _route->agentType != agentTypeId;
  const auto location = NavigationWorld::Get().Locate(position, changesType ? Infinity : NavigationWorld::kSnapDistance,
                                                      areaMask, agentTypeId);
  _route->mesh = location ? location->mesh : nullptr;
  _route->agentType = agentTypeId;
  _route->areaMask = areaMask;
  if (location) _route->corridor.reset(location->place.polygon, Floats(location->place.position));
  return location.has_value();
}

bool NavMeshAgent::FindPath(Vector3 target) {
  const auto found = _route->mesh->FindRoute({_route->corridor.getFirstPoly(), _route->Position()}, target, areaMask);
  if (!found) {
    ResetPath();
    return false;
  }
  _route->corridor.setCorridor(Floats(found->end), found->polygons.data(), found->polygons.size());
  _route->target = target;
  return true;
}

void NavMeshAgent::SlideTo(Vector3 position) {
  const dtQueryFilter filter = BakedMesh::FilterFor(areaMask);
  _route->corridor.movePosition(Floats(position), _route->mesh->Query(), &filter);
  // Without a path, the corridor would keep a trail back to where the agent last stopped.
  const Vector3 reached = _route->Position();
  if (!HasPath()) _route->corridor.reset(_route->corridor.getFirstPoly(), Floats(reached));
  WriteTransform();
}

void NavMeshAgent::WriteTransform() {
  GetTransform()->SetPosition(_route->Position() + Vector3::Up * baseOffset);
  _route->shownAt = GetTransform()->Position();
}

}  // namespace engine
