#include "engine/input/input.h"
#include "game/battle/collisions/collision_system.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/battle/torvane_context.h"
#include "game/run/player_progress.h"
#include "game/run/room/game_session_system.h"
#include "game/save/consumables/consumables_info.h"
#include "support/game/room_play_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

class GateTest : public RoomPlayTest {};

TEST_F(GateTest, TheGateIsShutUntilTheHeroHasShotTheRoomClear) {
  PlayShutGateRoom();
  WalkIntoTheGate();
  EXPECT_LT(PositionOf(Hero()).z, CellCenter(4, 13).z);
  // Nor does the bevel of its mouth let him in beside a post.
  Place(Hero(), BeforeTheGate() + Vector3{5, 0, 0});
  player.Key("w", 1);
  EXPECT_LT(PositionOf(Hero()).z, BeforeTheGate().z + 1) << "He walked into the wall beside the shut gate";

  ClearTheRoom();
  EXPECT_TRUE(StepUntil([] { return Get<LocalDataBase>()->PlayerProgress->Consumables->Gold() > 0; }, 5));
  StepSeconds(2);
  const Ref<EntityManager> firstRoom = Entities();
  WalkThroughGate();
  EXPECT_NE(Entities(), firstRoom);
  EXPECT_LT(PositionOf(Hero()).z, CellCenter(4, 6).z);
}

class OpenGateTest : public RoomPlayTest, public testing::WithParamInterface<float> {};

// Between the posts he walks straight in; pressed against the wall beside a post, where an obstacle on his way up has
// slid him, he slides along the post and in.
TEST_P(OpenGateTest, TakesAHeroWhoWalksUpBetweenItsPostsOrBesideOne) {
  PlayRoom(kBareRoom);
  WaitForStage(GameStage::AfterBattle);
  const int slot = Slot();
  Place(Hero(), BeforeTheGate() + Vector3{GetParam(), 0, 0});
  player.Key("w", 2.5f);
  EXPECT_EQ(Slot(), slot + 1) << "The hero stayed in the room, at " << PositionOf(Hero()).x;
}

INSTANTIATE_TEST_SUITE_P(Sides, OpenGateTest, testing::Values(-6.f, -2.6f, 0.f, 2.6f, 6.f));

TEST_F(GateTest, TheGateTakesAHeroWhoStopsBetweenItsPostsAndNotOneAgainstItWhileShut) {
  PlayShutGateRoom();
  const auto touches = std::make_shared<int>(0);
  Get<CollisionSystem>()->OnPlayerTouchRoomGate.Subscribe(kNoOwner, [touches] { ++*touches; });
  WalkIntoTheGate();
  EXPECT_EQ(*touches, 0) << "Standing against the shut gate, he already touches it";

  ClearTheRoom();
  StepSeconds(2);
  const int slot = Slot();
  // The room's far edge is a cell beyond the last cell's centre.
  const float doorway = BeforeTheGate().z + 1;
  Place(Hero(), BeforeTheGate());
  Input::PostKey(KeyCode::W, KeyPhase::Down);
  // He lets go as soon as he is through the doorway, if the gate has not taken him yet.
  ASSERT_TRUE(StepUntil([slot, doorway] { return Slot() != slot || PositionOf(Hero()).z > doorway + 0.1f; }, 1));
  Input::PostKey(KeyCode::W, KeyPhase::Up);
  EXPECT_TRUE(StepUntil([slot] { return Slot() == slot + 1; }, 2)) << "He stopped between the posts, and stayed";
}

// Seen from the camera, which looks down the room at a slant, a hero whose body has come into the last row stands in
// the doorway: his head rises between the posts and over the wall's line, and a player who lets go of the stick there
// expects the gate. One a row short of it, in the middle of the row before, stands in the room.
TEST_F(GateTest, TheGateTakesAHeroWhoStopsWhereTheCameraShowsHimInTheDoorway) {
  PlayRoom(kBareRoom);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(2);
  const int slot = Slot();
  Place(Hero(), BeforeTheGate() - Vector3{0, 0, 2});
  StepSeconds(1);
  EXPECT_EQ(Slot(), slot) << "A row short of the last row's middle, he was taken";

  Place(Hero(), CellCenter(4, 1));
  // His middle three quarters of the way across the row before, his body's front at the last row.
  const float inTheDoorway = BeforeTheGate().z - 1.5f;
  Input::PostKey(KeyCode::W, KeyPhase::Down);
  ASSERT_TRUE(StepUntil([slot, inTheDoorway] { return Slot() != slot || PositionOf(Hero()).z > inTheDoorway; }, 4));
  Input::PostKey(KeyCode::W, KeyPhase::Up);
  EXPECT_TRUE(StepUntil([slot] { return Slot() == slot + 1; }, 2)) << "He stopped in the doorway, and stayed";
}

TEST_F(GateTest, TheGateTakesAHeroWhoWaitsAgainstItAsItOpens) {
  PlayShutGateRoom();
  const int slot = Slot();
  const auto touches = std::make_shared<int>(0);
  Get<CollisionSystem>()->OnPlayerTouchRoomGate.Subscribe(kNoOwner, [touches] { ++*touches; });
  WalkIntoTheGate();
  const float waiting = PositionOf(Hero()).z;
  for (const Ref<Entity>& monster : Enemies()) Kill(monster);
  WaitForStage(GameStage::AfterBattle);
  EXPECT_EQ(*touches, 0) << "The cleared room let him through its gate before it opened";

  const auto opened = std::make_shared<bool>(false);
  Get<GameSessionSystem>()->OnDoorOpened.Subscribe(kNoOwner, [opened] { *opened = true; });
  ASSERT_TRUE(StepUntil([opened, slot] { return *opened || Slot() != slot; }, 5));
  // Not in the frame that the last monster fell, before the player has seen it fall, the doors swing open and its
  // coins come to him.
  StepSeconds(0.5f);
  EXPECT_EQ(Slot(), slot) << "The gate took him before its doors stood open";
  EXPECT_TRUE(StepUntil([slot] { return Slot() == slot + 1; }, 3)) << "He stood in the open gate at " << waiting;
}

// A blow already on its way, or the poison of a monster's death, may fell him there as the last monster falls: the gate
// must not take his body on into the next room, dead, with the offer of a last chance to come there. Revived, he
// stands in the gate as it opens, and it takes him.
TEST_F(GateTest, AHeroWhoFallsAgainstTheGateGoesThroughItOnlyOnceRevived) {
  PlayShutGateRoom();
  const int slot = Slot();
  WalkIntoTheGate();
  for (const Ref<Entity>& monster : Enemies()) Kill(monster);
  Kill(Hero());
  EXPECT_FALSE(StepUntil([slot] { return Slot() != slot; }, 6)) << "The gate took his body on";

  Wallet().SetGems(RevivePrice());
  AnswerTheReviveOffer("positiveButton");
  EXPECT_TRUE(StepUntil([slot] { return Slot() == slot + 1; }, 5)) << "Revived in the gate, he stayed";
}

// Nor does an open gate take the body of a hero whom a blow that was on its way fells as he walks into it.
TEST_F(GateTest, AnOpenGateTakesNoFallenHero) {
  PlayShutGateRoom();
  const int slot = Slot();
  const auto opened = std::make_shared<bool>(false);
  Get<GameSessionSystem>()->OnDoorOpened.Subscribe(kNoOwner, [opened] { *opened = true; });
  for (const Ref<Entity>& monster : Enemies()) Kill(monster);
  ASSERT_TRUE(StepUntil([opened] { return *opened; }, 5));
  Kill(Hero());
  Place(Hero(), BeforeTheGate() + Vector3{0, 0, 1});
  EXPECT_FALSE(StepUntil([slot] { return Slot() != slot; }, 3)) << "The gate took his body on";
}

/// A room of the campaign, in the look of a biome.
struct CampaignRoom {
  const char* name;
  EnvironmentType environment;
};

void PrintTo(const CampaignRoom& room, std::ostream* out) { *out << room.name; }

// A player who holds W from the start of a cleared room expects the gate. These rooms are the ones that could stop him:
// in a pocket of pines, of ice walls, of low ruins or of crates that he has to back out of, or pinned on the wall
// beside a post, where a diagonal of rocks slides him. The dune crest and the pine gap lay a low ridge and hedges of
// pines across his way, with a gap where he walks up.
class StraightToTheGateTest : public RoomPlayTest, public testing::WithParamInterface<CampaignRoom> {};

TEST_P(StraightToTheGateTest, AHeroWhoHoldsWFromHisStartReachesTheGate) {
  const Shared<LevelInfoData> room = RoomGrids::Unpacked(GetParam().name);
  room->EnvironmentType = GetParam().environment;
  TorvaneContext::Hooks& hooks = TorvaneContext::GetHooks();
  PlayRoom(kBareRoom);
  hooks.GetCustomLevelData = {kNoOwner, [room] { return room; }};
  WaitForStage(GameStage::AfterBattle);
  WalkThroughGate();
  Toughen(Hero());
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  TakeWhatTheKillsBrought();

  const int slot = Slot();
  Place(Hero(), CellCenter(room->PlayerSpawnPointPosition.Cell.x, room->PlayerSpawnPointPosition.Cell.z));
  Input::PostKey(KeyCode::W, KeyPhase::Down);
  const bool through = StepUntil([slot] { return Slot() != slot; }, 12);
  Input::PostKey(KeyCode::W, KeyPhase::Up);
  EXPECT_TRUE(through) << "He stopped at " << PositionOf(Hero()).x << ", " << PositionOf(Hero()).z;
}

INSTANTIATE_TEST_SUITE_P(Rooms, StraightToTheGateTest,
                         testing::Values(CampaignRoom{"room_frost_pine_fan", EnvironmentType::Snow},
                                         CampaignRoom{"room_frost_snow_maze", EnvironmentType::Snow},
                                         CampaignRoom{"room_desert_broken_road", EnvironmentType::Desert_1},
                                         CampaignRoom{"room_desert_dune_crest", EnvironmentType::Desert_1},
                                         CampaignRoom{"room_frost_pine_gap", EnvironmentType::Snow},
                                         CampaignRoom{"room_forest_bone_pit", EnvironmentType::Thicket},
                                         CampaignRoom{"room_desert_jackal_pen", EnvironmentType::Desert_1}),
                         RowNamedByItsName());

}  // namespace
}  // namespace torvane
