#pragma once

#include <recastnavigation/DetourObstacleAvoidance.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <span>

#include "engine/navigation/baked_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {

/// Where an agent stands on a mesh, and the polygons ahead of it.
struct AgentRoute {
  AgentRoute() {
    corridor.init(BakedMesh::kMaxPolygonsInPath + 1);
    corridor.reset(0, Floats(shownAt));
  }

  Vector3 Position() const { return {corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]}; }
  Vector3 End() const { return {corridor.getTarget()[0], corridor.getTarget()[1], corridor.getTarget()[2]}; }

  std::shared_ptr<BakedMesh> mesh;
  int agentType = 0;
  int areaMask = 0;
  dtPathCorridor corridor;
  /// What the transform was last seen or set at.
  Vector3 shownAt;

  /// What was asked for, while there is a path.
  std::optional<Vector3> target;
  /// Seconds for which others have kept it from its destination.
  float crowdedOutFor = 0;
};

/// Moves the enabled agents. It is built from Detour's corridors and avoidance instead of its crowd, which knows only
/// one mesh, answers path requests frames later, and never quite arrives.
class Crowd {
 public:
  static Crowd& Get();
  Crowd();

  void Step(float deltaTime);

  std::vector<Ref<NavMeshAgent>> agents;

 private:
  /// An agent during one step.
  struct Walker {
    NavMeshAgent* agent = nullptr;
    Vector3 position;
    float radius = 0;
    int priority = 0;
    bool avoids = false;
    Vector3 velocity;
    Vector3 desired;
    /// Where this step takes it.
    Vector3 next;
    /// To the end of the path, once that is the next corner.
    float distanceToEnd = Infinity;
    bool arrives = false;
    /// Its cell among those of this step.
    int cell = 0;

    bool YieldsTo(const Walker& other) const { return &other != this && other.avoids && other.priority <= priority; }
  };

  static constexpr int kNotListed = -1;
  /// A square of the ground, on a grid whose cells are as wide as an agent looks out, so that each agent need only ask
  /// the agents of its own and the eight cells round it. Only the cells that someone stands in are kept, in the order
  /// of their keys, and each lists the agents round it once in a step, for all who stand in it.
  struct Cell {
    int64_t key = 0;
    int64_t x = 0, z = 0;
    /// Its walkers, as a run of `_walkersByCell`.
    int first = 0, last = 0;
    /// The walkers in it and round it, as a run of `_nearby`, once listed.
    int nearFirst = kNotListed, nearCount = 0;
  };
  using CellKey = std::pair<int64_t, int64_t>;
  static int64_t Key(int64_t x, int64_t z) { return (z << 32) + x; }
  CellKey CellOf(Vector3 position) const;
  void SortIntoCells();
  std::span<const int> NeighboursOf(const Walker& walker);

  static void Steer(Walker& walker);
  void Avoid(Walker& walker, float deltaTime);
  static void Finish(Walker& walker, float deltaTime);

  /// This step's; empty between steps. The room is kept.
  std::vector<Walker> _walkers;
  float _cellSize = 1;
  /// Cell keys and indices of `_walkers`, sorted.
  std::vector<std::pair<int64_t, int>> _walkersByCell;
  /// This step's cells that someone stands in, in the order of their keys.
  std::vector<Cell> _cells;
  /// The lists of the cells, in the order of `_walkers` within each.
  std::vector<int> _nearby;
  dtObstacleAvoidanceQuery _avoidance;
};

}  // namespace engine
