#include <functional>
#include <limits>

#include "drive/autoplay.h"
#include "engine/assets/assets.h"
#include "game/battle/components/state_components.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/ecs/entity.h"
#include "game/save/save_game.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// The bot on his way to the gate of a won room, past the people who wait there.
class BotNeutralsTest : public RoomTest {
 protected:
  /// The chapter's last room, whose gate ends the run.
  void PlayTheLastRoom() {
    runSlot = Count(At(Assets::Load<StageLevelsConfig>("config/levels/chapters")->StageLevels, 0).Levels) - 1;
  }

  static std::vector<Ref<Entity>> Neutrals() {
    return Entities()->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc).ToList();
  }

  static bool AnyoneMet() {
    return std::ranges::any_of(Neutrals(),
                               [](const Ref<Entity>& npc) { return npc->GetComponent<NeutralNpcComponent>()->IsUsed; });
  }

  /// Lets the bot play on towards the gate until he is a cell past that spot, and tells how near it he came and
  /// whether he met anyone on the way. `look` sees the game after each turn.
  std::pair<float, bool> WalkOnPast(Vector3 spot, const std::function<void()>& look = {}) {
    float nearest = std::numeric_limits<float>::infinity();
    bool met = false;
    for (int turn = 0; turn < 200 && PositionOf(Hero()).z < spot.z + 2; ++turn) {
      player.Autoplay(0.1f);
      if (look) look();
      nearest = std::min(nearest, Vector3::Distance(PositionOf(Hero()).WithY(0), spot.WithY(0)));
      met = met || AnyoneMet();
    }
    EXPECT_GT(PositionOf(Hero()).z, spot.z + 2) << "he never went by";
    return {nearest, met};
  }
};

struct Neutral {
  /// What the case covers.
  const char* name;
  const char* npc;
  /// Whether the gunsmith's free gift has been given, in an earlier run.
  bool giftGiven;
  bool lastRoom;
  /// Whether the bot meets him as he walks by: he walks round one whose offer he would refuse, or whose gift the run's
  /// end makes worth nothing, and lets one who gives for nothing meet him.
  bool met;
};

void PrintTo(const Neutral& neutral, std::ostream* out) { *out << neutral.name; }

class BotPassingNeutralsTest : public BotNeutralsTest, public testing::WithParamInterface<Neutral> {};

// Standing square in his way to the gate, a neutral whose price he would not pay is walked round, as a player on his
// way out walks round the devil; one who gives for nothing meets him.
TEST_P(BotPassingNeutralsTest, WalksRoundAPriceOnHisWayToTheGate) {
  const Neutral& neutral = GetParam();
  if (neutral.lastRoom) PlayTheLastRoom();
  PlayRoom(R"(
    .........
    .........
    .........
    .........
    .........
    .........
    ....N....
    .........
    .........
    .........
    .........
    ....@....
    .........)",
           fmt::format("{{N: {{npc: {}}}}}", neutral.npc));
  Get<SaveGame>()->IsNotFirstMeetingWithGunsmith = neutral.giftGiven;
  player.Wait(3);
  ASSERT_EQ(Count(Neutrals()), 1);
  EXPECT_EQ(WalkOnPast(CellCenter(4, 6)).second, neutral.met)
      << (neutral.met ? "he walked round him" : "he walked into him");
}

INSTANTIATE_TEST_SUITE_P(Neutrals, BotPassingNeutralsTest,
                         testing::Values(Neutral{"Devil", "Demon", false, false, false},
                                         Neutral{"GunsmithAfterHisFreeGift", "Gunsmith", true, false, false},
                                         Neutral{"GunsmithsFreeGift", "Gunsmith", false, false, true},
                                         Neutral{"Sharper", "BossCardSharper", false, false, true},
                                         Neutral{"SharperInTheLastRoom", "BossCardSharper", false, true, false},
                                         Neutral{"Angel", "Angel", false, false, true}),
                         RowNamedByItsName());

// The boss's sharper deals a game for nothing, which has no way out but to play it, and then offers one for a video:
// the bot plays the first and declines the second, as it declines the gunsmith's gift for a video and a revive.
TEST_F(BotNeutralsTest, PlaysTheSharpersFreeGameAndDeclinesTheOneForAVideo) {
  PlayRoom(R"(
    .........
    .........
    .........
    .........
    .........
    .........
    ....N....
    .........
    .........
    .........
    .........
    ....@....
    .........)",
           "{N: {npc: BossCardSharper}}");
  player.Wait(3);
  const int games = Get<SaveGame>()->SharperInfo.Count;
  ASSERT_GT(games, 0) << "no game for a video is left to offer";
  bool watched = false;
  EXPECT_TRUE(WalkOnPast(CellCenter(4, 6), [&] { watched = watched || player.CanTap("skipVideo"); }).second)
      << "he walked round him";
  EXPECT_EQ(Get<SaveGame>()->SharperInfo.Count, games - 1) << "no game for a video was offered";
  EXPECT_FALSE(watched) << "he watched a video for a second game";
}

// In the chapter's last room, the sharper comes after the boss three cells right of the middle, off the way to the
// gate, once the rewards have been shown, where the hero may stand by then: the bot walks to the gate by the middle of
// the room, and is out of his reach as he comes. Walking straight up from the side where the fight left him, he would
// meet him there, for a game whose prize the run's end makes worth nothing.
TEST_F(BotNeutralsTest, WalksOutOfTheLastRoomByItsMiddle) {
  PlayTheLastRoom();
  PlayRoom(R"(
    .........
    .........
    ....K....
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    ....@....
    .........)",
           "{K: slime_king}");
  Toughen(Hero());
  Pacify(First(Enemies()));
  Place(Hero(), CellCenter(7, 2));
  player.Autoplay(0.5f);
  Kill(First(Enemies()));
  // Where the sharper comes, and how near him he is met.
  constexpr float kReach = 4.5f;
  EXPECT_GT(WalkOnPast(CellCenter(7, 9)).first, kReach) << "he walked up the side, where the sharper comes";
}

/// A last room whose middle something stands on, and the row beyond it.
struct BlockedMiddle {
  const char* name;
  const char* grid;
  int beyond;
};

void PrintTo(const BlockedMiddle& room, std::ostream* out) { *out << room.name; }

class BotBlockedMiddleTest : public BotNeutralsTest, public testing::WithParamInterface<BlockedMiddle> {};

// Where something stands on the last room's middle, he walks round it to the gate: held to the middle, he would step
// back onto it after each stride round a wall across it, or walk into the arm of a cross beside him, and stand there
// until the run is given up.
TEST_P(BotBlockedMiddleTest, WalksRoundWhatStandsOnTheLastRoomsMiddle) {
  PlayTheLastRoom();
  PlayRoom(GetParam().grid, "{s: moss_slime}");
  Toughen(Hero());
  Kill(First(Enemies()));
  const Ref<EntityManager> room = Entities();
  const float beyond = CellCenter(4, GetParam().beyond).z;
  EXPECT_TRUE(AutoplayUntil([&] { return Entities() != room || PositionOf(Hero()).z >= beyond; }, 30))
      << "he stood below it";
}

INSTANTIATE_TEST_SUITE_P(Rooms, BotBlockedMiddleTest,
                         testing::Values(BlockedMiddle{"WallAcross", R"(
    .........
    ..#####..
    .........
    .........
    .........
    .........
    .........
    .........
    ....s....
    .........
    .........
    ....@....
    .........)",
                                                       11},
                                         BlockedMiddle{"Cross", R"(
    .........
    .........
    ....s....
    .........
    ....o....
    ....o....
    ..ooooo..
    ....o....
    ....o....
    .........
    .........
    ....@....
    .........)",
                                                       9},
                                         BlockedMiddle{"Pillars", R"(
    .........
    .........
    ....s....
    .........
    ..#...#..
    .........
    .........
    .........
    #...#...#
    .........
    .........
    ..#...#..
    ....@....)",
                                                       9}),
                         [](const testing::TestParamInfo<BlockedMiddle>& room) { return room.param.name; });

}  // namespace
}  // namespace torvane
