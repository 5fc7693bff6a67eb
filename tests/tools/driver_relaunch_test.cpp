// What the driver chose in one game that the game started again after a relaunch keeps.

#include <sstream>

#include "drive/game_access.h"
#include "drive/script.h"
#include "engine/serial/json.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class DriverRelaunchTest : public GameTest {
 protected:
  /// The last `state` that the script prints; its `relaunch` starts the game again on its files.
  Json StateAfter(const std::string& text) {
    std::istringstream script(text);
    std::ostringstream output;
    drive::RunScript(player, script, output, [this] {
      Restart();
      BootToUiScene();
    });
    std::istringstream lines(output.str());
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    return Json::Parse(last);
  }

  /// The `room` of that `state`.
  int RoomAfter(const std::string& text) { return StateAfter(text).Get("room").AsInt(-1); }

  /// Lets the bot play, half a second at a time, until the `state` meets the test; that `state`, or none in time.
  std::optional<Json> AutoplayUntil(const std::function<bool(const Json&)>& test, float seconds) {
    constexpr float kStep = 0.5f;
    for (float played = 0; played < seconds; played += kStep) {
      player.Autoplay(kStep);
      if (Json state = drive::GameState(); test(state)) return state;
    }
    return std::nullopt;
  }
};

// Every room of the run is the chosen one, which a relaunch keeps: the run taken up again comes back in the room that
// it had reached, rather than find its rooms by their names, all the chosen one's, and come back in the first.
TEST_F(DriverRelaunchTest, ARunOnAChosenRoomTakenUpAgainComesBackInTheRoomThatItHadReached) {
  BootToMenu();
  const int reached = RoomAfter("room room_frost_ice_floes\nautoplay 300 until Joystick\nautoplay 40\nstate\n");
  ASSERT_GE(reached, 2);
  const int resumed = RoomAfter(
      "relaunch\nwait-screen AdvancedAgreementDialogScreen 120\nwait 1\ntap positiveButton\nwait-screen Joystick 120\n"
      "wait 2\nstate\n");
  EXPECT_GE(resumed, reached - 1);
  EXPECT_LE(resumed, reached);
  EXPECT_GT(RoomAfter("autoplay 40\nstate\n"), resumed);
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentLevelName, "room_frost_ice_floes");
}

// A fight left unwon in the chosen room comes back as the game brings back any: before the gate that led to it, in the
// room won there, emptied, and the fight is fought again past that gate rather than skipped.
TEST_F(DriverRelaunchTest, AFightLeftUnwonInAChosenRoomIsFoughtAgainPastTheGateBeforeIt) {
  BootToMenu();
  ASSERT_EQ(RoomAfter("room room_frost_ice_floes\nautoplay 300 until Joystick\nstate\n"), 0);
  const auto inALaterFight = [](const Json& state) {
    return state.Get("room").AsInt(-1) >= 2 && state.Get("enemies").AsInt(0) > 0;
  };
  const std::optional<Json> fought = AutoplayUntil(inALaterFight, 300);
  ASSERT_TRUE(fought);
  const int fight = fought->Get("room").AsInt(-1);

  EXPECT_EQ(RoomAfter("relaunch\nwait-screen AdvancedAgreementDialogScreen 120\nwait 1\ntap positiveButton\n"
                      "wait-screen Joystick 120\nwait 2\nstate\n"),
            fight - 1);
  EXPECT_EQ(drive::GameState().Get("enemies").AsInt(-1), 0);
  EXPECT_TRUE(AutoplayUntil([&](const Json& state) { return state.Get("room").AsInt(-1) == fight; }, 120));
  EXPECT_TRUE(player.WaitUntil([] { return drive::GameState().Get("enemies").AsInt(0) > 0; }, 10));
}

// The run's first room holds a fight only when it is a chosen one, and has no room before it to come back in: the fight
// left unwon there comes back in it, with its monsters, rather than won with its gate open.
TEST_F(DriverRelaunchTest, AFightLeftUnwonInAChosenFirstRoomComesBackToBeFoughtInIt) {
  BootToMenu();
  const auto inTheFirstFight = [](const Json& state) {
    return state.Get("room").AsInt(-1) == 0 && state.Get("enemies").AsInt(0) > 0;
  };
  ASSERT_TRUE(
      inTheFirstFight(StateAfter("room room_frost_ice_floes\nautoplay 300 until Joystick\nautoplay 2\nstate\n")));

  const std::string resume =
      "relaunch\nwait-screen AdvancedAgreementDialogScreen 120\nwait 1\ntap positiveButton\nwait-screen Joystick 120\n"
      "wait 2\nstate\n";
  EXPECT_TRUE(inTheFirstFight(StateAfter(resume)));
  // Taken up a second time, it is still the fight that stands unwon.
  EXPECT_TRUE(inTheFirstFight(StateAfter(resume)));
  EXPECT_TRUE(AutoplayUntil([](const Json& state) { return state.Get("room").AsInt(-1) == 1; }, 300));
}

}  // namespace
}  // namespace torvane
