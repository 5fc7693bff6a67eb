#include "drive/game_access.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// The bot facing an archer, both too tough to die.
class BotShellsTest : public RoomTest {
 protected:
  /// Whether the bot sees some shells in flight, all of them hostile or all of them harmless to the hero.
  static bool SeesOnly(bool hostile) {
    const std::vector<drive::Battlefield::Shell> shells = drive::LookAtRoom().shells;
    return !shells.empty() && std::ranges::all_of(shells, [&](const drive::Battlefield::Shell& shell) {
      return shell.hostile == hostile;
    });
  }
};

// He tells the archer's arrows from his own shots, which pass through him: stepping out of the way of those that a
// wall or a ricochet sends back at him, he would leave the ground where he stands and shoots for nothing.
TEST_F(BotShellsTest, TellsTheMonstersShellsFromHisOwn) {
  PlayRoom("....a....\n.........\n.........\n.........\n.........\n....@....");
  Toughen(Hero());
  Toughen(First(Enemies()));
  HoldFire();
  ASSERT_TRUE(StepUntil([] { return SeesOnly(true); }, 10)) << "the archer's arrows did not show as hostile";
  Pacify(First(Enemies()));
  HoldFire(false);
  EXPECT_TRUE(StepUntil([] { return SeesOnly(false); }, 10)) << "the hero's shots did not show as harmless";
}

}  // namespace
}  // namespace torvane
