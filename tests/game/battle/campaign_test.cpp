#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/levels/levels_helper.h"
#include "game/data/local_data_base.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class CampaignTest : public GameTest {
 protected:
  /// Boots with these pools of rooms beside the game's own.
  void BootWithPools(const std::string& pools) {
    Content::AddFile("sheets/rooms/0_chests/zz_test.csv", "Chest,Loot,Min,Max,Weight,Chance,Active\n" + pools);
    BootToRootScene();
  }
  LevelModelDB& Model() { return *Get<LocalDataBase>()->LevelModel(); }
  const LevelsHelper& Rooms() { return *Get<LocalDataBase>()->LevelsHelper; }
  /// A stage of two slots, which draws from the pool.
  void SetStage(const char* pool, std::vector<std::string> rooms) {
    Model().LevelsSequence = {{.ChestId = pool, .Levels = {{}, {}}, .Rooms = std::move(rooms)}};
  }
  void Play(const char* room) {
    Model().CurrentLevelName = room;
    Model().UpdateUsedRoomsList();
  }
};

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

// A stage's pool may fail it in three ways, none of which stops the run: a pool that the sheets lack draws any room of
// the stage; a pool whose rooms have all been played draws again among them; and a room that the stage lacks is
// played in its default variant.
TEST_F(CampaignTest, AStageWhosePoolFailsItStillGetsARoom) {
  BootWithPools(
      "zz_played\n"
      ",zz_moat,1,1,1,,(UsedRoomsList NoContains zz_moat)\n"
      "zz_variant\n"
      ",zz_keep_d5,1,1,1\n"
      "zz_closed\n"
      ",zz_moat,1,1,1,,0\n");
  const auto roomFrom = [&](const char* pool) {
    SetStage(pool, {"zz_moat", "zz_keep_d3"});
    return Rooms().GetLevelName(Model(), 1, true);
  };

  ExpectError("There is no chest with ID zz_missing");
  ExpectError("Incorrect setup with loot in DefiningRoomsConfig - load random level");
  EXPECT_THAT(roomFrom("zz_missing"), testing::AnyOf("zz_moat", "zz_keep_d3"));

  Play("zz_moat");
  ExpectError("Repeat room - zz_moat");
  EXPECT_EQ(roomFrom("zz_played"), "zz_moat");

  ExpectError("Room zz_keep_d5 does not exist");
  EXPECT_EQ(roomFrom("zz_variant"), "zz_keep_d3");

  // Only a pool that has no room for the slot at all gives none.
  ExpectError("No room name found! chestID=zz_closed; levelIndex=1;");
  EXPECT_EQ(roomFrom("zz_closed"), "");
}

// The debugging choice of rooms by a letter keeps to the kind of room that the pool drew, and to those not yet played;
// a start room stays whatever its name.
TEST_F(CampaignTest, ARoomChosenByTheDebuggingLetterIsOfTheDrawnKindAndNotYetPlayed) {
  BootWithPools("zz_den\n,zz_den_b2,1,1,1\nzz_start\n,zz_start_a,1,1,1\n");
  const auto roomFrom = [&](const char* pool) {
    SetStage(pool, {"zz_den_b2", "zz_start_a", "zz_qcave_b2", "zz_qhall_b1", "zz_qkeep_b2"});
    return Rooms().GetLevelNameWithLetter(Model(), 1, "q", true);
  };

  Play("zz_qcave_b2");
  EXPECT_EQ(roomFrom("zz_den"), "zz_qkeep_b2");
  Play("zz_qkeep_b2");
  EXPECT_EQ(roomFrom("zz_den"), "zz_den_b2") << "no room of the letter and the kind is left";
  EXPECT_EQ(roomFrom("zz_start"), "zz_start_a");
}

}  // namespace
}  // namespace torvane
