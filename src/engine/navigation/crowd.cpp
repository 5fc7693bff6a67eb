/*
 * Moves the navigation agents once per frame, in passes over a list of walkers that lives for one
 * step. Each walker copies its agent's position and velocity, and steering gives it a desired
 * velocity along its route. The walkers are then sorted into a grid, so that avoidance asks only
 * those close by. Avoidance reads what other walkers want, so all must have been steered before
 * it; it only notes the next position. The last pass moves the agents, so nobody reacts to a
 * neighbour that has already moved in the same step.
 */
#include "engine/navigation/crowd.h"

#include <algorithm>
#include <cmath>

#include "engine/app/frame.h"
#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr int kMaxNeighbours = 4;
constexpr int kCornersAhead = 3;
// With a stopping distance of 0 an agent would have to land exactly on its destination; this
// leaves it some room.
constexpr float kArrivalDistance = 0.02f;
constexpr float kShortcutRange = 30;
/// How far beyond touching an agent looks out for others.
constexpr float kLookAhead = 1.5f;
/// Two agents nearer than this stand on one spot, and part sideways.
constexpr float kOneSpot = 1e-4f;
/// Of two that yield to each other, each is pushed this share of their overlap out.
constexpr float kSharedPush = 0.5f;
/// One who stands within this many times their touching distance of the destination is what the agent is after.
constexpr float kGoalReach = 2;
/// The share of an overlap that is pushed out each second.
constexpr float kSeparationRate = 15;
/// An agent that others keep this many radii from its destination for this long has arrived.
constexpr float kCrowdedOutRadii = 5;
constexpr float kCrowdedOutSeconds = 0.6f;
/// Cells beyond this are all one: no room reaches that far.
constexpr float kFarthestCell = 1 << 30;

// Five directions on two rings and the centre make 11 candidate velocities a round, and the second
// round searches more finely around the best of the first: up to 22 for a walker.
constexpr dtObstacleAvoidanceParams kSampling = {.velBias = 0.4f,
                                                 .weightDesVel = 2,
                                                 .weightCurVel = 0.75f,
                                                 .weightSide = 0.75f,
                                                 .weightToi = 2.5f,
                                                 .horizTime = 1,
                                                 .gridSize = 33,
                                                 .adaptiveDivs = 5,
                                                 .adaptiveRings = 2,
                                                 .adaptiveDepth = 2};

PerApp<Crowd> crowd;

void StepCrowd() {
  if (crowd.Peek() && Time::DeltaTime() > 0) crowd->Step(Time::DeltaTime());
}

TORVANE_FRAME_STEP(FramePhase::Navigation, 0, StepCrowd);

}  // namespace

Crowd& Crowd::Get() { return *crowd; }

Crowd::Crowd() { _avoidance.init(kMaxNeighbours, 1); }

void Crowd::Step(float deltaTime) {
  _walkers.clear();
  for (const Ref<NavMeshAgent>& agent : agents) {
    if (!agent || !agent->Attach()) continue;
    const bool avoids = agent->obstacleAvoidanceType != ObstacleAvoidanceType::None;
    _walkers.push_back(
        {agent.Get(), agent->_route->Position(), agent->radius, agent->avoidancePriority, avoids, agent->velocity});
    Steer(_walkers.back());
  }
  SortIntoCells();
  for (Walker& walker : _walkers) Avoid(walker, deltaTime);
  for (Walker& walker : _walkers) Finish(walker, deltaTime);
  // A walker names its agent by a bare pointer, which holds only for the step: no agent is freed before its end.
  _walkers.clear();
}

Crowd::CellKey Crowd::CellOf(Vector3 position) const {
  const auto axis = [this](float along) {
    const float cell = std::floor(along / _cellSize);
    // A float out of the integer's range must not be cast, hence the clamp; a position that is not
    // finite goes to cell 0.
    return std::isfinite(cell) ? static_cast<int64_t>(std::clamp(cell, -kFarthestCell, kFarthestCell)) : 0;
  };
  return {axis(position.x), axis(position.z)};
}

void Crowd::SortIntoCells() {
  float widest = 0;
  // With a widest radius of 0.5 a cell measures 2.5, just as far as two such agents look out for
  // each other (1 + 1.5), so a cell and the eight around it hold all that matter.
  for (const Walker& walker : _walkers) widest = std::max(widest, walker.radius);
  // No two agents that can see each other are more than a cell apart.
  _cellSize = 2 * widest + kLookAhead;
  _walkersByCell.clear();
  for (int index = 0; index < std::ssize(_walkers); ++index) {
    const auto [x, z] = CellOf(_walkers[index].position);
    _walkersByCell.emplace_back(Key(x, z), index);
  }
  // Ordered by key and then by agent. Equal keys now stand together, and the cells made from them
  // come out sorted, as the binary search in NeighboursOf needs.
  std::ranges::sort(_walkersByCell);

  _cells.clear();
  _nearby.clear();
  for (int i = 0; i < std::ssize(_walkersByCell); ++i) {
    const auto [key, index] = _walkersByCell[i];
    // A new key opens a cell, and each walker moves its end on: keys 7, 7, 9 give the ranges [0,
    // 2) and [2, 3).
    if (_cells.empty() || _cells.back().key != key) {
      const auto [x, z] = CellOf(_walkers[index].position);
      _cells.push_back({.key = key, .x = x, .z = z, .first = i});
    }
    _cells.back().last = i + 1;
    _walkers[index].cell = static_cast<int>(_cells.size()) - 1;
  }
}

std::span<const int> Crowd::NeighboursOf(const Walker& walker) {
  // One that does not avoid gets no neighbours, so it is neither pushed nor led around others.
  if (!walker.avoids) return {};
  Cell& cell = _cells[walker.cell];
  // The list is made for the first walker that asks and shared by the whole cell, so it names the
  // asking walker too.
  if (cell.nearFirst == kNotListed) {
    cell.nearFirst = static_cast<int>(_nearby.size());
    for (int64_t row = cell.z - 1; row <= cell.z + 1; ++row) {
      // This needs keys that order by row first and then by x: three cells side by side are then
      // one run.
      const int64_t last = Key(cell.x + 1, row);
      for (auto other = std::ranges::lower_bound(_cells, Key(cell.x - 1, row), {}, &Cell::key);
           other != _cells.end() && other->key <= last; ++other) {
        for (int i = other->first; i < other->last; ++i) _nearby.push_back(_walkersByCell[i].second);
      }
    }
    cell.nearCount = static_cast<int>(_nearby.size()) - cell.nearFirst;
    // In the order of the agents, as if all were asked: avoidance keeps only the first few that it is given.
    std::sort(_nearby.begin() + cell.nearFirst, _nearby.end());
  }
  // The span points into a vector that the next call may grow, so it must be used up before then.
  return std::span(_nearby).subspan(cell.nearFirst, cell.nearCount);
}

void Crowd::Steer(Walker& walker) {
  const NavMeshAgent& agent = *walker.agent;
  AgentRoute& route = *agent._route;
  // The desired velocity stays zero, so the agent stands, though others may still push it.
  if (!route.target || agent.isStopped) return;

  const dtQueryFilter filter = BakedMesh::FilterFor(route.areaMask);
  Vector3 corners[kCornersAhead];
  unsigned char flags[kCornersAhead];
  dtPolyRef polygons[kCornersAhead];
  const int count =
      route.corridor.findCorners(Floats(corners[0]), flags, polygons, kCornersAhead, route.mesh->Query(), &filter);
  // Detour tries to cut straight to the second corner, which is filled in only when there are two.
  if (count > 1)
    route.corridor.optimizePathVisibility(Floats(corners[1]), kShortcutRange, route.mesh->Query(), &filter);

  const Vector3 toCorner = count > 0 ? (corners[0] - walker.position).WithY(0) : Vector3::Zero;
  // Only when no corner lies between is the straight line to the next one the distance to the end.
  // Without any corner it is 0, and the agent has arrived.
  if (count <= 1) walker.distanceToEnd = toCorner.Magnitude();
  walker.arrives = walker.distanceToEnd <= std::max(agent.stoppingDistance, kArrivalDistance);
  if (walker.arrives) return;

  // The speed from which the agent can still stop in time: an acceleration of 8 with 1 left to go
  // gives 4. An agent that has arrived has returned above, so the distance under the root is
  // positive.
  const float brakingSpeed = std::sqrt(2 * agent.acceleration * (walker.distanceToEnd - agent.stoppingDistance));
  const float speed = std::max(agent.speed, 0.f);
  walker.desired = toCorner.Normalized() * (agent.autoBraking ? std::min(speed, brakingSpeed) : speed);
}

void Crowd::Avoid(Walker& walker, float deltaTime) {
  NavMeshAgent& agent = *walker.agent;
  const bool walking = walker.desired != Vector3::Zero;
  Vector3 push;
  _avoidance.reset();

  for (const int index : NeighboursOf(walker)) {
    const Walker& other = _walkers[index];
    const Vector3 away = (walker.position - other.position).WithY(0);
    const float touching = walker.radius + other.radius;
    if (away.SqrMagnitude() > (touching + kLookAhead) * (touching + kLookAhead) || !walker.YieldsTo(other)) continue;

    const float distance = away.Magnitude();
    // Two on one spot have no direction between them; their order in the list sends one left and
    // the other right.
    const Vector3 out = distance > kOneSpot ? away / distance : &walker < &other ? Vector3::Left : Vector3::Right;
    // Two of radius 0.5 that stand 0.8 apart overlap by 0.2: each is pushed 0.1 if both yield, or
    // the only one that yields the full 0.2.
    if (distance < touching) push += out * ((touching - distance) * (other.YieldsTo(walker) ? kSharedPush : 1));

    const bool isGoal =
        (other.position - agent._route->End()).WithY(0).SqrMagnitude() < kGoalReach * kGoalReach * touching * touching;
    // Only those ahead are steered around. One at the destination is no obstacle, or the agent
    // could never walk up to it, but it still pushes.
    if (walking && !isGoal && Vector3::Dot(away, walker.desired) < 0) {
      _avoidance.addCircle(Floats(other.position), other.radius, Floats(other.velocity), Floats(other.desired));
    }
  }

  Vector3 wanted = walker.desired;
  if (_avoidance.getObstacleCircleCount() > 0) {
    _avoidance.sampleVelocityAdaptive(Floats(walker.position), walker.radius, agent.speed, Floats(walker.velocity),
                                      Floats(walker.desired), Floats(wanted), &kSampling);
  }
  // The new velocity goes to the agent alone; the walker keeps the old one for those that avoid it
  // later in this pass. An agent that does not walk stops at once.
  agent.velocity =
      walking ? Vector3::MoveTowards(walker.velocity, wanted, agent.acceleration * deltaTime) : Vector3::Zero;
  // The push moves the agent without entering its velocity, so it does not turn it. At 0.02 s a
  // step takes out 0.3 of it, and a long frame no more than all.
  walker.next = walker.position + agent.velocity * deltaTime + push * Clamp01(kSeparationRate * deltaTime);

  const bool crowdedOut =
      push != Vector3::Zero && walker.distanceToEnd < agent.stoppingDistance + kCrowdedOutRadii * walker.radius;
  // One step without a push starts the count again.
  agent._route->crowdedOutFor = crowdedOut ? agent._route->crowdedOutFor + deltaTime : 0;
}

void Crowd::Finish(Walker& walker, float deltaTime) {
  NavMeshAgent& agent = *walker.agent;
  AgentRoute& route = *agent._route;
  // A step that would reach or pass the end lands on it instead, and drops any push.
  if (!walker.arrives && walker.distanceToEnd <= agent.velocity.Magnitude() * deltaTime) {
    walker.arrives = true;
    walker.next = route.End();
  }

  if (agent.updateRotation && agent.velocity != Vector3::Zero) {
    Transform& transform = *agent.GetTransform();
    // Without the height, so that an agent on a slope stays upright.
    const Quaternion ahead = Quaternion::LookRotation(agent.velocity.WithY(0));
    transform.SetRotation(Quaternion::RotateTowards(transform.Rotation(), ahead, agent.angularSpeed * deltaTime));
  }
  if (walker.next != walker.position) agent.SlideTo(walker.next);
  // Last, since the move above may take its end point from the route.
  if (walker.arrives || route.crowdedOutFor > kCrowdedOutSeconds) agent.ResetPath();
}

}  // namespace engine
