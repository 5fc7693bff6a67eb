#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/base_ai_state.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effects_book.h"
#include "game/effects/shells/bullet_data.h"
#include "game/effects/system/effect_factory.h"
#include "game/run/player_progress.h"
#include "game/ui/run/bars/health_bar.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

class SummonedAlliesTest : public RoomTest {
 protected:
  void Begin() {
    PlayRoom("s.......s\n.........\n....@....");
    StillFight(2);
  }

  static std::vector<Ref<Entity>> Allies(std::string_view kind) {
    std::vector<Ref<Entity>> allies;
    for (const Ref<Entity>& character :
         Entities()->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup)) {
      if (CharacteristicsComponent::Of(character)->Id == kind) allies.push_back(character);
    }
    return allies;
  }

  static float Saved(const std::string& key) {
    return Get<LocalDataBase>()->PlayerProgress->TempSaveablePlayerCharacteristics.Characteristics.GetOr(key, -99);
  }

  /// A druid's wolf of number 0 beside the hero, as his ability calls one. Whether it came.
  bool SummonWolf() {
    Await(Get<GamePool>()->AllyViewPool->Prewarm(
        "druid_wolf", Get<PrefabsConfig>()->AllyList->Find("druid_wolf")->allyRef, 1, false));
    const auto wolf = New<AllySpawningRequestData>();
    wolf->Position = PositionOf(Hero()) + Vector3::Right * 3;
    wolf->AllyTypeName = "druid_wolf";
    wolf->AllyId = 0;
    Entities()->AddEntity(
        Get<EntitySpawningRequestFactory>()->Create(Entities()->RequestEntityId(), FactoryTypeEnum::Ally, wolf));
    return StepUntil([] { return Allies("druid_wolf").size() == 1; }, 3);
  }

  /// The health bars drawn over the room's characters.
  static long ShownBars() {
    return std::ranges::count_if(
        Get<ScreenManager>()->GetLoadedScreen(ScreensNames::HPBars)->GetComponentsInChildren<HealthBar>(),
        [](const Ref<HealthBar>& bar) { return bar->GetSceneObject()->ActiveInHierarchy(); });
  }

  /// Steps until so many squires stand in the room, each too tough to die.
  bool Squires(size_t count, float seconds) {
    return StepUntil(
        [&] {
          for (const Ref<Entity>& squire : Allies("royal_squire")) Toughen(squire);
          return Allies("royal_squire").size() == count;
        },
        seconds);
  }
};

TEST_F(SummonedAlliesTest, ASquireFightsComesBackAfterHisPeriodAndIsNotMistakenForAnotherKind) {
  Begin();
  GiveEffect("SquiresOath");
  ASSERT_TRUE(StepUntil([] { return Allies("royal_squire").size() == 1; }, 3));
  EXPECT_EQ(Params(Allies("royal_squire")[0]).IntOr("AllyId", -1), 0);
  EXPECT_EQ(Saved("royal_squire_0_Alive"), 1);

  // A wolf of the same number must not be taken for him.
  ASSERT_TRUE(SummonWolf());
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

// A druid's wolf fights beside the hero without a bar of its own, where his squire shows one.
TEST_F(SummonedAlliesTest, ADruidsWolfShowsNoHealthBar) {
  Begin();
  StepSeconds(0.5f);
  const long bars = ShownBars();
  GiveEffect("SquiresOath");
  ASSERT_TRUE(Squires(1, 3));
  StepSeconds(0.5f);
  ASSERT_EQ(ShownBars(), bars + 1);
  // A spare bar of the wolf's kind, so that only his kind keeps him bare.
  Await(Get<GamePool>()->HpBarPool->Prewarm("Ally", AssetReference("ui/run/ally_bar"), 4, true));
  ASSERT_TRUE(SummonWolf());
  StepSeconds(0.5f);
  EXPECT_EQ(ShownBars(), bars + 1);
}

// An oath taken at a level-up in the middle of a fight calls the squire there and then, before the next room pools
// anything for him: he must come with his bar all the same.
TEST_F(SummonedAlliesTest, ASquireCalledUpInTheMiddleOfAFightShowsHisBar) {
  Begin();
  StepSeconds(0.5f);
  const long bars = ShownBars();
  ASSERT_FALSE(Get<GamePool>()->HpBarPool->CanSpawn("Ally"));
  Get<ICharacteristicsManager>()->ApplyAbilityToPlayerAfterChooseEffect(
      Get<EffectsBook>()->GetConfigByName("SquiresOath"));
  ASSERT_TRUE(Squires(1, 3));
  StepSeconds(0.5f);
  EXPECT_EQ(ShownBars(), bars + 1);
}

TEST_F(SummonedAlliesTest, AnOathTakenTwiceBringsTwoSquiresIntoEveryRoom) {
  Begin();
  // The second oath is taken while the first squire is down, and his figure waits in the pool: the new squire must
  // not take the figure that the first will want back. The pool holds what a room makes for one oath.
  Await(Get<GamePool>()->AllyViewPool->Prewarm(
      "royal_squire", Get<PrefabsConfig>()->AllyList->Find("royal_squire")->allyRef, 1, false));
  GiveEffect("SquiresOath");
  ASSERT_TRUE(Squires(1, 3));
  Kill(Allies("royal_squire")[0]);
  ASSERT_TRUE(StepUntil([] { return Get<GamePool>()->AllyViewPool->CanSpawn("royal_squire"); }, 5));
  GiveEffect("SquiresOath");
  ASSERT_TRUE(Squires(1, 3));
  // He comes back after his twelve seconds.
  ASSERT_TRUE(Squires(2, 14));

  // The next room's pool is made once for each kind of ability, yet both come again, and no request for a figure
  // that another request will take fails.
  SetNextRooms("s.......s\n.........\n....@....");
  StrikeDownTheEnemies();
  WalkOnToTheNextRoom();
  ASSERT_TRUE(StepUntil([] { return Stage() == GameStage::Battle; }, 10));
  ASSERT_TRUE(Squires(2, 3));
  std::vector<int> ids;
  for (const Ref<Entity>& squire : Allies("royal_squire")) ids.push_back(Params(squire).IntOr("AllyId", -1));
  std::ranges::sort(ids);
  EXPECT_EQ(ids, (std::vector<int>{0, 1}));
}

// Between waves an ally's round can come to its strike with no one to strike, which skips the wind-up before it, and
// the strike then waits there: the first monster that it finds must not take the blow at once, with no wind-up nor
// swing, but only once the round has come round to it again.
TEST_F(SummonedAlliesTest, AnAllyThatComesToItsStrikeWithNoTargetDoesNotStrikeTheFirstItFinds) {
  Begin();
  ASSERT_TRUE(SummonWolf());
  const Ref<Entity> wolf = Allies("druid_wolf")[0];
  Toughen(wolf);
  Place(wolf, PositionOf(Enemies().front()) + Vector3{1, 0, 0});
  StepSeconds(1);
  const Ref<MonsterAI> ai = wolf->GetComponent<AIComponent>()->AI;
  const auto strike =
      std::ranges::find_if(ai->AllStates(), [](const Shared<BaseAiState>& state) { return state.Is<AttackState>(); });
  ASSERT_NE(strike, ai->AllStates().end());
  int blows = 0;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(
      wolf, [&](const DamageSendData& hit) { blows += hit.Sender == wolf; });
  ai->TargetBaseController = nullptr;
  ai->SwitchStateImmediately(*strike, 1, wolf->GetComponent<CharacteristicsComponent>(), nullptr);
  StepSeconds(0.5f);
  EXPECT_TRUE(ai->TargetBaseController) << "it found no monster beside it";
  EXPECT_EQ(blows, 0) << "it struck with no wind-up";
}

// The fight stands still while the hero lies fallen, and the shells of his allies still in flight hurt nobody then, as
// his own do not: one that reached the last monster would win the room under his body.
TEST_F(SummonedAlliesTest, AnAllysShellHurtsNobodyWhileTheHeroLiesFallen) {
  Begin();
  ASSERT_TRUE(SummonWolf());
  const Shared<DamageInRangeOperations> operations =
      Get<DamageInRangeOperationsFactory>()->Create(Allies("druid_wolf")[0]);
  const Ref<Entity> monster = Enemies().front();
  const BulletData shell{.Damage = 30, .ShooterTag = Tag::Ally};
  const float health = Health(monster);
  operations->MainWeaponSetDamage(shell, monster, Entities(), "Pet");
  ASSERT_LT(Health(monster), health) << "the shell never hurt";

  Kill(Hero());
  Step();
  const float fallen = Health(monster);
  operations->MainWeaponSetDamage(shell, monster, Entities(), "Pet");
  EXPECT_FLOAT_EQ(Health(monster), fallen);
}

}  // namespace
}  // namespace torvane
