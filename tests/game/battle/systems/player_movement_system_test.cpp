#include "game/battle/systems/player_movement_system.h"

#include "engine/animation/animator.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/core/ecs/entity.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using TurnTest = RoomTest;

TEST_F(TurnTest, ATurnLeansTheHeroByItsAngleAndAStillOneEasesHimBack) {
  PlayRoom(".........");
  const Ref<Animator> animator = Hero()->GameObjectController.As<PlayerView>()->GetAnimator();
  const auto turn = [&](float fromYaw, float toYaw) {
    PlayerRotationToAnimation::ApplyPlayerRotationAnimation(Hero(), Quaternion::Euler(0, fromYaw, 0),
                                                            Quaternion::Euler(0, toYaw, 0));
    return animator->GetFloat("Turn");
  };
  struct Case {
    float from, to, turn;
  };
  // Turns of more than 5 degrees lean by a tenth of a unit a degree, up to 1; under 3 degrees the lean eases back by
  // 0.075 a call, and between the two it stays. The way round the shorter arc decides the side.
  const Case cases[] = {{0, 6, 0.6f}, {0, 2, 0.525f},  {0, 4, 0.525f}, {0, 30, 1},
                        {0, -30, -1}, {0, 0, -0.925f}, {350, 10, 1},   {10, 350, -1}};
  animator->SetFloat("Turn", 0);
  for (const auto& [from, to, expected] : cases) EXPECT_NEAR(turn(from, to), expected, 1e-4f) << from << " to " << to;
}

}  // namespace
}  // namespace torvane
