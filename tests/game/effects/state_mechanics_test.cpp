#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/imposed_states.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "support/game/loadout_test.h"

namespace torvane {
namespace {

/// The states that a worn item's hits put an enemy in, and those that they hold off.
using StateMechanicsTest = LoadoutTest;

TEST_F(StateMechanicsTest, TheClubFrightensOnceUntilTheStateEnds) {
  Wear({"iron_cleaver"});
  const Ref<Entity> enemy = StartFight();
  Hit(enemy, "WeaponHeavy");
  Hit(enemy, "WeaponFast", DamageType::fire);
  EXPECT_EQ(StatesOn(enemy), 0);

  Hit(enemy, "WeaponFast");
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 1);
  EXPECT_TRUE(enemy->GetComponent<MeleeAttackComponent>()->Data.IsDisable);

  StepSeconds(2.6f);
  EXPECT_EQ(StatesOn(enemy), 0);
  EXPECT_FALSE(enemy->GetComponent<MeleeAttackComponent>()->Data.IsDisable);
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 1);
}

TEST_F(StateMechanicsTest, BossesAreNeverPutInAState) {
  Wear({"iron_cleaver"});
  const Ref<Entity> enemy = StartFight();
  MakeBoss(enemy);
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 0);
}

TEST_F(StateMechanicsTest, TheViperFangParalysesOnHeavyHitsAndHoldsOffOtherStates) {
  Wear({"bog_flask", "iron_cleaver"});
  const Ref<Entity> enemy = StartFight();
  const auto state = [&] { return enemy->GetComponent<AIComponent>()->AI->CurrentState(); };
  Hit(enemy, "WeaponHeavy", DamageType::poison);
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 0);
  Hit(enemy, "WeaponHeavy");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 1);
  EXPECT_TRUE(state().Is<ViperBiteState>());
  // The club's fear waits for the bite to pass: 1.5 seconds.
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_FALSE(state().Is<FearState>());
  StepSeconds(1.4f);
  EXPECT_EQ(StatesOn(enemy), 0);
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_TRUE(state().Is<FearState>());
}

TEST_F(StateMechanicsTest, TheWolfWhipBlindsAnArcherButOnlyDazesABrawler) {
  Wear({"briar_whip"});
  StartFight("s.......a\n.........\n.........\n....@....", 2);
  struct Case {
    const char* monster;
    bool blinded;
  };
  for (const Case& c : {Case{"moss_slime", false}, Case{"thistle_archer", true}}) {
    SCOPED_TRACE(c.monster);
    const std::vector<Ref<Entity>> enemies = Enemies();
    const Ref<Entity> enemy = *std::ranges::find_if(
        enemies, [&](const Ref<Entity>& e) { return CharacteristicsComponent::Of(e)->Id == c.monster; });
    Pacify(enemy);
    const Shared<BaseAiState> before = enemy->GetComponent<AIComponent>()->AI->CurrentState();
    Hit(enemy, "WeaponFast");
    StepSeconds(0.1f);
    // Either way it carries the state, which holds off any other for its 3 seconds.
    EXPECT_EQ(StatesOn(enemy), 1);
    EXPECT_EQ(enemy->GetComponent<AIComponent>()->AI->CurrentState() != before, c.blinded);
  }
  StepSeconds(3);
  for (const Ref<Entity>& enemy : Enemies()) EXPECT_EQ(StatesOn(enemy), 0);
}

TEST_F(StateMechanicsTest, ThePumpkinBoySmashesButNeverFrightensABoss) {
  Wear({"pumpkin_boy"});
  const Ref<Entity> enemy = StartFight();
  Pacify(enemy);
  MakeBoss(enemy);
  const float health = Health(enemy);
  for (int i = 0; i < 500; ++i) {
    Place(enemy, PositionOf(Hero()) + Vector3::Forward * 4);
    Step(1);
    ASSERT_EQ(StatesOn(enemy), 0);
  }
  EXPECT_LT(Health(enemy), health);
}

}  // namespace
}  // namespace torvane
