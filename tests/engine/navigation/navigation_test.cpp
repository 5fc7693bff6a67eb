/*
 * Builds a walled room out of box colliders, bakes a navigation mesh over it and checks what
 * paths, queries and agents make of it. The fixture bakes once in its constructor; a test that
 * then adds walls or an area volume bakes again before it asks, while an obstacle counts without a
 * new bake. Agents are driven either by SetDestination and steps until HasPath turns false, or by
 * Move, which shifts them at once without a step. The expected numbers follow from the geometry:
 * the wall's near face lies at z = 12, and the default agent's mesh ends half a unit before it, at
 * 11.5.
 */
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "support/colliders.h"
#include "support/engine_test.h"

namespace engine {
namespace {

// These are layer numbers, not masks: the surface takes them shifted, so layer 3 becomes 1 << 3 =
// 8.
constexpr int kFloorLayer = 3, kWallLayer = 4;

/// A room from (0, 0) to (18, 26), with a wall across it that leaves a gap at x > 14.
class NavigationTest : public EngineTest {
 protected:
  // The floor's top lies at y = 0, and the wall fills x 0 to 14 and z 12 to 14. The masks must be
  // set before the bake, which reads them; the surface itself exists by then, since members are
  // initialised before the constructor's body runs.
  NavigationTest() {
    MakeBox({9, -1, 13}, {18, 2, 26}, kFloorLayer);
    MakeBox({7, 2, 13}, {14, 4, 2}, kWallLayer);
    surface->ground = 1 << kFloorLayer;
    surface->obstacles = 1 << kWallLayer;
    // For this agent type the wall's layer does not block, so its mesh runs on where the other
    // types' meshes break off.
    surface->passes["FlyingMob"] = 1 << kWallLayer;
    surface->BuildNavMesh();
  }

  // At an acceleration of 200 the agent reaches its speed of 6 in 0.03 s, so starting and braking
  // hardly count unless a test lowers it. The start must lie on the mesh, or the expected Warp
  // fails.
  Ref<NavMeshAgent> MakeAgent(Vector3 position) {
    const auto agent = SceneObject::Create()->AddComponent<NavMeshAgent>();
    agent->speed = 6;
    agent->acceleration = 200;
    EXPECT_TRUE(agent->Warp(position));
    return agent;
  }

  // The volume fills x 14 to 18 and z 12 to 14, which is exactly the gap, and so cuts the room in
  // two for whomever it stops.
  template <class Volume>
  Ref<Volume> CoverGap() {
    const auto volume = SceneObject::Create()->AddComponent<Volume>();
    volume->center = {16, 0, 13};
    volume->size = {4, 2, 2};
    return volume;
  }

  // Both ends lie at x = 3 on opposite sides of the wall, so a complete path has to lead through
  // the gap. No path at all is folded into PathInvalid, which keeps it apart from a partial one.
  NavMeshPathStatus WayThrough(int areaMask = NavMesh::kAllAreas) {
    const std::optional<NavMeshPath> path = NavMesh::CalculatePath({3, 0, 3}, {3, 0, 23}, areaMask);
    return path ? path->status : NavMeshPathStatus::PathInvalid;
  }

  Ref<NavMeshSurface> surface = SceneObject::Create()->AddComponent<NavMeshSurface>();
};

TEST_F(NavigationTest, AnAgentWalksRoundAWallAndStops) {
  for (const float acceleration : {8.f, 200.f}) {
    const auto agent = MakeAgent({3, 0, 3});
    agent->acceleration = acceleration;
    ASSERT_TRUE(agent->SetDestination({3, 0, 23}));
    // The shortest way bends at (14.5, 11.5) and (14.5, 14.5), the wall's end widened by the
    // radius of 0.5: 14.3 + 3 + 14.3 = 31.6.
    EXPECT_NEAR(agent->RemainingDistance(), 31.6f, 1);
    float rightmost = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
          rightmost = std::max(rightmost, agent->GetTransform()->Position().x);
          EXPECT_NEAR(agent->GetTransform()->Position().y, 0, 1e-3f);
          return !agent->HasPath();
        },
        9));
    EXPECT_GT(rightmost, 14.3f);
    EXPECT_LT(Vector3::Distance(agent->GetTransform()->Position(), {3, 0, 23}), 0.03f);
    EXPECT_EQ(agent->velocity.SqrMagnitude(), 0);
    EXPECT_EQ(agent->RemainingDistance(), 0);
    Destroy(agent->GetSceneObject());
  }
}

TEST_F(NavigationTest, QueriesKeepTheTypesRadiusFromWalls) {
  // The point is in the middle of the wall, 1.5 from the mesh on either side, so a reach of 1
  // finds nothing. From z = 12.5 the near edge at 11.5 is closer than the far one at 14.5, and the
  // big type's edge lies a whole unit further back, at 10.5.
  EXPECT_FALSE(NavMesh::SamplePosition({7, 0, 13}, 1));
  EXPECT_NEAR(NavMesh::SamplePosition({7, 0, 12.5f}, Infinity)->position.z, 11.5f, 0.01f);
  EXPECT_NEAR(NavMesh::SamplePosition({7, 0, 12.5f}, 5, NavMesh::kAllAreas, *NavMesh::FindAgentType("Humanoid_Big"))
                  ->position.z,
              10.5f, 0.01f);

  const auto hit = NavMesh::Raycast({7, 0, 3}, {7, 0, 1000});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->position.z, 11.5f, 0.01f);
  EXPECT_EQ(hit->normal, Vector3::Back);
  // The ray starts on the mesh's very edge and leads away from the wall: standing on an edge must
  // not count as hitting it.
  EXPECT_FALSE(NavMesh::Raycast(hit->position, {9, 0, 3}));
  EXPECT_FALSE(NavMesh::Raycast({7, 0, 3}, {7, 0, 23}, NavMesh::kAllAreas, *NavMesh::FindAgentType("FlyingMob")));
}

TEST_F(NavigationTest, AMoveSlidesAlongWalls) {
  const auto agent = MakeAgent({3, 0, 10});
  // Thirty moves carry x from 3 to 6 in full, while z is used up after fifteen, at 11.5. What the
  // wall takes from a move must not slow the part that runs along it.
  for (int step = 0; step < 30; ++step) agent->Move({0.1f, 0, 0.1f});
  EXPECT_LT(Vector3::Distance(agent->GetTransform()->Position(), {6, 0, 11.5f}), 0.02f);
}

TEST_F(NavigationTest, AMoveSquareOnGoesRoundTwoObstaclesThatStandALittleApart) {
  // A little less than a body apart, they leave a dent in the mesh between them, which leads nowhere.
  for (const float x : {5.45f, 8.55f}) MakeBox({x, 1, 19}, {2, 2, 2}, kWallLayer);
  surface->BuildNavMesh();
  for (const float start : {6.f, 8.f}) {
    const auto agent = MakeAgent({start, 0, 15.5f});
    // From x = 6 the nearer way round is at 3.95, the left box's side at 4.45 less the radius,
    // which is 2.05 away; from 8 it is the mirror image at 10.05. The reach of 2.6 covers both.
    agent->slideReach = 2.6f;
    for (int step = 0; step < 100; ++step) agent->Move({0, 0, 0.1f});
    EXPECT_GT(agent->GetTransform()->Position().z, 21)
        << "from " << start << ", stopped at " << agent->GetTransform()->Position();
    Destroy(agent->GetSceneObject());
  }
}

TEST_F(NavigationTest, APathWithAReachIsTheWholePathsBeginning) {
  // Posts on both sides of the way beyond the gap, so that the whole path has more corners than a short list holds.
  for (const float z : {16.f, 18.5f, 21.f}) {
    // The outer posts span x 5 to 12 and the middle one 0 to 7, so the way has to swing from side
    // to side between them and gains corners at each.
    MakeBox({z == 18.5f ? 3.5f : 8.5f, 1, z}, {7, 2, 1}, kWallLayer);
  }
  surface->BuildNavMesh();
  const std::optional<NavMeshPath> found = NavMesh::CalculatePath({3, 0, 3}, {3, 0, 24});
  ASSERT_TRUE(found);
  const NavMeshPath& whole = *found;
  ASSERT_GT(whole.corners.size(), 6u);
  float length = 0;
  for (size_t i = 1; i < whole.corners.size(); ++i) length += Vector3::Distance(whole.corners[i - 1], whole.corners[i]);

  for (const float reach : {0.5f, 12.f, length - 2, length + 1}) {
    SCOPED_TRACE(reach);
    const std::optional<NavMeshPath> begun =
        NavMesh::CalculatePath({3, 0, 3}, {3, 0, 24}, NavMesh::kAllAreas, NavMesh::kDefaultAgentType, reach);
    ASSERT_TRUE(begun);
    const NavMeshPath& path = *begun;
    EXPECT_EQ(path.status, whole.status);
    ASSERT_LE(path.corners.size(), whole.corners.size());
    ASSERT_GE(path.corners.size(), 2u);
    for (size_t i = 0; i < path.corners.size(); ++i) EXPECT_EQ(path.corners[i], whole.corners[i]) << i;
    // It goes past the reach, or is the whole path.
    float along = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) along += Vector3::Distance(path.corners[i - 1], path.corners[i]);
    // A path is cut at a corner and not at the reach itself, so it may run well past it; only its
    // first corners are compared with the whole path's.
    EXPECT_TRUE(path.corners.size() == whole.corners.size() || along > reach) << along;
    if (reach > length) EXPECT_EQ(path.corners.size(), whole.corners.size());
    // A short reach leaves the rest of the way across the hall unworked.
    if (reach < 1) EXPECT_LT(path.corners.size(), whole.corners.size());
  }
}

TEST_F(NavigationTest, AnAreaIsClosedToThoseWhoseMaskLacksIt) {
  const int gate = NavMesh::GetAreaFromName("MainGate");
  CoverGap<NavMeshModifierVolume>()->area = gate;
  surface->BuildNavMesh();
  // A mask holds one bit for each area number, so 1 admits area 0 alone. The closed gap still
  // yields a path, one that ends short and is marked partial.
  EXPECT_EQ(WayThrough(1), NavMeshPathStatus::PathPartial);
  EXPECT_EQ(WayThrough(1 | 1 << gate), NavMeshPathStatus::PathComplete);
}

// A point far off the floor is reached only as near as the floor goes, and the path says that it falls short: a pet
// placed by the hero must not stand where he cannot walk.
TEST_F(NavigationTest, APathToAPointFarOffTheFloorFallsShort) {
  EXPECT_EQ(NavMesh::CalculatePath({3, 0, 3}, {3, 0, 40}).value().status, NavMeshPathStatus::PathPartial);
  EXPECT_EQ(NavMesh::CalculatePath({3, 0, 3}, {9, 0, 5}).value().status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavigationTest, AnObstacleBlocksUntilItIsDisabled) {
  const auto door = CoverGap<NavMeshObstacle>();
  // Nothing is baked or stepped here, so the obstacle must count from the moment it is set up.
  EXPECT_EQ(WayThrough(), NavMeshPathStatus::PathPartial);
  const auto agent = MakeAgent({3, 0, 3});
  // The destination is given once, while the way is shut. After the obstacle goes, the agent has
  // to find the opened way by itself, without a second call.
  agent->SetDestination({3, 0, 23});
  Step(5);
  door->SetEnabled(false);
  ASSERT_TRUE(StepUntil([&] { return !agent->HasPath(); }, 9));
  EXPECT_NEAR(agent->GetTransform()->Position().z, 23, 0.05f);
}

TEST_F(NavigationTest, AgentsPassEachOtherAndACrowdSettles) {
  const auto left = MakeAgent({2, 0, 5}), right = MakeAgent({16, 0, 5});
  left->SetDestination({16, 0, 5});
  right->SetDestination({2, 0, 5});
  ASSERT_TRUE(StepUntil(
      [&] {
        // Two bodies of radius 0.5 would touch at a distance of 1, so 0.7 lets them press together
        // a little but not walk through each other.
        EXPECT_GT(Vector3::Distance(left->GetTransform()->Position(), right->GetTransform()->Position()), 0.7f);
        return !left->HasPath() && !right->HasPath();
      },
      5));
  EXPECT_NEAR(left->GetTransform()->Position().x, 16, 0.1f);

  std::vector<Ref<NavMeshAgent>> crowd;
  for (int i = 0; i < 12; ++i) crowd.push_back(MakeAgent({2.f + i, 0, 2}));
  // Twelve agents cannot all stand on one point, so those crowded out must give up their paths as
  // well, or the wait would run out.
  for (const auto& agent : crowd) agent->SetDestination({9, 0, 20});
  EXPECT_TRUE(
      StepUntil([&] { return std::ranges::none_of(crowd, [](const auto& agent) { return agent->HasPath(); }); }, 12));
}

TEST_F(NavigationTest, ALevelFromContentLeadsUpARampOnceItsAreaIsAllowed) {
  Content::AddFile("test/level.yaml", R"(
position: [100, 0, 0]
NavMeshSurface: {ground: [Default], buildOnStart: true}
children:
  - {name: floor, BoxCollider: {size: [10, 2, 10], center: [0, -1, 0]}}
  - name: ramp
    position: [0, 0, 5]
    rotation: [-30, 0, 0]
    BoxCollider: {size: [4, 0.2, 4], center: [0, -0.1, 2]}
  - {name: gate, NavMeshModifierVolume: {size: [6, 6, 6], center: [0, 0, 8], area: MainGate, affectedAgents: [Humanoid_Middle]}}
  - {name: walker, NavMeshAgent: {agentType: Humanoid_Middle, areas: [Walkable]}}
)");
  const auto agent = Instantiate(Assets::Load<SceneObject>("test/level"))->GetComponentInChildren<NavMeshAgent>();
  Step();
  for (int step = 0; step < 100; ++step) agent->Move({0, 0, 0.1f});
  // An area's border stops the agent at z = 5 itself, not a radius short of it as a wall does. Of
  // the ten units asked for, the rest is lost.
  EXPECT_NEAR(agent->GetTransform()->Position().z, 5, 0.01f);
  agent->areaMask |= 1 << NavMesh::GetAreaFromName("MainGate");
  for (int step = 0; step < 20; ++step) agent->Move({0, 0, 0.1f});
  EXPECT_NEAR(agent->GetTransform()->Position().z, 7, 0.01f);
  // The moves are level, yet the agent climbs: two units along a slope of 30 degrees give 2 × tan
  // 30° = 1.15.
  EXPECT_NEAR(agent->GetTransform()->Position().y, 1.15f, 0.2f);
}

TEST_F(NavigationTest, EveryFreeCellOfAClutteredRoomIsOnTheMeshAndWalksEnd) {
  for (int room = 0; room < 20; ++room) {
    std::vector<Ref<BoxCollider>> blocks;
    std::vector<Vector3> freeCells;
    for (int cell = 0; cell < 9 * 6; ++cell) {
      // The 54 cells of two by two fill the half before the wall: cell 0 is centred on (1, 1) and
      // cell 53 on (17, 11).
      const Vector3 center(cell % 9 * 2 + 1, 0, cell / 9 * 2 + 1);
      if (Random::Value() < 0.25f) {
        blocks.push_back(MakeBox(center, {2, 4, 2}, kWallLayer));
      } else {
        freeCells.push_back(center);
      }
    }
    surface->BuildNavMesh();
    for (const Vector3 cell : freeCells) ASSERT_TRUE(NavMesh::SamplePosition(cell, 0.01f)) << room << cell;
    // A block's middle is 1 from its faces and the mesh keeps 0.5 more, so nothing may be found
    // within 1.2.
    for (const auto& block : blocks)
      ASSERT_FALSE(NavMesh::SamplePosition(block->GetTransform()->Position(), 1.2f)) << room;

    const auto agent = MakeAgent(freeCells.front());
    // Blocks may shut the last cell off from the first, so only the walk's end is asked for, not
    // its arrival.
    agent->SetDestination(freeCells.back());
    ASSERT_TRUE(StepUntil([&] { return !agent->HasPath(); }, 15)) << room;
    Destroy(agent->GetSceneObject());
    for (const auto& block : blocks) Destroy(block->GetSceneObject());
  }
}

TEST_F(NavigationTest, CallsOnADisabledOrStrandedAgentAreHarmless) {
  const auto agent = MakeAgent({3, 0, 3});
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  agent->Move(Vector3::Right);
  EXPECT_EQ(agent->GetTransform()->Position().x, 3);

  agent->SetEnabled(true);
  agent->SetDestination({5, 0, 5});
  Destroy(surface->GetSceneObject());
  Step();
  EXPECT_FALSE(agent->HasPath());
  // Warp reports that it found no mesh but places the agent all the same, which the look below
  // relies on.
  EXPECT_FALSE(agent->Warp({4, 0, 4}));
  // With no mesh under it, no way is free: a look along one stops where it stands.
  const std::optional<NavMeshHit> look = agent->Raycast({9, 0, 4});
  ASSERT_TRUE(look);
  EXPECT_EQ(look->position, Vector3(4, 0, 4));
}

// An agent whose body stands above its feet stands as high over the point that it is warped to, on the mesh or off it,
// rather than stand on the point until it finds a mesh again.
TEST_F(NavigationTest, AWarpedAgentStandsItsBaseOffsetAboveThePoint) {
  const auto agent = MakeAgent({3, 0, 3});
  agent->baseOffset = 0.5f;
  EXPECT_TRUE(agent->Warp({5, 0, 5}));
  EXPECT_NEAR(agent->GetTransform()->Position().y, 0.5f, 0.1f);
  EXPECT_FALSE(agent->Warp({40, 2, 40}));
  EXPECT_EQ(agent->GetTransform()->Position(), Vector3(40, 2.5f, 40));
}

TEST_F(NavigationTest, TheCheckNamesEachAgentTypeThatNoneIs) {
  Content::AddFile("prefabs/test/surfaces.set.yaml",
                   "serving: {NavMeshSurface: {agentTypes: [Humanoid, Giant]}}\n"
                   "passing: {NavMeshSurface: {passes: {FlyingMob: [Default], Ghost: [Default]}}}\n");
  // Each prefab also names a type that exists, and the matcher allows exactly two complaints, so a
  // false one about Humanoid or FlyingMob would fail too.
  EXPECT_THAT(
      ContentCheck::Run("prefabs/test"),
      testing::UnorderedElementsAre(testing::HasSubstr("surfaces.set.yaml:1: agentTypes: 'Giant' names no agent type"),
                                    testing::HasSubstr("surfaces.set.yaml:2: Ghost: 'Ghost' names no agent type")));
}

}  // namespace
}  // namespace engine
