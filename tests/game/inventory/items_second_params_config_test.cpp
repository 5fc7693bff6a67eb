/*
 * Loads a sheet of four small CSV pages into a fresh config, checks which pages feed the chances
 * and which the parameter values, and loads it again to see that nothing piles up.
 */
#include "game/inventory/items/items_second_params_config.h"

#include "engine/assets/content.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using ItemsSecondParamsConfigTest = EngineTest;

// The pages are told by name, whatever their order, and a page of another name is not read.
TEST_F(ItemsSecondParamsConfigTest, ThePagesGiveTheChancesAndTheValuesByTheirNames) {
  // The quoted 0,5 has a decimal comma and reads as 0.5. The four empty cells read as 0, so the
  // row still holds six values.
  Content::AddFile("sheets/test_params/3_param_value.csv", "Parameter,0,1,2,3,4,5\nEquipModDMG,\"0,5\",1.5,,,,\n");
  Content::AddFile("sheets/test_params/4_param_might.csv", "Rarity,0,1,2,3,4,5\nCommon,1,0,0,0,0,0\nRare,0,,1,0,0,0\n");
  Content::AddFile("sheets/test_params/5_notes.csv", "Parameter,0,1,2,3,4,5\nEquipSpeed,1,2,3,4,5,6\n");
  // Here the name sits on a folder, with the rows in a file inside it; they join those of page 3.
  Content::AddFile("sheets/test_params/6_param_value/more.csv", "Parameter,0,1,2,3,4,5\nEquipHPMod,1,2,3,4,5,6\n");
  const auto config = New<ItemsSecondParamsConfig>();
  config->DocName = "test_params";
  config->PageIds = {3, 4, 5, 6};
  int pagesRead = 0;
  config->UpdateData({config, [&] { ++pagesRead; }});

  EXPECT_EQ(pagesRead, 4);
  EXPECT_EQ(config->GetChances(0), (std::vector<float>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(config->GetChances(1), (std::vector<float>{0, 0, 1, 0, 0, 0}));
  EXPECT_TRUE(config->GetChances(2).empty());
  ASSERT_EQ(config->ParamsValues.size(), 2);
  const SecondParamsRow* damage = config->GetById("EquipModDMG");
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->paramsValues, (std::vector<float>{0.5f, 1.5f, 0, 0, 0, 0}));
  EXPECT_EQ(config->GetById("EquipHPMod")->GetForParamMight(5), 6);
  // The columns run from 0 to 5, so 6 is one past the end and gives 0.
  EXPECT_EQ(config->GetById("EquipHPMod")->GetForParamMight(6), 0);
  EXPECT_FALSE(config->Contains("Rare"));
  EXPECT_FALSE(config->Contains("EquipSpeed"));

  // A second load replaces what the first read.
  config->UpdateData({config, [] {}});
  EXPECT_EQ(config->ParamsValues.size(), 2);
  EXPECT_EQ(config->Chances.size(), 2);
}

}  // namespace
}  // namespace torvane
