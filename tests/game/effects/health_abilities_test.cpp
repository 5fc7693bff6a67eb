#include <string>
#include <utility>

#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "support/game/run_abilities_test.h"

namespace torvane {
namespace {

/// The abilities that heal the hero or follow his health.
using HealthAbilitiesTest = RunAbilitiesTest;

TEST_F(HealthAbilitiesTest, ALowHealthBonusFollowsTheHealth) {
  ASSERT_TRUE(BeginWithAStillSlime());
  GiveEffect("Berserker");
  for (const float share : {0.5f, 0.25f, 1.f}) {
    Params(Hero()).SetFloat("health", Params(Hero()).FloatOr("healthMax") * share);
    StepSeconds(0.1f);
    EXPECT_NEAR(Params(Hero()).FloatOr("abilityDMGMod"), 0.8f * (1 - share), 0.001f) << share;
  }
}

// The allies hit harder by the share of health that the hero has lost, from the first blow he takes.
TEST_F(HealthAbilitiesTest, LoyalFuryFollowsTheHealthThatEachBlowLeaves) {
  const Ref<Entity> slime = BeginWithAStillSlime();
  ASSERT_TRUE(slime);
  GiveEffect("LoyalFury");
  StepSeconds(0.1f);
  const float healthMax = Params(Hero()).FloatOr("healthMax");
  for (const float share : {0.5f, 0.25f}) {
    Params(Hero()).SetFloat("health", healthMax * share + 10);
    Get<ICharacteristicsManager>()->DealDamage(10, Hero(), slime->Id, Entities(), Tag::Enemy);
    // He is hurt no more until the blink after a blow is over.
    StepSeconds(2);
    EXPECT_NEAR(Params(Hero()).FloatOr("abilityPetDMGMod"), 1 - share, 0.01f) << share;
  }
}

TEST_F(HealthAbilitiesTest, TheDevilsPriceTakesHealthAboveTheNewMaximum) {
  ASSERT_TRUE(BeginWithAStillSlime());
  const float before = Params(Hero()).FloatOr("healthMax");
  // Nearly whole, the hero keeps only what the smaller maximum holds; badly hurt, he loses nothing.
  for (const float share : {0.9f, 0.5f}) {
    Params(Hero()).SetFloat("health", before * share);
    const float healthMax = Params(Hero()).FloatOr("healthMax");
    GiveEffect("$DevilHpTake");
    StepSeconds(0.1f);
    EXPECT_NEAR(Params(Hero()).FloatOr("healthMax"), healthMax * 0.8f, 0.5f) << share;
    EXPECT_NEAR(Params(Hero()).FloatOr("health"), std::min(before * share, Params(Hero()).FloatOr("healthMax")), 0.01f)
        << share;
  }
}

// His offer names a fifth of the maximum health rounded half to even, and the hero's bar, whose number counts up to the
// next whole point, falls by just that: with the fifth's fraction taken it fell by one point less where that fraction
// was below a half, and by one more where it was above.
TEST_F(HealthAbilitiesTest, TheDevilTakesThePriceThatHisOfferNames) {
  ASSERT_TRUE(BeginWithAStillSlime());
  for (const float healthMax : {764.f, 767.f, 764.3f, 766.9f}) {
    Params(Hero()).SetFloat("healthMax", healthMax);
    Params(Hero()).SetFloat("health", healthMax);
    const int price = RoundToInt(Round(healthMax * 0.2f));
    GiveEffect("$DevilHpTake");
    StepSeconds(0.1f);
    EXPECT_EQ(CeilToInt(healthMax) - CeilToInt(Params(Hero()).FloatOr("healthMax")), price) << healthMax;
    EXPECT_EQ(CeilToInt(healthMax) - CeilToInt(Params(Hero()).FloatOr("health")), price) << healthMax;
  }
}

// The green "+" over the hero names what his health gains: a full bar stays full, and a hurt hero keeps his share.
TEST_F(HealthAbilitiesTest, MoreMaximumHealthBringsHealthWithIt) {
  ASSERT_TRUE(BeginWithAStillSlime());
  for (const auto& [ability, gain] : {std::pair{"HealthBoost", 1.2f}, std::pair{"TrainerHpBoost", 1.15f}}) {
    for (const float share : {1.f, 0.5f}) {
      const float healthMax = Params(Hero()).FloatOr("healthMax");
      Params(Hero()).SetFloat("health", healthMax * share);
      GiveEffect(ability);
      StepSeconds(0.1f);
      EXPECT_NEAR(Params(Hero()).FloatOr("healthMax"), healthMax * gain, 0.01f) << ability << " " << share;
      EXPECT_NEAR(Params(Hero()).FloatOr("health"), healthMax * gain * share, 0.01f) << ability << " " << share;
    }
  }
}

/// A heal's card, and whether Quick Mending's card names it among the heals it raises.
struct HealCard {
  const char* ability;
  bool raisedByQuickMending;
};

class HealCardTest : public HealthAbilitiesTest, public testing::WithParamInterface<HealCard> {};

// A heal gives the share of the hero's base health that its card shows, and the card says so: a Stout Heart, which
// raises his maximum, does not raise the heal, and Quick Mending raises only the heals its own card names.
TEST_P(HealCardTest, TheHealGivesWhatItsCardShows) {
  const HealCard& heal = GetParam();
  const std::string card = Helpers::TryGetTranslation(std::string(heal.ability) + "_description", "abilities");
  EXPECT_NE(card.find("% of your base health"), std::string::npos) << card;
  const float share = ShareOnTheCard(heal.ability);
  ASSERT_GT(share, 0) << card;

  BeginWithTwoSlimes("HealthBoost");
  GiveEffect("HealingBoost");
  // No aid kit may fall from a slime to heal him besides.
  Params(Hero()).SetFloat("DeathMedicineChanceBoost", 0);
  const float base = HPFormulas::CalculatePBaseHP(Get<LocalDataBase>()->PlayerCharacteristics());
  ASSERT_GT(Params(Hero()).FloatOr("healthMax"), base * 1.1f);
  Params(Hero()).SetFloat("health", base * 0.3f);
  const float health = Health(Hero());
  GiveEffect(heal.ability);
  StepSeconds(0.1f);
  if (std::string_view(heal.ability) == "Bloodthirst") {
    const Ref<Entity> dead = Enemies().at(0);
    Params(dead).SetFloat("health", 1);
    Get<ICharacteristicsManager>()->DealDamage(10, dead, Hero()->Id, Entities(), Tag::Player);
  }
  // A fallen enemy is gone from the room once it has fallen.
  StepSeconds(3);
  const float raise = heal.raisedByQuickMending ? 1 + ShareOnTheCard("HealingBoost") : 1;
  EXPECT_NEAR(Health(Hero()) - health, base * share * raise, 0.5f) << card;
}

INSTANTIATE_TEST_SUITE_P(All, HealCardTest,
                         testing::Values(HealCard{"ActiveEffectHeal", false}, HealCard{"SecondWind", true},
                                         HealCard{"Bloodthirst", false}),
                         [](const auto& info) { return std::string(info.param.ability); });

TEST_F(HealthAbilitiesTest, AHealOfEveryRoomHealsInEachAndLeavesItsAssetWhole) {
  PlayRoom("....s....\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  for (int room = 0; room < 2; ++room) {
    Params(Hero()).SetFloat("health", Params(Hero()).FloatOr("healthMax") * 0.5f);
    const float health = Health(Hero());
    GiveEffect("SecondWind");
    StepSeconds(0.2f);
    // The card promises 15% of the hero's base health.
    EXPECT_NEAR(Health(Hero()) - health,
                HPFormulas::CalculatePBaseHP(Get<LocalDataBase>()->PlayerCharacteristics()) * 0.15f, 1)
        << room;
  }
}

// A heal picked at a level-up in the middle of a fight comes before the next room pools its glow: the hero must glow
// as he heals all the same.
TEST_F(HealthAbilitiesTest, AHealTakenInTheMiddleOfAFightGlowsOnTheHero) {
  PlayRoom("....s....\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  constexpr char kGlow[] = "vfx_heal";  // the heal's own
  VFXPool& glows = *Get<GamePool>()->VFXPool;
  ASSERT_FALSE(glows.CanSpawn(kGlow));
  Params(Hero()).SetFloat("health", Params(Hero()).FloatOr("healthMax") * 0.5f);
  const float health = Health(Hero());
  Get<ICharacteristicsManager>()->ApplyAbilityToPlayerAfterChooseEffect(
      Get<EffectsBook>()->GetConfigByName("SecondWind"));
  StepSeconds(0.2f);
  EXPECT_GT(Health(Hero()), health);
  const auto& looks = Get<PrefabsConfig>()->VFXRefsConfig->AseetRefPairs;
  const auto glow = std::ranges::find_if(looks, [&](const auto& pair) { return pair.Key == kGlow; });
  ASSERT_NE(glow, looks.end());
  EXPECT_EQ(glows.GetPrewarmPoolCount(kGlow, glow->Value) - glows.FreeCount(kGlow), 1);
}

TEST_F(HealthAbilitiesTest, AHealStopsAtTheMaximumAndNeverRaisesTheDead) {
  PlayRoom("....s....\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  const float most = Params(Hero()).FloatOr("healthMax");
  Params(Hero()).SetFloat("health", most - 1);
  GiveEffect("SecondWind");
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Health(Hero()), most);

  Kill(Hero());
  Get<ICharacteristicsManager>()->AddHealPotion(Hero());
  EXPECT_FLOAT_EQ(Health(Hero()), 0);
}

}  // namespace
}  // namespace torvane
