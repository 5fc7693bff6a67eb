/*
 * Plays one small room with dummies and follows the aim ring as its target is killed, replaced and
 * then hidden. The helpers look up the entity that is aimed at and search its scene objects for
 * the ring, so each check compares live objects rather than names.
 */
#include "game/presentation/vfx/vfx_system.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_play_test.h"

namespace torvane {
namespace {

class VFXSystemTest : public RoomPlayTest {
 protected:
  /// The aim ring, if it stands under that character, shown or not.
  static Ref<VFXView> RingUnder(const Ref<Entity>& character) {
    for (const Ref<VFXView>& view : character->GameObjectController->GetComponentsInChildren<VFXView>(true)) {
      // The name is matched by its beginning, so a suffix after it does no harm.
      if (view->GetSceneObject()->name.starts_with(VFXSystem::AimVFXName)) return view;
    }
    return nullptr;
  }

  static Ref<Entity> Aimed() { return Entities()->GetEntityById(AimedId()); }
};

TEST_F(VFXSystemTest, TheAimRingStandsUnderTheTargetFollowsTheNextAndHidesWithNone) {
  PlayWithDummies(R"(
    ....s....
    .........
    s...@....
    .........)");
  StepSeconds(0.5f);
  const Ref<Entity> first = Aimed();
  ASSERT_TRUE(first);
  const Ref<VFXView> ring = RingUnder(first);
  ASSERT_TRUE(ring);
  EXPECT_TRUE(ring->GetSceneObject()->ActiveInHierarchy());
  EXPECT_EQ(ring->GetTransform()->LocalPosition(), Vector3{});

  Get<DeathFactory>()->KillEntity(first->Id);
  StepSeconds(3);
  const Ref<Entity> second = Aimed();
  ASSERT_TRUE(second && second != first);
  // The same instance as under the first target: the ring moves over and is not made anew.
  EXPECT_EQ(RingUnder(second), ring);
  EXPECT_TRUE(ring->GetSceneObject()->ActiveInHierarchy());

  second->GameObjectController->GetSceneObject()->SetActive(false);
  Step();
  // `ActiveInHierarchy` would be false under a hidden parent anyway; `ActiveSelf` shows that the
  // ring itself was switched off.
  EXPECT_FALSE(ring->GetSceneObject()->ActiveSelf()) << "a hidden target shows no ring";
}

}  // namespace
}  // namespace torvane
