/*
 * Checks the arithmetic and the text forms of a set of counters built from pairs of a Consumable
 * and an amount. Writes are followed through the change event as well as by reading back. Sums,
 * JSON round trips and opened booster packs are compared through ToString, which shows several
 * counters in one string.
 */
#include "game/save/consumables/consumables_info.h"

#include "engine/serial/json.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

using ConsumablesTest = EngineTest;

TEST_F(ConsumablesTest, ClampsAnnouncesAndNeverWraps) {
  const auto wallet = New<ConsumablesInfo>();
  std::vector<int> heard;
  wallet->OnGoldChanged.Subscribe(wallet, [&](int gold) { heard.push_back(gold); });
  wallet->SetGold(0);
  wallet->SetGold(-5);
  wallet->SetGold(50);
  // 50 plus INT32_MAX would overflow an int; the sum stops at 99,999,999. Multiplying that by 1000
  // leaves it there but is still announced, so the cap is heard twice.
  wallet->AddConsumable("Gold", INT32_MAX);
  wallet->MultiplyAll(1000);
  EXPECT_EQ(heard, (std::vector{0, 50, 99'999'999, 99'999'999}));
  wallet->SetChallengeTicket(3);
  EXPECT_EQ(wallet->ChallengeTicket(), 1);
}

TEST_F(ConsumablesTest, ListsComparesAndCopies) {
  const ConsumablesInfo reward{
      {Consumable::Gold, 10}, {Consumable::Gems, 0.5}, {Consumable::Energy, 2}, {Consumable::WeaponRunes, 4}};
  EXPECT_EQ(reward.ToString(), "Gold=10;Gems=0.5;Energy=2;WeaponRunes=4;");
  EXPECT_EQ(reward.GetEveryConsumableAsSingle().front()->Energy(), 2);
  EXPECT_EQ((reward + reward).ToString(), "Gold=20;Gems=1;Energy=4;");
  EXPECT_TRUE(reward > reward);
  EXPECT_FALSE(reward.Clone()->IsEnoughFor(reward));
  EXPECT_FALSE(ConsumablesInfo::IsStringConsumable("PortalTicket"));
  EXPECT_TRUE(ConsumablesInfo::IsStringConsumable("Newbieeventexp"));
  EXPECT_EQ(ConsumableNames::GetBlueprintByItemTypeAndRare("EquipHand", 4), "BlueprintDefenseLegend");
  EXPECT_EQ(ToJsonValue(reward).Size(), 46);
  EXPECT_EQ(FromJson<ConsumablesInfo>(ToJson(reward, kGeneralJson), kGeneralJson).ToString(), reward.ToString());
}

TEST_F(ConsumablesTest, NamesItsFirstPositiveCounterAsARewardScreenShowsIt) {
  EXPECT_FALSE(ConsumablesInfo().GetNotNullValue());
  // Gems below one count as none.
  const auto coins = ConsumablesInfo{{Consumable::Gems, 0.7}, {Consumable::GuildCoins, 3}}.GetNotNullValue();
  ASSERT_TRUE(coins);
  EXPECT_EQ(coins->Key, "GuildCoins");
  EXPECT_EQ(coins->Amount, 3);
  ConsumablesInfo score{{Consumable::EventTournamentScore, 5}};
  score.EventTournamentKey = "spring";
  EXPECT_EQ(score.GetNotNullValue()->Key, "EventTournamentScore_spring");
}

TEST_F(ConsumablesTest, PacksOpenIntoBoostersAndRewardsGrowWithTheLevelForce) {
  // The two packs add 2 to each booster and are used up. Attack would reach 1,000,000, but stops
  // at 999,999.
  ConsumablesInfo boosters{{Consumable::BoosterPack, 2}, {Consumable::BoosterAttack, 999'998}};
  boosters.ApplyBoosterPack();
  EXPECT_EQ(boosters.ToString(), "BoosterAttack=999999;BoosterDefense=2;BoosterSupport=2;");

  // The factor is the product truncated, and at least 1.
  const std::tuple<float, float, bool, int> cases[] = {{0, 10, false, 10}, {0.05f, 10, true, 10}, {0.5f, 7, true, 30}};
  // 0.05 times 10 is cut to 0 and raised to 1, so the gold stays 10 though the call returns true;
  // 0.5 times 7 is 3.5, cut to 3, which makes 30. A coefficient of 0 returns false and changes
  // nothing.
  for (const auto& [coefficient, force, scales, gold] : cases) {
    ConsumablesInfo reward({{Consumable::Gold, 10}}, coefficient);
    EXPECT_EQ(reward.TryApplyLevelForce(force), scales) << coefficient;
    EXPECT_EQ(reward.Gold(), gold) << coefficient;
  }
}

}  // namespace

}  // namespace torvane
