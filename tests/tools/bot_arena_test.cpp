#include <limits>

#include "drive/autoplay.h"
#include "drive/game_access.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// The bot in an arena, whose first wave comes up about him once he has crossed its line, each monster on a spot that
/// a red ring marks until it is there.
class BotArenaTest : public RoomTest {};

// On his way to the gate he crosses the line, and the wave is marked on the spots ahead of him and under his feet: he
// steps off the one that he stands on and holds his ground, rather than walk on across the other to a gate that stays
// shut, and have the wave come up round him, on him. The rings are what he sees: one for each spot, and no way out
// while they show.
TEST_F(BotArenaTest, HoldsHisGroundOffTheRingsWhileTheWaveComesUp) {
  PlayRoom(R"(
    ......... ........s
    ......... .........
    ....s.... .........
    ......... .........
    ......... .........
    ....s.... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ....@.... .........
    ......... .........)");
  Toughen(Hero());
  const float unhurt = Health(Hero());
  ASSERT_TRUE(drive::LookAtRoom().gate) << "before the line, the bot walks to the gate to cross it";
  bool ringsSeen = false;
  // Off the rings at the last look before the wave came, by so much.
  float clear = 0;
  for (int turn = 0; turn < 100 && Enemies().empty(); ++turn) {
    player.Autoplay(0.1f);
    const drive::Battlefield field = drive::LookAtRoom();
    if (field.rings.empty()) continue;
    ringsSeen = true;
    EXPECT_EQ(Count(field.rings), 2);
    EXPECT_FALSE(field.gate) << "he walks on to the gate while the wave is marked";
    clear = std::numeric_limits<float>::infinity();
    for (const drive::Battlefield::Patch& ring : field.rings)
      clear = std::min(clear, Vector3::Distance(field.hero.WithY(0), ring.centre) - ring.radius);
  }
  ASSERT_TRUE(ringsSeen) << "no ring showed";
  ASSERT_EQ(Count(Enemies()), 2) << "the wave never came";
  for (const Ref<Entity>& monster : Enemies()) {
    SCOPED_TRACE(fmt::format("the slime at {}", PositionOf(monster).z));
    EXPECT_GT(Apart(Hero(), monster), 2) << "it came up on him";
  }
  EXPECT_GT(clear, 0) << "he stood on a ring as the wave came";
  EXPECT_LT(PositionOf(Hero()).z, CellCenter(4, 10).z - 2) << "he went up to the far spot";
  EXPECT_EQ(Health(Hero()), unhurt);
}

/// The bot in a room with a monster that goes under the ground and comes back up elsewhere, on a spot that a red ring
/// marks until it is there.
class BotRisingRingTest : public RoomTest {};

// A cobra that teleports shows where it will rise, and the bot sees that ring as a player does: the one that he sees
// while it is gone is where it comes up, and he stands clear of it as it does.
TEST_F(BotRisingRingTest, SeesWhereATeleportingCobraWillRise) {
  PlayRoom(R"(
    .........
    ....c....
    .........
    .........
    .........
    ....@....
    .........)",
           "{c: sand_cobra}");
  Toughen(Hero());
  ASSERT_EQ(Count(Enemies()), 1);
  const Ref<Entity> cobra = Enemies().front();
  Toughen(cobra);
  // Gone, it is taken far out of the room.
  const auto gone = [&] { return Vector3::Distance(PositionOf(cobra), CellCenter(4, 3)) > 50; };
  std::optional<drive::Battlefield::Patch> marked;
  int risen = 0;
  for (int turn = 0; turn < 200 && risen < 2; ++turn) {
    player.Autoplay(0.1f);
    const drive::Battlefield field = drive::LookAtRoom();
    if (gone()) {
      if (field.rings.empty()) continue;
      ASSERT_EQ(Count(field.rings), 1);
      marked = field.rings.front();
    } else if (marked) {
      SCOPED_TRACE(fmt::format("rise {}", risen));
      EXPECT_LT(Vector3::Distance(PositionOf(cobra).WithY(0), marked->centre), 0.5f) << "it came up off its ring";
      EXPECT_GT(Vector3::Distance(PositionOf(Hero()).WithY(0), marked->centre), marked->radius)
          << "he stood on the ring as it rose";
      marked.reset();
      ++risen;
    }
  }
  EXPECT_EQ(risen, 2) << "no ring showed where it rose";
}
}  // namespace
}  // namespace torvane
