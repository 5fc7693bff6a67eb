// The tables of item power and of talents, read as their sheets give them.

#include "engine/assets/content.h"
#include "game/inventory/items/equip_force_config.h"
#include "game/inventory/items/items_formulas.h"
#include "game/inventory/talents/talents_config.h"
#include "game/save/consumables/consumables_info.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using ItemTablesTest = EngineTest;

// Each level's step times the modifier is rounded on its own, halves to even, before it is added to the base.
TEST_F(ItemTablesTest, AParameterGrowsByEachLevelsRoundedStepUpToTheLastStepOfItsRarity) {
  const auto forces = New<EquipForceConfig>();
  for (const auto& [level, step] : {std::pair(1, 1.5f), {2, 2.5f}, {3, 3.5f}})
    forces->EquipParamForces[1].Add(level, step);
  const auto scaled = [&](int rarity, int level) {
    return ItemsFormulas::ParameterScaleFormula(10, 1, rarity, level, forces);
  };

  EXPECT_EQ(scaled(1, 1), 10 + 2);
  EXPECT_EQ(scaled(1, 2), 10 + 2 + 2) << "2.5 rounds to 2, not 3";
  EXPECT_EQ(scaled(1, 9), 10 + 2 + 2 + 4) << "a level past the last step has them all";
  EXPECT_EQ(scaled(1, 0), 10 + 2 + 2 + 4) << "and so has a level of 0";
  EXPECT_EQ(scaled(2, 3), 10) << "a rarity without steps keeps the base";
}

TEST_F(ItemTablesTest, MissingResourcesArePricedInGemsRoundedUp) {
  ConsumablesInfo missing;
  EXPECT_EQ(ItemsFormulas::CalculateGemsCost(missing), 0);
  missing.SetGold(33);
  EXPECT_EQ(ItemsFormulas::CalculateGemsCost(missing), 1) << "33 gold are just short of a gem";
  missing.SetGold(34);
  EXPECT_EQ(ItemsFormulas::CalculateGemsCost(missing), 2);
}

// A talent's key stands on its first row only; the rows under it name its cost and its bonuses, a value a level.
TEST_F(ItemTablesTest, ATalentIsItsKeysRowAndTheRowsUnderIt) {
  Content::AddFile("sheets/test_talents/1_talents.csv",
                   "Key,Enabled,MinLevel,Name,0,1,2,3\n"
                   "might,True,2,cost,0,5,x,10\n"
                   ",,,SkillHPMod,0,0.1,0.2\n"
                   "grace,true,a,cost,0,1\n"
                   ",,,PlayerDex,0,0.5\n");
  const auto talents = New<TalentsConfig>();
  talents->DocName = "test_talents";
  talents->PageIds = {1};
  talents->UpdateData({talents, [] {}});

  ASSERT_EQ(talents->TalentsInfo.size(), 2);
  const Talent& might = *talents->TalentsInfo[0];
  EXPECT_FALSE(might.Enabled) << "only the word true, in small letters, enables one";
  EXPECT_EQ(might.MinLevel, 2);
  EXPECT_EQ(might.Cost, (std::vector{0, 5, 10})) << "a cell that is no number is skipped";
  ASSERT_TRUE(might.GetComponent("SkillHPMod"));
  EXPECT_FLOAT_EQ((*might.GetComponent("SkillHPMod"))[-1], 0);
  EXPECT_FLOAT_EQ((*might.GetComponent("SkillHPMod"))[9], 0.2f);
  EXPECT_FALSE(might.GetComponent("PlayerDex"));

  const Talent& grace = *talents->TalentsInfo[1];
  EXPECT_TRUE(grace.Enabled);
  EXPECT_EQ(grace.MinLevel, 0);
  EXPECT_EQ(grace.Cost, (std::vector{0, 1}));
}

}  // namespace
}  // namespace torvane
