#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/effects/shells/shell_view.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// A boss who fights as he does in his chapter, before a hero who holds his fire and cannot die.
class BossShellsTest : public RoomTest, public testing::WithParamInterface<const char*> {
 protected:
  static bool ShellsFly() {
    for (const Ref<ShellView>& shell : SceneManager::FindObjectsOfType<ShellView>())
      if (shell->GetSceneObject()->ActiveInHierarchy()) return true;
    return false;
  }
};

TEST_P(BossShellsTest, WhatHeHasLooseWhenHeFallsHurtsNobody) {
  PlayRoom("....b....\n.........\n.........\n.........\n....@....", fmt::format("{{b: {}}}", GetParam()));
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
  HoldFire();
  Toughen(Hero());
  // He fights until his shells are in the air, and falls as they fly at the hero.
  ASSERT_TRUE(StepUntil(ShellsFly, 20)) << GetParam() << " never shoots";
  const float health = Health(Hero());
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  const bool flying = ShellsFly();
  StepSeconds(4);
  // The hearts that he dropped may have come to the hero meanwhile.
  EXPECT_GE(Health(Hero()), health) << (flying ? "shells that flew on" : "a blow struck as he fell");
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossShellsTest,
                         testing::Values("old_stump", "slime_king", "scorpion_queen", "sun_pharaoh", "elder_yeti",
                                         "winter_witch", "forge_titan", "ember_dragon"),
                         RowNamedByItsId());

}  // namespace
}  // namespace torvane
