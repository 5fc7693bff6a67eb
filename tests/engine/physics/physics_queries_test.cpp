#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "support/colliders.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// What the world's rays, casts and overlaps find, at once and without a step.
using PhysicsQueriesTest = EngineTest;

TEST_F(PhysicsQueriesTest, RaysGiveExactFacesAndIgnoreWhatTheyStartIn) {
  const auto wall = MakeBox({0, 0, 10}, {40, 4, 2});
  const auto hit = Physics::Raycast({-5, 0, 0}, {1, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  EXPECT_EQ(hit->normal, Vector3::Back);
  EXPECT_NEAR(hit->point.x, 4, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({}, Vector3::Forward, 8.9f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 10}, Vector3::Forward));
  EXPECT_FALSE(Physics::Raycast({}, Vector3::Zero));
  EXPECT_FALSE(Physics::Raycast({0, 2.1f, 0}, Vector3::Forward));
  EXPECT_NEAR(Physics::SphereCast({}, 1, Vector3::Forward, 20)->distance, 8, 1e-3f);
}

TEST_F(PhysicsQueriesTest, QueriesFilterSortAndSeeMovesAtOnce) {
  const auto far = MakeCollider<CapsuleCollider>({0, 0, 6}, 3);
  const auto near = MakeTrigger({0, 0, 3}, 4);
  std::array<RaycastHit, 1> buffer;
  EXPECT_EQ(Physics::RaycastAll({}, Vector3::Forward, buffer, 10), 1);
  EXPECT_EQ(buffer[0].collider, near);
  EXPECT_EQ(Physics::Raycast({}, Vector3::Forward, 10, 1 << 3)->collider, far);
  EXPECT_EQ(Physics::Raycast({}, Vector3::Forward, 10, {LayerMask::Everything(), QueryTriggers::Ignore})->collider,
            far);

  const auto parent = SceneObject::Create();
  far->GetTransform()->SetParent(parent->GetTransform());
  Step();
  parent->GetTransform()->SetPosition({0, 0, -5});
  EXPECT_THAT(Physics::OverlapSphere({}, 4), ElementsAre(far, near));
  far->SetEnabled(false);
  EXPECT_THAT(Physics::OverlapSphere({}, 4), ElementsAre(near));
}

// The nearest hit is found without the others, and must be the first of them: of two as near, the older collider.
TEST_F(PhysicsQueriesTest, LongCastsThroughAMovingCrowdFindWhatEachColliderWouldSayAlone) {
  RandomSource random(7);
  std::vector<Ref<SphereCollider>> crowd;
  for (int i = 0; i < 300; ++i)
    crowd.push_back(MakeCollider<SphereCollider>({random.RangeFloat(0, 18), 1, random.RangeFloat(0, 104)}));
  // Moves over many steps leave the trees as a fight does; some move as twins, in the same place, and a third fly
  // at an even pace, as shells do, and turn back.
  for (int step = 0; step < 30; ++step) {
    for (size_t i = 0; i < crowd.size(); ++i) {
      const float pace = step < 20 ? 0.4f : -0.4f;
      crowd[i]->GetTransform()->Translate(i % 3 == 0
                                              ? Vector3(pace / 2, 0, pace)
                                              : Vector3(random.RangeFloat(-.3f, .3f), 0, random.RangeFloat(-.3f, .3f)));
    }
    if (step == 10) {
      for (int i = 0; i < 300; i += 10)
        crowd.push_back(MakeCollider<SphereCollider>(crowd[i]->GetTransform()->Position()));
    }
    for (size_t twin = 300, i = 0; twin < crowd.size(); ++twin, i += 10)
      crowd[twin]->GetTransform()->SetPosition(crowd[i]->GetTransform()->Position());
    Step();
  }
  for (int cast = 0; cast < 40; ++cast) {
    const Vector3 from{random.RangeFloat(0, 18), 1, random.RangeFloat(0, 104)};
    const Vector3 direction = Vector3(random.RangeFloat(-1, 1), 0, random.RangeFloat(-1, 1)).Normalized();
    const float radius = cast % 2 ? 0.4f : 0, reach = random.RangeFloat(5, 120);
    std::vector<RaycastHit> hits(crowd.size());
    hits.resize(Physics::SphereCastAll(from, radius, direction, hits, reach));
    std::set<Ref<Collider>> found, alone;
    for (const RaycastHit& hit : hits) found.insert(hit.collider);
    for (const Ref<SphereCollider>& sphere : crowd) {
      if (sphere->WorldShape().Cast(Ray(from, direction), radius, reach)) alone.insert(sphere);
    }
    EXPECT_EQ(found, alone) << "cast " << cast;
    const std::optional<RaycastHit> nearest = Physics::SphereCast(from, radius, direction, reach);
    ASSERT_EQ(nearest.has_value(), !hits.empty()) << "cast " << cast;
    if (!nearest) continue;
    EXPECT_EQ(nearest->collider, hits.front().collider) << "cast " << cast;
    EXPECT_EQ(nearest->distance, hits.front().distance) << "cast " << cast;
  }
}

// A collider that has only moved is measured from what the world keeps of it: a change to it or to its scale counts.
TEST_F(PhysicsQueriesTest, ChangesToAMovedCollidersFormAndScaleCountAtOnce) {
  const auto sphere = MakeCollider<SphereCollider>({});
  const auto parent = SceneObject::Create();
  sphere->GetTransform()->SetParent(parent->GetTransform());
  const auto touches = [](float z) { return Physics::CheckSphere({0, 0, z}, 0.01f); };
  sphere->GetTransform()->Translate({0, 0, 2});
  EXPECT_TRUE(touches(2.45f));
  EXPECT_FALSE(touches(2.6f));
  sphere->SetRadius(1);
  EXPECT_TRUE(touches(2.95f));
  sphere->SetCenter({0, 0, 1});
  EXPECT_TRUE(touches(3.95f));
  // Twice the scale: from 4 to 8.
  parent->GetTransform()->SetLocalScale(Vector3::One * 2);
  EXPECT_TRUE(touches(7.95f));
  EXPECT_FALSE(touches(8.1f));
  sphere->SetTrigger(true);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 6}, 0.1f, {LayerMask::Everything(), QueryTriggers::Ignore}).empty());
}

// The world keeps of a body only what its last measuring needs again, by slot: whatever happens to a collider and to
// the slot it leaves, a query finds just what each collider's own shape would say.
TEST_F(PhysicsQueriesTest, QueriesAgreeWithEachCollidersShapeThroughSlotsReusedAndBodiesChanged) {
  std::vector<Ref<Collider>> colliders;
  const auto disagreement = [&]() -> std::optional<Vector3> {
    for (float x = -6; x <= 6; x += 0.25f) {
      for (float z = -6; z <= 6; z += 0.25f) {
        const PhysicsShape probe{.center = {x, 0, z}, .radius = 0.01f};
        std::set<Ref<Collider>> found, alone;
        for (const Ref<Collider>& collider : Physics::OverlapSphere(probe.center, probe.radius)) found.insert(collider);
        for (const Ref<Collider>& collider : colliders) {
          if (collider->IsActiveAndEnabled() && collider->WorldShape().Overlaps(probe)) alone.insert(collider);
        }
        if (found != alone) return probe.center;
      }
    }
    return std::nullopt;
  };
  // A ball at its object's origin, at a scale of one, as a shell flies, gives its slot to a long box off its origin,
  // turned and scaled.
  const auto ball = MakeCollider<SphereCollider>({1, 0, 1});
  colliders.push_back(ball);
  Step();
  ball->SetEnabled(false);
  const auto box = MakeBox({}, {4, 1, 0.5f});
  box->SetCenter({0, 0, 1});
  box->GetTransform()->SetRotation(Quaternion::Euler({0, 30, 0}));
  box->GetTransform()->SetLocalScale({1, 1, 2});
  colliders.push_back(box);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"slot taken by a box", [] {}},
      {"the ball back in another slot", [&] { ball->SetEnabled(true); }},
      {"box at a scale of one again", [&] { box->GetTransform()->SetLocalScale(Vector3::One); }},
      {"box turned", [&] { box->GetTransform()->SetRotation(Quaternion::Euler({0, 75, 0})); }},
      {"box teleported", [&] { box->GetTransform()->SetPosition({-3, 0, 2}); }},
      {"box centred on its origin", [&] { box->SetCenter({}); }},
      {"box resized", [&] { box->SetSize({1, 1, 5}); }},
      {"box off and on",
       [&] {
         box->SetEnabled(false);
         box->SetEnabled(true);
       }},
      {"ball scaled", [&] { ball->GetTransform()->SetLocalScale(Vector3::One * 3); }},
      {"ball scaled back and moved",
       [&] {
         ball->GetTransform()->SetLocalScale(Vector3::One);
         ball->GetTransform()->Translate({0, 0, -2});
       }},
  };
  for (const auto& [change, make] : changes) {
    make();
    EXPECT_EQ(disagreement(), std::nullopt) << change << ", at once";
    Step();
    EXPECT_EQ(disagreement(), std::nullopt) << change << ", after a step";
  }
}

// A UI component on it gives the object a transform of another kind, and the old one is freed at the frame's end.
TEST_F(PhysicsQueriesTest, AColliderFollowsTheTransformThatReplacesItsObjects) {
  const auto box = MakeBox({}, Vector3::One);
  box->GetSceneObject()->AddComponent<RectTransform>();
  Step();
  box->GetTransform()->SetPosition({0, 0, 5});
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 5}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({}, 0.1f));
}

// A ray cast again from where it was must answer as a fresh cast would, whatever has changed among the colliders of
// its layers in between.
TEST_F(PhysicsQueriesTest, ARepeatedRayAnswersAsAFreshOneAfterEachChange) {
  constexpr int kWalls = 3, kShells = 4;
  const QueryFilter walls = LayerMask(1 << kWalls);
  const auto wall = MakeBox({0, 0, 10}, {4, 4, 1}, kWalls);
  const auto shell = MakeCollider<SphereCollider>({0, 0, 5}, kShells);
  RepeatedRaycast ray;
  const auto agrees = [&](Vector3 from = {}, float reach = 50) {
    const auto fresh = Physics::Raycast(from, Vector3::Forward, reach, walls);
    const auto repeated = ray.Cast(from, Vector3::Forward, reach, walls);
    if (fresh.has_value() != repeated.has_value()) return false;
    return !fresh || (fresh->collider == repeated->collider && fresh->point == repeated->point);
  };
  Ref<BoxCollider> nearer;
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"another layer's collider moves", [&] { shell->GetTransform()->Translate({0, 0, 1}); }},
      {"the wall moves", [&] { wall->GetTransform()->Translate({0, 0, 2}); }},
      {"it grows", [&] { wall->SetSize({4, 4, 3}); }},
      {"a nearer wall comes", [&] { nearer = MakeBox({0, 0, 6}, {4, 4, 1}, kWalls); }},
      {"it is switched off", [&] { nearer->SetEnabled(false); }},
      {"it is switched on again", [&] { nearer->SetEnabled(true); }},
      {"its object is destroyed", [&] { Destroy(nearer->GetSceneObject()); }},
      {"the wall's object leaves the layer", [&] { wall->GetSceneObject()->SetLayer(kShells); }},
      {"a step takes that in", [&] { Step(); }},
  };
  for (const auto& [change, make] : changes) {
    EXPECT_TRUE(agrees()) << "before " << change;
    make();
    EXPECT_TRUE(agrees()) << change;
    EXPECT_TRUE(agrees({0, 0, -1}, 40)) << change << ", from elsewhere";
  }
}

TEST_F(PhysicsQueriesTest, AnOrientedBoxFindsOnlyWhatLiesAlongIt) {
  const auto along = MakeCollider<CapsuleCollider>({3, 0, 3});
  const auto touching = MakeBox({-2.6f, 0, -1.4f}, Vector3::One);
  MakeCollider<CapsuleCollider>({3, 0, 1.4f});
  MakeBox({-3, 0, 3}, Vector3::One);
  EXPECT_THAT(Physics::OverlapBox({}, {0.5f, 1, 5}, Quaternion::Euler(0, 45, 0)), ElementsAre(touching, along));
}

TEST_F(PhysicsQueriesTest, OverlapsOfBoxesAndCapsulesAgreeWithTheirGaps) {
  const auto random = [](float reach) { return Vector3(Random::Value(), Random::Value(), Random::Value()) * reach; };
  const auto randomShape = [&](bool capsule, float size) {
    return capsule ? PhysicsShape{.extents = {0, Random::RangeFloat(0.1f, 2), 0}, .radius = Random::Value()}
                   : PhysicsShape{.extents = random(size)};
  };
  for (int i = 0; i < 20000; ++i) {
    PhysicsShape a = randomShape(i % 2 == 0, i % 5 == 0 ? 30 : 3), b = randomShape(i % 3 == 0, 3);
    const Vector3 offset = i % 7 == 0 ? random(4).WithY(0) : random(4);
    const Vector3 gaps = offset - a.extents - b.extents;
    const float deepest = std::max({gaps.x, gaps.y, gaps.z});
    const float gap = (deepest < 0 ? deepest : Vector3::Max(gaps, {}).Magnitude()) - a.radius - b.radius;
    a.rotation = b.rotation = i % 11 < 6 ? Quaternion::Identity : Quaternion::Euler(random(360));
    a.center = random(100);
    b.center = a.center + a.rotation * offset;
    if (std::abs(gap) > 0.01f) ASSERT_EQ(a.Overlaps(b), gap < 0) << "case " << i << ", gap " << gap;
  }
}

}  // namespace
}  // namespace engine
