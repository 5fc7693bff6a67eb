/*
 * Checks the loot tables in two ways: the game's own configs must be long enough, and small CSV
 * pages written here must parse as expected, with their gaps and errors. Errors that a test
 * provokes are announced with ExpectError before the call that logs them.
 */
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/loot/meta/energy_config.h"
#include "game/run/chapters/chapter_select_rewards_config.h"
#include "game/save/save_game.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

using LootTablesTest = EngineTest;

TEST_F(LootTablesTest, CoverEveryStageAndALongSession) {
  const auto chapters = Assets::Load<ChestsInChaptersConfig>("config/loot/ChestsInChaptersConfig");
  EXPECT_EQ(chapters->ChapterInfos.size(), 19);
  // Chapter 99 is far past the 19 in the table, so it takes the last one's force.
  EXPECT_EQ(chapters->GetLevelForceInChapter(99), chapters->ChapterInfos.back().LevelForce);
  EXPECT_EQ(chapters->OreDrops.size(), 5);
  EXPECT_EQ(Assets::Load<ChapterSelectRewardsConfig>("config/loot/ChapterSelectRewardsConfig")
                ->TotalHardModeChaptersWithRewardsCount(),
            16);
  // The default save must hold enough energy to pay the story mode's cost 25 times.
  EXPECT_GE(Assets::Load<SaveGame>("config/save/default")->Consumables->Energy(),
            25 * Assets::Load<EnergyConfig>("config/loot/energy")->StoryModeCost);
}

TEST_F(LootTablesTest, TheRoomsPageGivesEachRoomTheChestRowsUnderItUpToABlankRow) {
  // The row of bare commas ends the table, so room_c below it is dropped and two rooms remain. The
  // quoted 0,25 is a decimal comma.
  Content::AddFile("sheets/test_chapters/0_rooms.csv",
                   "Room,Chests,Chest,Probability\n"
                   "room_a,2\n,,WoodenChest,\"0,25\"\n,,BossChest,0.75\n"
                   "room_b,1\n,,WoodenChest,1\n"
                   ",,,\nroom_c,1\n");
  const auto chapters = New<ChestsInChaptersConfig>();
  chapters->DocName = "test_chapters";
  const ChestsInRoomsConfig rooms = chapters->LoadItem(2);
  ASSERT_EQ(rooms.ChestsInRoomInfos.size(), 2);
  const ChestsInRoomInfo& first = rooms.ChestsInRoomInfos[0];
  EXPECT_EQ(first.LevelName, "room_a");
  EXPECT_EQ(first.CountOfChests, 2);
  ASSERT_EQ(first.ChestInRoomInfos.size(), 2);
  EXPECT_FLOAT_EQ(first.ChestInRoomInfos[0].DropProbability, 0.25f);
  EXPECT_FLOAT_EQ(first.ChestInRoomInfos[1].DropProbability, 0.75f);
  EXPECT_EQ(rooms.ChestsInRoomInfos[1].ChestInRoomInfos.size(), 1);
}

TEST_F(LootTablesTest, TheChestPageFillsEmptyCellsAndKeepsARowWhoseBracketsDoNotPair) {
  Content::AddFile("sheets/test_loot/0_chests.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\n"
                   "Bag\n,Gold,5\n,Axe{Level=2,1,1,,,(1>0\n"
                   "Purse\n,Gems,1,2,3,0.5,1>0\n");
  const auto sheet = New<DirectionalLootboxConfig>();
  sheet->DocName = "test_loot";
  sheet->PageIds = {0};
  // The Axe row leaves a brace open in its key and a parenthesis open in its Active cell, so this
  // one row logs two errors.
  ExpectError("Error in loot with Id=Axe{Level=2 in column isActive=(1>0");
  ExpectError("Error in loot with Id=Axe{Level=2 in column Id=Axe{Level=2");
  sheet->UpdateData({});

  const LootRows bag = sheet->GetById("Bag")->GetList();
  ASSERT_EQ(bag.size(), 2);
  const auto texts = [](const LootRow& row) {
    return std::vector{row.minCount, row.maxCount, row.weight, row.chance, row.isActive};
  };
  // Gold fills in only Min, with 5. The cells left off become 0 for Max, 1 for Weight, 0 for
  // Chance and 1 for Active.
  EXPECT_EQ(texts(*bag[0]), (std::vector<std::string>{"5", "0", "1", "0", "1"}));
  EXPECT_EQ(bag[1]->ID, "Axe{Level=2");
  // The condition 1>0 is kept as text; loading the page does not work it out.
  EXPECT_EQ(texts(*sheet->GetById("Purse")->GetList().at(0)), (std::vector<std::string>{"1", "2", "3", "0.5", "1>0"}));
}

TEST_F(LootTablesTest, AStageMissingFromTheForcesTakesTheLastChaptersAndAnEmptyTableTen) {
  ChestsInChaptersConfig chapters;
  // With no chapters there is no last force to fall back on, so the answer is a fixed 10.
  ExpectError("Empty force config chapterIndex: -1Used default value");
  EXPECT_EQ(chapters.GetLevelForceInChapter(3), 10);
  chapters.ChapterInfos = {{0, 5}, {1, 6}, {2, 7}};
  EXPECT_EQ(chapters.GetLevelForceInChapter(3), 7);
  ExpectError("Can't find value chapterIndex: -1Used last available value");
  // An index below the table also takes the last force, 7, and not the first, 5.
  EXPECT_EQ(chapters.GetLevelForceInChapter(-1), 7);
}

}  // namespace

}  // namespace torvane
