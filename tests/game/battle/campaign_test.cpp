#include "engine/assets/assets.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/levels/levels_helper.h"
#include "game/data/local_data_base.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using CampaignTest = GameTest;

TEST_F(CampaignTest, EveryStageDrawsARoomForEachSlotAndRepeatsNone) {
  BootToRootScene();
  const Ref<LocalDataBase> run = Get<LocalDataBase>();
  LevelModelDB& model = *run->LevelModel();
  for (const char* list : {"config/levels/prologue", "config/levels/chapters", "config/levels/hard_mode"}) {
    model.LevelsSequence = Assets::Load<StageLevelsConfig>(list)->StageLevels;
    for (int stage = 0; stage < Count(model.LevelsSequence); ++stage) {
      model.CurrentStageIndex = stage;
      model.ClearUsedRoomsList();
      for (int slot = 0; slot < Count(model.CurrentStage().Levels); ++slot) {
        model.CurrentLevelIndex = slot;
        model.CurrentLevelName = run->LevelsHelper->GetLevelName(model, slot, true);
        SCOPED_TRACE(fmt::format("{}, slot {}: {}", model.CurrentStage().ChestId, slot, model.CurrentLevelName));
        ASSERT_TRUE(model.RoomExists(model.CurrentLevelName));
        EXPECT_FALSE(Contains(model.UsedRoomsList(), model.CurrentLevelName));
        model.UpdateUsedRoomsList();
      }
    }
  }
}

// The rooms already played are looked up by substring.
TEST_F(CampaignTest, NoRoomsNameLiesInsideAnother) {
  const auto stages = Assets::Load<StageLevelsConfig>("config/levels/chapters");
  const std::vector<std::string>& rooms = First(stages->StageLevels).Rooms;
  ASSERT_FALSE(rooms.empty());
  for (const std::string& room : rooms) {
    for (const std::string& other : rooms) {
      EXPECT_TRUE(room == other || other.find(room) == other.npos) << room << " lies inside " << other;
    }
  }
}

}  // namespace
}  // namespace torvane
