#include "engine/serial/json.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using engine::Json;

class BossBarTest : public RoomTest {
 protected:
  /// Where the boss bar's skull is drawn, or nothing when it isn't.
  static std::optional<Json> Crest(const Json& ui) {
    for (const Json& element : ui.Items()) {
      if (element.Get("name").AsString() == "crest") return element.Get("rect");
    }
    return std::nullopt;
  }
};

// The bar goes back to its pool with the first boss, and must come out again at the top of the screen.
TEST_F(BossBarTest, EveryBossOfARunHasHisBarAtTheTop) {
  constexpr const char* kHall = R"(
    .........
    ....Q....
    .........
    .........
    .........
    .........
    .........
    .........
    ....@....
    .........
    .........
    .........
    .........)";
  PlayRoom(kHall, "{Q: sun_pharaoh}");
  SetNextRooms(kHall, "{Q: sun_pharaoh}");
  std::optional<Json> first;
  for (int room = 0; room < 2; ++room) {
    ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
    Toughen(Hero());
    HoldFire();
    StepSeconds(2);
    const std::optional<Json> crest = Crest(player.Ui());
    ASSERT_TRUE(crest) << "no boss bar in room " << room;
    if (!first) first = crest;
    EXPECT_EQ(crest->Dump(), first->Dump()) << "the bar moved in room " << room;
    if (room == 1) break;

    StrikeDownTheEnemies();
    WaitForStage(GameStage::AfterBattle);
    StepSeconds(2);
    WalkIntoTheGate();
    ASSERT_TRUE(StepUntil([] { return Stage() != GameStage::AfterBattle; }, 10));
  }
}

}  // namespace
}  // namespace torvane
