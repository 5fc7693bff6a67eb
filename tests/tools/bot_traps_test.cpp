#include "drive/autoplay.h"
#include "drive/game_access.h"
#include "game/run/death/death_factory.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// The bot among traps, in a room whose one slime stands still far off and keeps the fight going.
class BotTrapsTest : public RoomTest {
 protected:
  /// The traps that the bot sees with their centre within a cell of that one.
  static std::vector<drive::Battlefield::Trap> TrapsOn(int x, int z) {
    std::vector<drive::Battlefield::Trap> found;
    for (const drive::Battlefield::Trap& trap : drive::LookAtRoom().traps) {
      if (Vector3::Distance(trap.centre, CellCenter(x, z).WithY(0)) < 1) found.push_back(trap);
    }
    return found;
  }
};

// What is stepped on of each trap that hurts, and nothing of those that push or slow; after the fight, only the saw.
TEST_F(BotTrapsTest, SeesTheGroundOfEachTrapThatHurtsWhileItIsArmed) {
  PlayTraps(R"(
    ....s....
    .........
    .!.|.*.~.
    .........
    ._.^.1.>.
    .........
    ....@....)");
  struct Case {
    int x, z;
    bool steady;
  };
  for (const Case& cell : {Case{1, 4, true}, Case{3, 4, false}, Case{5, 4, true}, Case{3, 2, true}, {5, 2, false}}) {
    SCOPED_TRACE(fmt::format("the cell {} {}", cell.x, cell.z));
    const std::vector<drive::Battlefield::Trap> traps = TrapsOn(cell.x, cell.z);
    ASSERT_EQ(Count(traps), 1);
    EXPECT_EQ(traps.front().steady, cell.steady);
    // Smaller than the cell, so that brushing past is safe.
    EXPECT_GT(traps.front().halfSize.x, 0.5f);
    EXPECT_LT(traps.front().halfSize.x, 1);
    EXPECT_NEAR(traps.front().halfSize.x, traps.front().halfSize.z, 0.01f);
  }
  for (const auto& [x, z] : {std::pair{7, 4}, {1, 2}, {7, 2}}) EXPECT_TRUE(TrapsOn(x, z).empty()) << x << " " << z;
  // The hero and the slime are measured alike, each by his own body.
  const drive::Battlefield field = drive::LookAtRoom();
  EXPECT_GT(field.heroRadius, 0);
  ASSERT_EQ(Count(field.enemies), 1);
  EXPECT_GT(field.enemies.front().radius, 0);
  EXPECT_NE(field.enemies.front().radius, field.heroRadius);

  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  // The saw runs on; the rest fade.
  EXPECT_TRUE(StepUntil([] { return Count(drive::LookAtRoom().traps) == 1; }, 3)) << "The faded traps still count";
  EXPECT_EQ(Count(TrapsOn(5, 4)), 1);
}

// Set down in a field of steel spikes, the bot steps off them before they strike a second time, and keeps off them as
// it closes in on the slime beyond; a hero who does not dodge stands in them and is struck again and again.
TEST_F(BotTrapsTest, StepsOffSpikesAsAPlayerDoes) {
  constexpr int kTurns = 50;
  PlayTraps(R"(
    ....s....
    .........
    .........
    .........
    .........
    .........
    .........
    ...!!!...
    ...!!!...
    ...!!!...
    .........
    ....@....)");
  for (const bool dodges : {true, false}) {
    SCOPED_TRACE(dodges ? "dodging" : "standing");
    player.Bot().style.dodges = dodges;
    Toughen(Hero());
    // On the near row, so that closing in on the slime leads him across the field.
    const float unhurt = Health(Hero());
    Place(Hero(), CellCenter(4, 2));
    ASSERT_TRUE(StepUntil([&] { return Health(Hero()) < unhurt; }, 1)) << "The spikes did not strike";
    const float struckOnce = Health(Hero());
    const float blow = unhurt - struckOnce;
    for (int turn = 0; turn < kTurns; ++turn) player.Autoplay(0.1f);
    if (dodges) {
      EXPECT_EQ(Health(Hero()), struckOnce);
    } else {
      EXPECT_LT(Health(Hero()), struckOnce - 1.5f * blow) << "He was struck less than three times";
    }
  }
}

}  // namespace
}  // namespace torvane
