#include <set>

#include "engine/assets/content.h"
#include "engine/scene/transform.h"
#include "game/battle/components/shooting_components.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/statuses/elemental_effect.h"
#include "support/game/run_screens_test.h"

namespace torvane {
namespace {

/// The shots that may kill outright, in a real room, where a kill runs its whole course.
class FinishingShotsTest : public RunScreensRoomTest {
 protected:
  void SetUp() override {
    RunScreensRoomTest::SetUp();
    // Shots that always roll the kill.
    Content::AddFile("effects/test/CertainMercy.yaml",
                     "{type: DistanceAttEffect, shellEffect: {extends: effects/shells/MercyShell, instaKillCoef: 1}}");
    Content::AddFile(
        "effects/test/CertainBoulder.yaml",
        "{type: DistanceAttEffect, shellEffect: {extends: effects/shells/SlingBoulder, instaKillCoef: 1}}");
    PlayRoom("s.......s\n.........\n.........\n.........\n....@....");
    StillFight(2);
    ShootSingly("HeroBolt");
  }

  /// The monster stands 5 m before the hero, who aims at him.
  void Shoot(const std::string& attack, const Ref<Entity>& monster) {
    Place(Hero(), CellCenter(4, 0));
    Place(monster, CellCenter(4, 0) + Vector3::Forward * 5);
    TransformOf(Hero())->LookAt(PositionOf(monster));
    Hero()->GetComponent<AimComponent>()->data = {
        .shooterId = Hero()->Id, .aimEnemyId = monster->Id, .SpellAimPos = PositionOf(monster)};
    const Shared<BaseEffect> copy = CopyOfEffect(attack);
    copy->InitEffect(Hero(), Entities());
    copy->DoAction(Hero(), Entities());
    thrown.clear();
    for (int frame = 0; frame < 100; ++frame) {
      player.Wait(0.02f);
      for (const Ref<DamageUIElement>& element : Damage()->GetComponentsInChildren<DamageUIElement>()) {
        if (element->GetSceneObject()->ActiveInHierarchy()) thrown.insert(element->GetText()->GetText());
      }
    }
  }

  /// The words and numbers that the last shot threw.
  std::set<std::string> thrown;

  void Poison(const Ref<Entity>& monster) {
    Get<BaseEffectHelperLinks>()
        ->EffectStackManager->EffectStacks[{monster->Id, EffectStackManager::StandartElementPoison}] = {};
  }
};

TEST_F(FinishingShotsTest, AMercyShotFinishesOnlyThePoisoned) {
  const Ref<Entity> monster = Enemies().at(0);
  Shoot("CertainMercy", monster);
  EXPECT_GT(Health(monster), 0);
  EXPECT_EQ(Enemies().size(), 2);

  Poison(monster);
  Shoot("CertainMercy", monster);
  EXPECT_EQ(Enemies().size(), 1);
  // The word of the kill is a text of its own, not its key over the fallen.
  EXPECT_TRUE(thrown.contains("Mercy!")) << testing::PrintToString(thrown);
}

TEST_F(FinishingShotsTest, AnEpicStoneFlattensAMonsterButNeverABoss) {
  const Ref<Entity> boss = Enemies().at(0);
  MakeBoss(boss);
  const float before = Health(boss);
  Shoot("CertainBoulder", boss);
  EXPECT_LT(Health(boss), before);
  EXPECT_EQ(Enemies().size(), 2);

  Shoot("CertainBoulder", Enemies().at(1));
  EXPECT_EQ(Enemies().size(), 1);
}

}  // namespace
}  // namespace torvane
