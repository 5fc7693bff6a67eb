#include "engine/base/object.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/run/room/game_session_system.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using GameSessionTest = RoomTest;

TEST_F(GameSessionTest, AnEmptyRoomOpensItsGateBeforeTheBattleAndOnlyOnce) {
  constexpr char kEmptyRoom[] = "....@....";
  PlayRoom(kEmptyRoom, "{}");
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);

  const auto room = [] { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex; };
  const int first = room();
  const Shared<Object> listener = New<Object>();
  std::vector<GameStage> openings;
  Get<GameSessionSystem>()->OnDoorOpened.Subscribe(listener, [&openings] { openings.push_back(Stage()); });
  WalkIntoTheGate();
  ASSERT_TRUE(StepUntil([&] { return room() == first + 1 && Hero() && Stage() == GameStage::AfterBattle; }, 10));
  // The room's end waits for the ability that its experience may bring.
  StepSeconds(2);
  for (int taps = 0; taps < 10 && player.IsScreenOpen(ScreensNames::AbilityChoose); ++taps) {
    player.TapAt({540, 960});
    player.Wait(1);
  }
  StepSeconds(2);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_LT(openings.front(), GameStage::Battle) << "It waited for a battle that an empty room never has";
}

}  // namespace
}  // namespace torvane
