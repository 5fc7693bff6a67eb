#pragma once

#include <memory>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace engine {

struct AgentRoute;

/// An agent without avoidance neither dodges nor is dodged, and never pushes or is pushed.
enum class ObstacleAvoidanceType { None, LowQuality, MediumQuality, GoodQuality, HighQuality };

/// Walks its object over the navigation mesh of its type, once a frame. It finds the mesh by itself when it is enabled
/// or its transform is moved. Off the mesh, or disabled, every call is harmless.
class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;
  void Describe(Archive& archive) override;

  /// Finds the path at once, to the nearest point that can be reached. False when there is none.
  bool SetDestination(Vector3 target);
  void ResetPath();
  /// On arrival this becomes false, and `velocity` exactly zero.
  bool HasPath() const;
  /// Along the path; 0 without one.
  float RemainingDistance() const;

  bool IsOnNavMesh();
  /// Jumps to the mesh near a position, where its feet go, and forgets the path. Without a mesh there it moves all the
  /// same, its body `baseOffset` above the point, and says false.
  bool Warp(Vector3 position);
  /// Moves at once, sliding along the mesh's edges. Like a round body, it glides round a corner that it catches by less
  /// than its radius, and off the point of one that it runs straight at. Stopped square on, it slides along the edge
  /// towards the nearer way round, if one opens within `slideReach` and stays open beyond the edge.
  void Move(Vector3 offset);

  /// `NavMesh`'s queries, from here and with this agent's type and areas.
  std::optional<NavMeshPath> CalculatePath(Vector3 target, float reach = Infinity) const;
  std::optional<NavMeshHit> Raycast(Vector3 target) const;

  int agentTypeId = NavMesh::kDefaultAgentType;
  int areaMask = NavMesh::kAllAreas;
  /// The room it takes among other agents. How near it comes to walls is its type's radius.
  float radius = 0.5f;
  /// How far to one side `Move` looks for a way round what stops it; 0 is half its type's radius, which is as far as a
  /// round body that only catches a corner would glide.
  float slideReach = 0;
  float baseOffset = 0;
  float speed = 3.5f;
  /// Degrees a second.
  float angularSpeed = 120;
  float acceleration = 8;
  float stoppingDistance = 0;
  bool autoBraking = true;
  bool updateRotation = true;
  /// Halts it, keeping the path.
  bool isStopped = false;
  ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::MediumQuality;
  /// An agent's `avoidancePriority` until something sets it.
  static constexpr int kDefaultAvoidancePriority = 50;
  /// It makes way for agents with the same or a lower number, and ignores the others.
  int avoidancePriority = kDefaultAvoidancePriority;
  Vector3 velocity;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Crowd;

  /// Makes sure that the route starts where the transform is, on the current mesh.
  bool Attach();
  bool PlaceNear(Vector3 position);
  bool FindPath(Vector3 target);
  void SlideTo(Vector3 position);
  /// Where a move that an edge has stopped goes instead, when a lane opens within its reach to one side.
  std::optional<Vector3> WayRoundCorner(Vector3 from, Vector3 offset) const;
  void WriteTransform();

  std::unique_ptr<AgentRoute> _route;
};

}  // namespace engine
