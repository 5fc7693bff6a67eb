#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/loot/meta/energy_config.h"
#include "game/loot/meta/energy_manager.h"
#include "game/run/chapters/chapter_select_rewards_config.h"
#include "game/save/save_game.h"
#include "game/server/time/i_time_manager.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

using LootTablesTest = EngineTest;

class ServerAgrees : public Object, public virtual ITimeManager {
 public:
  bool IsServerTimeAvailable() const override { return true; }
  DateTime GetServerOrClientDateTimeNow() override { return DateTime::UtcNow(); }
  bool IsTimeSynchronized(TimeSynchronizationPeriod) const override { return true; }
};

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

TEST_F(LootTablesTest, EnergyCatchesUpOnTheTimeAway) {
  const auto save = New<SaveGame>();
  save->UpdateExitTime(DateTime::UtcNow().AddHours(-2.5));
  save->EnergyTimer = 1200;
  Container::Root()->BindInstance(save);
  Container::Root()->BindInstance(New<EnergyConfig>());
  Container::Root()->Bind<ServerAgrees>().As<ITimeManager>();
  const auto energy = Container::Root()->Create<EnergyManager>();
  energy->RecalculateEnergy();
  EXPECT_EQ(save->Consumables->Energy(), 2);
  EXPECT_EQ(energy->GetTimeLeftAsString(), "00:10:00");
}

}  // namespace

}  // namespace torvane
