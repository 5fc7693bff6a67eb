#include "game/battle/characters/ally_view.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/effect_factory.h"
#include "game/run/death/death_factory.h"
#include "game/run/player_progress.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

class SummonedAlliesTest : public RoomTest {
 protected:
  void Begin() {
    PlayRoom("s.......s\n.........\n....@....");
    WaitForStage(GameStage::Battle);
    ASSERT_TRUE(StepUntil([] { return Enemies().size() == 2; }, 5));
    HoldFire();
    for (const Ref<Entity>& enemy : Enemies()) {
      Pacify(enemy);
      Toughen(enemy);
    }
  }

  static std::vector<Ref<Entity>> Allies(std::string_view kind) {
    std::vector<Ref<Entity>> allies;
    for (const Ref<Entity>& character : Entities()->QueryEntities<CharacteristicsComponent>(1)) {
      if (CharacteristicsComponent::Of(character)->Id == kind) allies.push_back(character);
    }
    return allies;
  }

  static float Saved(const std::string& key) {
    return Get<LocalDataBase>()->PlayerProgress->TempSaveablePlayerCharacteristics.Characteristics.GetOr(key, -99);
  }

  static void Kill(const Ref<Entity>& character) {
    Params(character).SetFloat("health", 0);
    Get<DeathFactory>()->KillEntity(character->Id);
  }
};

TEST_F(SummonedAlliesTest, ASquireFightsComesBackAfterHisPeriodAndIsNotMistakenForAnotherKind) {
  Begin();
  GiveEffect("SquiresOath");
  ASSERT_TRUE(StepUntil([] { return Allies("royal_squire").size() == 1; }, 3));
  EXPECT_EQ(Params(Allies("royal_squire")[0]).IntOr("AllyId", -1), 0);
  EXPECT_EQ(Saved("royal_squire_0_Alive"), 1);

  // A wolf of the same number must not be taken for him.
  Await(Get<GamePool>()->AllyViewPool->Prewarm("druid_wolf",
                                               Get<PrefabsConfig>()->AllyList->Find("druid_wolf")->allyRef, 1, false));
  const auto wolf = New<AllySpawningRequestData>();
  wolf->Position = PositionOf(Hero()) + Vector3::Right * 3;
  wolf->AllyTypeName = "druid_wolf";
  wolf->AllyId = 0;
  Entities()->AddEntity(
      Get<EntitySpawningRequestFactory>()->Create(Entities()->RequestEntityId(), FactoryTypeEnum::Ally, wolf));
  ASSERT_TRUE(StepUntil([] { return Allies("druid_wolf").size() == 1; }, 3));
  Params(Allies("druid_wolf")[0]).SetFloat("health", 7);

  Kill(Allies("royal_squire")[0]);
  StepSeconds(0.5f);
  EXPECT_EQ(Saved("royal_squire_0_Alive"), -1);
  EXPECT_GT(Saved("royal_squire_0_Effect"), 11);
  EXPECT_FLOAT_EQ(Params(Allies("druid_wolf")[0]).FloatOr("health"), 7);
  StepSeconds(10);
  EXPECT_TRUE(Allies("royal_squire").empty());
  ASSERT_TRUE(StepUntil([] { return Allies("royal_squire").size() == 1; }, 3));
}

}  // namespace
}  // namespace torvane
