#include "engine/assets/assets.h"
#include "game/loot/chests/chests_in_chapters_config.h"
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
  EXPECT_EQ(chapters->GetLevelForceInChapter(99), chapters->ChapterInfos.back().LevelForce);
  EXPECT_EQ(chapters->OreDrops.size(), 5);
  EXPECT_EQ(Assets::Load<ChapterSelectRewardsConfig>("config/loot/ChapterSelectRewardsConfig")
                ->TotalHardModeChaptersWithRewardsCount(),
            16);
  EXPECT_GE(Assets::Load<SaveGame>("config/save/default")->Consumables->Energy(),
            25 * Assets::Load<EnergyConfig>("config/loot/energy")->StoryModeCost);
}

}  // namespace

}  // namespace torvane
