#include "engine/async/time.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/scope_guard.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/json.h"
#include "engine/ui/rect_transform.h"
#include "game/analytics/analytics.h"
#include "game/analytics/event_constants.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/balance/autobalance_config.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/collisions/collision_system.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/level_points_placer.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/battle/systems/spawn_waves_system.h"
#include "game/battle/systems/wave_executions.h"
#include "game/battle/torvane_context.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/config/levels/stream_utils.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/levels/stage_levels.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/characters/damage/death_dissolver.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/death/death_factory.h"
#include "game/run/death/suicide_monsters_in_game_system.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room/game_session_system.h"
#include "game/run/room_model.h"
#include "game/run/session_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/pause/change_control_side_data.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

constexpr char kBareRoom[] = R"(
  ....@....
  .........)";

class RoomPlayTest : public RoomTest {
 protected:
  /// Plays a room whose enemies stand still and outlast the test.
  void PlayWithDummies(const std::string& grid) {
    PlayRoom(grid);
    Step(5);
    Toughen(Hero());
    for (const Ref<Entity>& enemy : Enemies()) Pin(enemy);
  }

  static void Pin(const Ref<Entity>& enemy) {
    Toughen(enemy);
    Pacify(enemy);
  }

  static int AimedId() { return Hero()->GetComponent<AimComponent>()->data.aimEnemyId; }
  static int Slot() { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex; }

  /// One slime in a far corner and a tough hero who holds his fire, so that the gate stays shut.
  void PlayShutGateRoom() {
    PlayRoom(R"(
    s........
    .........
    ....@....
    .........)");
    Toughen(Hero());
    HoldFire();
  }

  /// Two waves of a slime each, which wait for the hero to cross the room's middle, and a hero who holds his fire.
  void PlayArena() {
    PlayRoom(R"(
    s........ ........s
    ......... .........
    ....@.... .........
    ......... .........)");
    HoldFire();
  }

  /// The red line across an arena that the hero crosses to start its waves.
  static Ref<Transform> ArenaLine() {
    for (const Ref<VFXView>& view : SceneManager::FindObjectsOfType<VFXView>()) {
      if (view->GetSceneObject()->name.starts_with(DefaultGameWavesExecution::VFXArenaStartKey))
        return view->GetTransform()->Find("line");
    }
    return nullptr;
  }

  /// The hero shoots the room clear from its middle.
  void ClearTheRoom() {
    Place(Hero(), CellCenter(4, 3));
    HoldFire(false);
    WaitForStage(GameStage::AfterBattle);
  }

  void WalkThroughGate() {
    const int slot = Slot();
    WalkIntoTheGate();
    ASSERT_EQ(Slot(), slot + 1);
    ASSERT_TRUE(
        StepUntil([] { return Hero() && Stage() >= GameStage::Battle && Stage() != GameStage::StageChanging; }, 10));
  }
};

TEST_F(RoomPlayTest, KeysAndTheStickMoveTheHeroUntilSomethingStopsHim) {
  PlayRoom(R"(
    ..#####..
    .........
    .........
    ....@....
    .........)");
  player.Key("w", 2);
  EXPECT_NEAR(PositionOf(Hero()).z, CellCenter(4, 4).z - 1.5f, 0.3f);

  player.Drag({600, 1400}, {300, 1400}, 3);
  EXPECT_NEAR(PositionOf(Hero()).x, CellCenter(0, 0).x - 0.5f, 0.3f);

  player.Drag({300, 1400}, {700, 1400}, 0.4f);
  Step(3);
  const Vector3 released = PositionOf(Hero());
  EXPECT_GT(released.x, CellCenter(0, 0).x);
  player.Drag({300, 1400}, {310, 1400}, 1);
  EXPECT_EQ(PositionOf(Hero()), released) << "A drag inside the dead zone moved him";
}

// He is round and a crate is square: one that he only catches with his side, he glides round, as he does off the point
// of one that he runs straight at. One that he meets square on, or a log of two, he slides along and gets round; a row
// too long for that stops him, and along a wall he keeps the wall's share of his pace.
struct CornerCase {
  const char* name;
  /// From the centre of the row's middle cell; a crate reaches a unit to each side of its own.
  Vector3 start;
  Vector2 stick;
  bool passes;
  const char* row = "....x....";
};

void PrintTo(const CornerCase& corner, std::ostream* out) { *out << corner.name; }

class CornerTest : public RoomPlayTest, public testing::WithParamInterface<CornerCase> {
 protected:
  /// Holds the stick that way for so long; how far he came.
  float Run(Vector3 from, Vector2 stick, float seconds) {
    Place(Hero(), from);
    Step(3);
    const Vector3 start = PositionOf(Hero());
    player.Drag({540, 1500}, Vector2{540, 1500} + Vector2{stick.x, -stick.y} * 400, seconds);
    return Vector3::Distance(start, PositionOf(Hero()));
  }
};

TEST_P(CornerTest, HeGetsRoundWhatHeWalksInto) {
  const CornerCase& corner = GetParam();
  PlayRoom(fmt::format(R"(
    .........
    .........
    .........
    .........
    .........
    .........
    {}
    .........
    .........
    .........
    .........
    ....@....
    .........)",
                       corner.row));
  Toughen(Hero());
  const Vector3 crate = CellCenter(4, 6);
  Run(crate + corner.start, corner.stick, 1.5f);
  const Vector3 end = PositionOf(Hero()) - crate;
  if (corner.passes) {
    EXPECT_GT(end.z, 1.5f) << "He stuck at the crate, at " << end.x << ", " << end.z;
  } else {
    EXPECT_LT(end.z, -1.4f) << "He went through or round it";
    EXPECT_NEAR(end.x, corner.start.x, 0.05f) << "He slid along a row that he cannot get round";
  }
}

INSTANTIATE_TEST_SUITE_P(Crates, CornerTest,
                         testing::Values(CornerCase{"CaughtOnTheRight", {1.2f, 0, -3}, {0, 1}, true},
                                         CornerCase{"CaughtOnTheLeft", {-1.1f, 0, -3}, {0, 1}, true},
                                         CornerCase{"CaughtByItsEdge", {1.1f, 0, -3}, {0, 1}, true},
                                         CornerCase{"RunAtItsPoint", {-2.2f, 0, -2.2f}, {1, 1}, true},
                                         CornerCase{"MetSquareOn", {0.8f, 0, -3}, {0, 1}, true},
                                         CornerCase{"MetInTheMiddle", {0, 0, -3}, {0, 1}, true},
                                         CornerCase{"TheMiddleOfALog", {-1, 0, -3}, {0, 1}, true, "...xx...."},
                                         CornerCase{"ARowTooLongToGetRound", {0, 0, -3}, {0, 1}, false, "..xxxxx.."}),
                         RowNamedByItsName());

TEST_F(CornerTest, AlongAWallHeKeepsItsShareOfHisPace) {
  PlayRoom(kBareRoom);
  Toughen(Hero());
  const Vector2 steep = Vector2{-0.87f, 0.5f};
  const float free = Run(CellCenter(6, 1), steep, 1);
  const float along = Run(CellCenter(0, 1) - Vector3{0.5f, 0, 0}, steep, 1);
  EXPECT_NEAR(along / free, 0.5f, 0.08f);
  EXPECT_NEAR(Run(CellCenter(0, 1), {-1, 0}, 1), 0.5f, 0.1f) << "Pushed square into the wall, he should stay";
}

TEST_F(RoomPlayTest, SpeedStaysBetweenATenthAndTheCap) {
  PlayRoom(kBareRoom);
  MovementComponent::MovementData& movement = Hero()->GetComponent<MovementComponent>()->data;
  const float base = Params(Hero()).FloatOr("MovementSpeed");
  for (const auto& [modifier, expected] : {std::pair(-0.95f, base / 10), std::pair(10.f, 15.f)}) {
    movement.MovementMultiplierCollection.Add(1, modifier);
    StepSeconds(1);
    const Vector3 start = PositionOf(Hero());
    player.Key("w", 0.5f);
    Step(3);
    EXPECT_NEAR(Vector3::Distance(start, PositionOf(Hero())) / 0.5f, expected, expected * 0.1f);
  }
}

TEST_F(RoomPlayTest, TheGateIsShutUntilTheHeroHasShotTheRoomClear) {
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

TEST_F(RoomPlayTest, TheGateTakesAHeroWhoStopsBetweenItsPostsAndNotOneAgainstItWhileShut) {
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

TEST_F(RoomPlayTest, TheGateTakesAHeroWhoWaitsAgainstItAsItOpens) {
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
  EXPECT_TRUE(StepUntil([slot] { return Slot() == slot + 1; }, 1)) << "He stood in the open gate at " << waiting;
}

TEST_F(RoomPlayTest, TallObstaclesHideAnEnemyAndLowOnesDoNot) {
  PlayWithDummies(R"(
    ....s....
    ....#....
    s.o.@....
    .........)");
  StepSeconds(0.5f);
  const Ref<Entity> hidden = At(Enemies(), 0);
  const Ref<Entity> farther = At(Enemies(), 1);
  EXPECT_EQ(AimedId(), farther->Id);
  const float health = Health(farther);
  StepSeconds(3);
  EXPECT_LT(Health(farther), health);

  Get<DeathFactory>()->KillEntity(farther->Id);
  StepSeconds(3);
  EXPECT_EQ(AimedId(), hidden->Id);
  EXPECT_EQ(Health(hidden), Params(hidden).FloatOr("healthMax"));
}

TEST_F(RoomPlayTest, TheWeaponKeepsItsRhythmAndAttackSpeedShortensTheCooldown) {
  PlayWithDummies(R"(
    ....s....
    .........
    ....@....)");
  std::vector<float> shots;
  Get<EquipSetManagerGame>()->ActionOnPlayerShoot.Subscribe(Entities()->RoomScope,
                                                            [&] { shots.push_back(Time::Now()); });
  const float windUp = Params(Hero()).FloatOr("timeBeforeAttackMax");
  const float cooldown = Params(Hero()).FloatOr("timeAfterAttackMax");
  for (const auto& [bonus, share] : {std::pair(0.f, 1.f), std::pair(0.5f, 0.5f), std::pair(3.f, 0.01f)}) {
    Params(Hero()).SetFloat("BasicWeaponCdMod", bonus);
    shots.clear();
    ASSERT_TRUE(StepUntil([&] { return Count(shots) == 2; }, 10));
    EXPECT_NEAR(shots[1] - shots[0], windUp + cooldown * share, 0.065f) << bonus;
  }
  Get<EquipSetManagerGame>()->ActionOnPlayerShoot.UnsubscribeAll(Entities()->RoomScope);
}

TEST_F(RoomPlayTest, AutobalanceCountsItsStepsFromTheRoomWhereItStarted) {
  BootToRootScene();
  AutobalanceConfigData& tables = Get<AutobalanceConfig>()->Data;
  tables.ForceRatings = {{.ChapterIndex = 0, .MaxForceRatings = {0, 1e6f, 0}}};
  tables.Coefficients = {1, 2};
  PlayRoom(kBareRoom);
  const Ref<LevelModelDB> model = Get<LocalDataBase>()->LevelModel();
  EXPECT_EQ(model->ForceRank, model->CurrentStage().Levels[1].ForceRank);
  StepSeconds(1);
  WalkThroughGate();
  EXPECT_EQ(model->ForceRank, model->CurrentStage().Levels[2].ForceRank * 2);
}

TEST_F(RoomPlayTest, ASlotsExtraHealthAndDamageReachItsMonstersBlowsAndContacts) {
  BootToRootScene();
  Level& slot = At(At(Get<StageLevelsConfig>()->StageLevels, 0).Levels, 1);
  slot.AdditionalEnemyHpCoef = 0.5f;
  slot.AdditionalEnemyDamageCoef = 1.5f;
  PlayRoom(R"(
    s.......s
    ....@....)");
  ASSERT_EQ(Enemies().size(), 2u);
  const float force = Get<LocalDataBase>()->LevelModel()->ForceRank;
  for (const Ref<Entity>& slime : Enemies()) {
    const ParametersDataCollection& p = Params(slime);
    const auto atForce = [&](const char* basic, const char* growth) {
      return p.FloatOr(basic) + force * p.FloatOr(growth);
    };
    EXPECT_FLOAT_EQ(p.FloatOr("EnemyDMG"), atForce("BasicEnemyDMG", "LModEnemyDMG") * 2.5f);
    EXPECT_FLOAT_EQ(p.FloatOr("TouchDMG"), atForce("BasicTouchDMG", "LModTouchDMG") * 2.5f);
    EXPECT_FLOAT_EQ(p.FloatOr("healthMax"), atForce("BasicEnemyHP", "LModEnemyHP") * 1.5f);
  }
}

/// The events of that name that the game has reported to analytics, in order.
std::vector<Json> ReportedEvents(std::string_view name) {
  std::vector<Json> events;
  const std::string journal = TryReadFile(PersistentPath("analytics/events.jsonl")).value_or("");
  for (const std::string& line : Split(journal, '\n', SplitOptions::RemoveEmpty)) {
    Json event = Json::Parse(line);
    if (event["name"].AsString() == name) events.push_back(std::move(event));
  }
  return events;
}

/// The force that each room's start reported, in order.
std::vector<float> ReportedRoomForces() {
  std::vector<float> forces;
  for (const Json& event : ReportedEvents(EventConstants::BATTLE_LEVEL_START))
    forces.push_back(event["parameters"][EventConstants::ROOM_FORCE_RATING].AsFloat());
  return forces;
}

// The run's start is told once, by its first room; each room tells its own start.
TEST_F(RoomPlayTest, EachRoomReportsTheForceItWasBuiltAtAndOnlyTheFirstTheRunsStart) {
  BootToRootScene();
  Await(Get<IAnalytics>()->InitializeAsync(true));
  PlayRoom(kBareRoom);
  const Ref<LevelModelDB> model = Get<LocalDataBase>()->LevelModel();
  const float first = model->ForceRank;
  StepSeconds(1);
  WalkThroughGate();
  ASSERT_NE(model->ForceRank, first);
  EXPECT_THAT(ReportedRoomForces(), testing::ElementsAre(first, model->ForceRank));
  EXPECT_EQ(ReportedEvents(EventConstants::BATTLE_SESSION_START).size(), 1u);
}

TEST_F(RoomPlayTest, WavesWaitForTheHeroThenFollowTheClockOrAnEmptyRoom) {
  PlayRoom(R"(
    s........ ........s ....s....
    ......... ......... .........
    ....@.... ......... .........
    ......... ......... .........)");
  HoldFire();
  Toughen(Hero());
  StepSeconds(2);
  EXPECT_TRUE(Enemies().empty());

  Place(Hero(), CellCenter(4, 8));
  StepSeconds(14);
  EXPECT_EQ(Count(Enemies()), 1);
  StepSeconds(3);
  ASSERT_EQ(Count(Enemies()), 2);

  for (const Ref<Entity>& enemy : Enemies()) Get<DeathFactory>()->KillEntity(enemy->Id);
  StepSeconds(2);
  EXPECT_EQ(Get<SpawnWavesSystem>()->CurrentWaveIndex(), 2);
  EXPECT_EQ(Count(Enemies()), 1);
  EXPECT_EQ(Stage(), GameStage::Battle);
}

// A hero who has not crossed the arena's middle is shown the line to cross for as long as he waits before it.
TEST_F(RoomPlayTest, AnArenaShowsTheLineThatStartsItUntilTheHeroCrossesIt) {
  PlayArena();
  const auto markers = [] {
    std::vector<Ref<SpriteRenderer>> drawn;
    for (const Ref<VFXView>& view : SceneManager::FindObjectsOfType<VFXView>()) {
      if (!view->GetSceneObject()->name.starts_with(DefaultGameWavesExecution::VFXArenaStartKey)) continue;
      for (const Ref<SpriteRenderer>& sprite : view->GetComponentsInChildren<SpriteRenderer>())
        if (sprite->IsActiveAndEnabled() && sprite->color.a > 0) drawn.push_back(sprite);
    }
    return drawn;
  };
  StepSeconds(8);
  ASSERT_TRUE(Enemies().empty());
  const std::vector<Ref<SpriteRenderer>> line = markers();
  ASSERT_FALSE(line.empty()) << "Nothing shows the hero where the arena begins";
  const Vector3 middle =
      Helpers::EnvironmentSceneOffset() + Get<LocalDataBase>()->RoomModel->GridSize.ToVector2().ToXZ() * kCellSize / 2;
  EXPECT_NEAR(line.front()->GetTransform()->Position().z, middle.z, kCellSize);

  Place(Hero(), middle + Vector3::Forward * kCellSize);
  StepSeconds(2);
  EXPECT_TRUE(markers().empty()) << "The line stays once the arena has begun";
  EXPECT_EQ(Count(Enemies()), 1);
}

// The arena starts once the hero's middle has passed the room's, so its line lies where his body then meets it: a
// player who stops with his hero standing on the line has crossed it, and is not left waiting for nothing.
TEST_F(RoomPlayTest, AHeroWhoStandsOnTheArenaLineHasCrossedIt) {
  PlayArena();
  StepSeconds(2);
  const Ref<Transform> line = ArenaLine();
  ASSERT_TRUE(line);
  const float radius = Hero()->GameObjectController->GetComponent<CapsuleCollider>()->Radius();
  // His body a tenth of a unit over the line's middle.
  Place(Hero(), line->Position() - Vector3::Forward * (radius - 0.1f));
  StepSeconds(2);
  EXPECT_EQ(Count(Enemies()), 1) << "He stands on the line and nothing comes";
}

// The camera looks down at a slant, so the hero is drawn up the screen from where he stands: a player who sees the line
// across his middle takes him to stand on it, and he has crossed it.
TEST_F(RoomPlayTest, AHeroDrawnAcrossTheArenaLineHasCrossedIt) {
  PlayArena();
  StepSeconds(2);
  const Ref<Transform> line = ArenaLine();
  ASSERT_TRUE(line);
  float height = 0;
  for (const Ref<Renderer>& part : Hero()->GameObjectController->GetComponentsInChildren<Renderer>())
    height = std::max(height, part->GetBounds().Max().y);
  ASSERT_GT(height, 1);
  const Ref<Camera> camera = Camera::Main();
  const auto waistOverLine = [&](Vector3 feet) {
    const float side = camera->WorldToScreenPoint(feet + Vector3::Up * (height / 2)).y -
                       camera->WorldToScreenPoint(line->Position()).y;
    return side * (camera->WorldToScreenPoint(line->Position() + Vector3::Forward).y -
                   camera->WorldToScreenPoint(line->Position()).y) >=
           0;
  };
  Vector3 feet = line->Position() - Vector3::Forward * 6;
  while (!waistOverLine(feet)) feet += Vector3::Forward * 0.05f;
  Place(Hero(), feet);
  StepSeconds(2);
  EXPECT_EQ(Count(Enemies()), 1) << "He is drawn across the line, " << (line->Position() - feet).z
                                 << " units short of it, and nothing comes";
}

TEST_F(RoomPlayTest, AContactRenewedAfterItsCooldownHitsOnce) {
  PlayWithDummies(R"(
    ....s....
    .........
    ....@....
    .........)");
  HoldFire();
  const Ref<Entity> enemy = First(Enemies());
  MeleeAttackDataCollection& touches = enemy->GetComponent<MeleeAttackComponent>()->Data;
  const float cooldown = Params(enemy).FloatOr("TouchDMGFrequency");
  for (int contact = 0; contact < 2; ++contact) {
    const float health = Health(Hero());
    Place(Hero(), PositionOf(enemy));
    Step(5);
    EXPECT_LT(Health(Hero()), health);
    EXPECT_GT(touches.AttackData[Hero()->Id].RestCooldownTime, 0);
    Place(Hero(), CellCenter(0, 0));
    StepSeconds(cooldown + 2);
  }

  touches.Add(Hero()->Id, 1, cooldown, Tag::Enemy);
  Step();
  EXPECT_FALSE(touches.AttackIsPossible(Hero()->Id)) << "It would strike again in the next frame";
}

TEST_F(RoomPlayTest, SuicideMonstersFollowTheLastOrdinaryEnemyAndNotTheHero) {
  PlayWithDummies(R"(
    s...s....
    .........
    ....@....)");
  HoldFire();
  const Ref<Entity> follower = At(Enemies(), 0);
  const Ref<Entity> leader = At(Enemies(), 1);
  CharacteristicsComponent::Of(follower)->MechParams->Add("addSuicide");
  Get<SuicideMonstersInGameSystem>()->EnemySpawned(follower);

  Get<DeathFactory>()->KillEntity(Hero()->Id);
  StepSeconds(1);
  EXPECT_TRUE(Entities()->GetEntityById(follower->Id)) << "The hero's death took a monster with it";

  Get<DeathFactory>()->KillEntity(leader->Id);
  EXPECT_TRUE(StepUntil([&] { return !Entities()->GetEntityById(follower->Id); }, 5));
}

TEST_F(RoomPlayTest, AFreshEnemyTakesTheAimInLaterRoomsToo) {
  PlayWithDummies(R"(
    s........
    ........@)");
  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(2);
  WalkThroughGate();
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 1));
  Step(2);

  const Ref<Entity> near = SpawnMonster("moss_slime", 6, 0);
  Step(2);
  EXPECT_EQ(AimedId(), near->Id);
}

TEST_F(RoomPlayTest, AMonsterStillDissolvingAsTheRoomEndsGoesBackToItsPoolOnce) {
  PlayWithDummies(R"(
    s...s....
    .........
    ....@....)");
  const Ref<EnemyView> dying = First(Enemies())->GameObjectController.As<EnemyView>();
  int despawns = 0;
  Get<GamePool>()->EnemyViewPool->OnObjectDespawned.Subscribe(
      dying, [&](const std::string&, const Ref<EnemyView>& view) { despawns += view == dying; });
  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  bool dissolving = false;
  dying->GetDeathDissolver()->OnDissolveStart.Subscribe(dying, [&] { dissolving = true; });
  ASSERT_TRUE(StepUntil([&] { return dissolving; }, 3));
  Step();
  ASSERT_TRUE(dying->GetSceneObject()->ActiveSelf());

  Get<SessionManager>()->StopGame();
  EXPECT_EQ(despawns, 0) << "The room's end handed the view back a second time";
  EXPECT_EQ(CountLogged("Double push"), 0);
  EXPECT_FALSE(dying->GetSceneObject()->ActiveSelf());
}

TEST_F(RoomPlayTest, RandomPointsCoverTheWholeFloor) {
  PlayRoom(kBareRoom);
  Vector3 farthest = CellCenter(0, 0);
  for (int draw = 0; draw < 200; ++draw)
    farthest = Vector3::Max(farthest, Get<LevelPointsPlacer>()->GetRandomPointOnLevel());
  EXPECT_NEAR(farthest.x, CellCenter(8, 12).x, 1);
  EXPECT_NEAR(farthest.z, CellCenter(8, 12).z, 1);
}

// The walkable floor reaches up to the doorway, where a boss's crystal once rose in the gate's opening.
TEST_F(RoomPlayTest, RandomNavigationPointsStayOnTheFloorAndOutOfTheDoorway) {
  PlayRoom(kBareRoom);
  const Vector3 first = CellCenter(0, 0) - Vector3{kCellSize / 2, 0, kCellSize / 2};
  const Vector3 last = CellCenter(8, 12) + Vector3{kCellSize / 2, 0, kCellSize / 2};
  const float gate = BeforeTheGate().x;
  constexpr float kPassageHalfWidth = 3;
  for (int draw = 0; draw < 2000; ++draw) {
    const Vector3 point = Get<LevelPointsPlacer>()->GetRandomPointOnNavMeshLevel();
    ASSERT_TRUE(first.x <= point.x && point.x <= last.x && first.z <= point.z && point.z <= last.z)
        << "draw " << draw << " fell off the floor at " << point.x << ", " << point.z;
    ASSERT_FALSE(std::abs(point.x - gate) < kPassageHalfWidth && point.z > last.z - kCellSize / 2)
        << "draw " << draw << " rose in the doorway at " << point.x << ", " << point.z;
  }
}

TEST_F(RoomPlayTest, AnEnemyOutsideTheRoomIsKilledAfterTenSeconds) {
  PlayWithDummies(R"(
    s........
    ........@)");
  HoldFire();
  StepSeconds(2);
  const Ref<Entity> enemy = First(Enemies());
  enemy->GetComponent<MovementComponent>()->data.navMeshAgent->SetEnabled(false);
  Place(enemy, CellCenter(-5, 0));
  StepSeconds(9.5f);
  EXPECT_EQ(Count(Enemies()), 1);
  ExpectError("Kill invisible enemy by timeout");
  StepSeconds(1);
  EXPECT_TRUE(Enemies().empty());
}

TEST_F(RoomPlayTest, ARoomThatCannotBeBuiltEndsTheRunAndKeepsItsLoot) {
  PlayRoom(kBareRoom);
  WaitForStage(GameStage::AfterBattle);
  const int gold = Get<SaveGame>()->Consumables->Gold();
  Get<LocalDataBase>()->PlayerProgress->Consumables->SetGold(50);
  TorvaneContext::GetHooks().GetCustomLevelData = [] { return Shared<LevelInfoData>(); };
  ExpectError("Failed room build");
  ExpectError("The room has no hero");
  Get<CollisionSystem>()->TouchRoomGate();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gold(), gold + 50);
}

TEST_F(RoomPlayTest, TheLastGateUnlocksTheNextChapterAndCreditsOnce) {
  PlayRoom(kBareRoom);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);
  const Ref<LocalDataBase> run = Get<LocalDataBase>();
  const int gold = Get<SaveGame>()->Consumables->Gold();
  run->PlayerProgress->Consumables->SetGold(50);
  run->LevelModel()->SetCurrentLevelIndex(run->LevelModel()->GetCurrentStageLevelsCount() - 1);
  Get<CollisionSystem>()->TouchRoomGate();
  Get<CollisionSystem>()->TouchRoomGate();

  player.WaitScreen(ScreensNames::RewardDialogScreen);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::HPBars)) << "The hero's health hangs over the result";
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gold(), gold + 50);
  EXPECT_EQ(Get<SaveGame>()->LastUnlockedChapterIndex(), 1);
}

// A phone that closes the game on the result of a won chapter, whose run the player then gives up as he comes back,
// must not make him win the chapter again.
// The next chapter is open in the save from the last gate on, before the result is left, and so once the game that
// closed on the result starts again in front of that gate.
TEST_F(RoomPlayTest, AChapterWonStaysWonWhenTheGameClosesOnItsResult) {
  PlayRoom(kBareRoom);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);
  const Ref<LocalDataBase> run = Get<LocalDataBase>();
  run->LevelModel()->SetCurrentLevelIndex(run->LevelModel()->GetCurrentStageLevelsCount() - 1);
  Get<PlayerProgressManager>()->SaveGameSession();
  Get<CollisionSystem>()->TouchRoomGate();
  player.WaitScreen(ScreensNames::RewardDialogScreen);

  EXPECT_EQ(StoredSave()->LastUnlockedChapterIndex(), 1);

  Restart();
  BootToUiScene();
  ASSERT_TRUE(player.WaitUntil([] { return bool(Get<LocalDataBase>()->PlayerEntity); }));
  EXPECT_EQ(Get<SaveGame>()->LastUnlockedChapterIndex(), 1);
}

/// A room of the campaign, in the look of a biome.
struct CampaignRoom {
  const char* name;
  EnvironmentType environment;
};

void PrintTo(const CampaignRoom& room, std::ostream* out) { *out << room.name; }

// A player who holds W from the start of a cleared room expects the gate. These rooms once stopped him: in a pocket of
// pines or of ice walls that he had to back out of, or pinned on the wall beside a post, where a diagonal of rocks slid
// him. The dune crest and the pine gap lay a low ridge and hedges of pines across his way, with a gap where he walks
// up.
class StraightToTheGateTest : public RoomPlayTest, public testing::WithParamInterface<CampaignRoom> {};

TEST_P(StraightToTheGateTest, AHeroWhoHoldsWFromHisStartReachesTheGate) {
  const std::vector<CompressedLevelPair> rooms = RoomGrids::Pack();
  const auto packed = std::ranges::find(rooms, std::string(GetParam().name), &CompressedLevelPair::LevelName);
  ASSERT_NE(packed, rooms.end());
  const Shared<LevelInfoData> room = StreamUtils::UnpackEngineData<LevelInfoData>(packed->LevelData);
  room->EnvironmentType = GetParam().environment;
  TorvaneContext::Hooks& hooks = TorvaneContext::GetHooks();
  PlayRoom(kBareRoom);
  hooks.GetCustomLevelData = {kNoOwner, [room] { return room; }};
  WaitForStage(GameStage::AfterBattle);
  WalkThroughGate();
  Toughen(Hero());
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  // Whatever the kills brought, a level's cards first, once the loot has flown to him.
  StepSeconds(2);
  ASSERT_TRUE(player.WaitUntil(
      [this] {
        if (player.CanTap("card1")) player.Tap("card1");
        return HeroIsFree();
      },
      10));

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
                                         CampaignRoom{"room_frost_pine_gap", EnvironmentType::Snow}),
                         RowNamedByItsName());

/// A room so many rows long, seen in a window of that size.
struct Framing {
  int rows;
  Vector2Int window;
};

void PrintTo(const Framing& framing, std::ostream* out) {
  *out << framing.rows << " rows in " << framing.window.x << "x" << framing.window.y;
}

/// Names a row of framings as `13RowsIn540x960`.
std::string FramingName(const testing::TestParamInfo<Framing>& info) {
  return fmt::format("{}RowsIn{}x{}", info.param.rows, info.param.window.x, info.param.window.y);
}

/// A room of the framing's length, in its window, with two slimes by the far wall and the hero on his start on the
/// second row.
class FramedRoomTest : public RoomPlayTest, public testing::WithParamInterface<Framing> {
 protected:
  ~FramedRoomTest() override { Screen::SetSize(_before); }

  /// Plays until its fight has begun.
  void PlayFramedRoom() {
    Screen::SetSize(GetParam().window);
    std::string grid = ".s.....s.\n";
    for (int row = 1; row < GetParam().rows; ++row) grid += row == GetParam().rows - 2 ? "....@....\n" : ".........\n";
    PlayRoom(grid);
    StepSeconds(1);
  }

 private:
  Vector2Int _before = Screen::Size();
};

class WholeRoomTest : public FramedRoomTest {};

// As the fight begins, with the hero at the near end, the camera shows the whole room: its far edge below the HUD's
// top row with its gate, where a room of 21 rows in the default window, or of 17 in a squat one, kept its far rows
// under it.
TEST_P(WholeRoomTest, AsTheFightBeginsTheWholeRoomShowsBelowTheTopBar) {
  PlayFramedRoom();
  const int rows = GetParam().rows;

  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const std::optional<Rect> top =
      Get<ScreenManager>()->GetLoadedScreen<HUDScreen>(ScreensNames::GameHud())->TopPanelScreenRect();
  ASSERT_TRUE(top);
  const Vector3 farEdge = CellCenter(4, rows - 1) + Vector3::Forward, nearEdge = CellCenter(4, 0) + Vector3::Back;
  EXPECT_LT(camera->WorldToScreenPoint(farEdge).y, top->y) << "The far edge lies under the top bar";
  // The gate stands over the far edge: room for it is measured on the HUD's canvas, which a wide window draws larger.
  const float canvasScale =
      Get<ScreenManager>()->GetLoadedScreen<HUDScreen>(ScreensNames::GameHud())->GetComponent<Canvas>()->ScaleFactor();
  EXPECT_GT((top->y - camera->WorldToScreenPoint(farEdge).y) / canvasScale, 115)
      << "The gate over the far edge reaches under the top bar";
  EXPECT_GT(camera->WorldToScreenPoint(nearEdge).y, 0) << "The near edge lies below the window";
  // The camera that climbs for a wide window stands far from the far end, and draws nothing past its far plane.
  const Vector3 farCorner = CellCenter(0, rows - 1) + Vector3::Forward + Vector3::Left;
  EXPECT_LT(camera->WorldToScreenPoint(farCorner).z, camera->farClipPlane) << "The far corner lies past the far plane";
}

INSTANTIATE_TEST_SUITE_P(Windows, WholeRoomTest,
                         testing::Values(Framing{13, {540, 960}}, Framing{17, {540, 960}}, Framing{21, {540, 960}},
                                         Framing{17, {540, 720}}, Framing{21, {540, 720}}, Framing{21, {540, 1170}}),
                         FramingName);

// A wide window keeps the room's width, so the camera climbs higher to show its length: a tutorial's angel or a
// chapter's gate at the far end is in view as the hero starts, with whatever shoots at him from there.
INSTANTIATE_TEST_SUITE_P(WideWindows, WholeRoomTest,
                         testing::Values(Framing{13, {960, 540}}, Framing{17, {960, 540}}, Framing{21, {960, 540}},
                                         Framing{17, {1280, 720}}, Framing{17, {1000, 1000}},
                                         Framing{21, {1000, 1000}}),
                         FramingName);

class WideSceneryTest : public FramedRoomTest {};

// A square or wide window, whose camera climbs to show the whole room, sees far to either side of it: the biome's props
// stand out to the window's sides at every height on the screen, where they stopped a few strides from the room and
// left bare ground beyond.
TEST_P(WideSceneryTest, TheSceneryReachesTheWindowsSides) {
  PlayFramedRoom();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  // The scenery is the mesh that is cut into squares, the props' squares those that stand taller than a fence.
  std::vector<Bounds> props;
  for (const Ref<MeshRenderer>& renderer : SceneManager::FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->mesh || renderer->mesh->Squares().size() < 2) continue;
    for (const Bounds& square : renderer->mesh->Squares()) {
      const Bounds placed = square.Transformed(renderer->GetTransform()->LocalToWorldMatrix());
      if (placed.Max().y > 2) props.push_back(placed);
    }
  }
  ASSERT_FALSE(props.empty());
  const Vector2 window = Screen::Size().ToVector2();
  for (const float up : {0.2f, 0.5f, 0.8f}) {
    for (const float across : {0.f, 1.f}) {
      const Ray ray = camera->ScreenPointToRay({across * window.x, up * window.y});
      ASSERT_LT(ray.direction.y, 0);
      const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
      const bool reached = std::ranges::any_of(props, [&](const Bounds& prop) {
        return std::abs(prop.center.z - ground.z) < 4 &&
               (across == 0 ? prop.Min().x <= ground.x : prop.Max().x >= ground.x);
      });
      EXPECT_TRUE(reached) << "Bare ground at the " << (across == 0 ? "left" : "right") << " side, " << up
                           << " of the way up, at " << ground.x << ", " << ground.z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WideSceneryTest,
                         testing::Values(Framing{13, {960, 540}}, Framing{21, {960, 540}}, Framing{17, {1280, 720}},
                                         Framing{13, {1000, 1000}}, Framing{21, {540, 960}}),
                         FramingName);

class WideGroundTest : public FramedRoomTest {};

// The camera that climbs to show a long room in a window wider than 16:9 sees far beyond it: at the window's top, past
// the end of the ground and past the far plane, a band of empty night showed over the room.
TEST_P(WideGroundTest, TheGroundReachesTheWindowsTop) {
  PlayFramedRoom();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  // The scenery is the mesh that is cut into squares.
  std::optional<Bounds> scenery;
  for (const Ref<MeshRenderer>& renderer : SceneManager::FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->mesh || renderer->mesh->Squares().size() < 2) continue;
    const Bounds placed = renderer->mesh->GetBounds().Transformed(renderer->GetTransform()->LocalToWorldMatrix());
    if (!scenery) scenery = placed;
    scenery->Encapsulate(placed);
  }
  ASSERT_TRUE(scenery);
  const Vector2 window = Screen::Size().ToVector2();
  for (const float across : {0.f, 0.5f, 1.f}) {
    const Ray ray = camera->ScreenPointToRay({across * window.x, window.y});
    ASSERT_LT(ray.direction.y, 0);
    const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
    EXPECT_LT(camera->WorldToScreenPoint(ground).z, camera->farClipPlane)
        << "Past the far plane, " << across << " of the way across the top";
    EXPECT_TRUE(ground.x >= scenery->Min().x && ground.x <= scenery->Max().x && ground.z <= scenery->Max().z)
        << "Past the ground, " << across << " of the way across the top, at " << ground.x << ", " << ground.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WideGroundTest,
                         testing::Values(Framing{21, {1920, 1080}}, Framing{13, {2560, 1080}},
                                         Framing{21, {2560, 1080}}, Framing{21, {3840, 1080}},
                                         Framing{21, {1000, 1000}}),
                         FramingName);

class StickRestTest : public FramedRoomTest {
 protected:
  /// Neither the hero's feet nor the room's near edge lie under the resting stick, nor does that edge stand so far
  /// above it that the room's near rows go to waste.
  static void ExpectTheHeroAndTheNearEdgeAboveTheStick(const std::string& side) {
    const Ref<ScreenBase> joystick = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Joystick);
    ASSERT_TRUE(joystick && joystick->GetTransform()->Find("panel"));
    const Rect stick = RectTransform::Of(*joystick->GetTransform()->Find("panel"))->ScreenRect();
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    EXPECT_GT(camera->WorldToScreenPoint(PositionOf(Hero())).y, stick.YMax()) << side << ": his feet lie under it";
    for (const int column : {0, 4, 8}) {
      const float edge = camera->WorldToScreenPoint(CellCenter(column, 0) + Vector3::Back).y;
      EXPECT_GE(edge, stick.YMax()) << side << ": the near edge lies under it in column " << column;
      EXPECT_LT(edge, stick.YMax() + stick.height) << side << ": the near edge stands a stick's height above it";
    }
  }
};

// The stick rests where the thumb does, below the room: as the fight begins, with the hero on his start by the near
// edge, neither his feet nor that edge lie under it, where a room that the camera lifted to show it whole kept its
// near rows.
TEST_P(StickRestTest, AsTheFightBeginsTheHeroAndTheNearEdgeShowAboveTheRestingStick) {
  PlayFramedRoom();
  ExpectTheHeroAndTheNearEdgeAboveTheStick("automatic");
}

INSTANTIATE_TEST_SUITE_P(Windows, StickRestTest,
                         testing::Values(Framing{13, {540, 960}}, Framing{17, {540, 960}}, Framing{21, {540, 960}},
                                         Framing{13, {540, 720}}, Framing{17, {540, 720}}, Framing{21, {540, 720}},
                                         Framing{17, {960, 540}}, Framing{21, {960, 540}}),
                         FramingName);

class MiddleStickRestTest : public StickRestTest {};

// With the spell buttons in the middle the stick rests higher, just over them, and the room's near edge with it. Only
// in a portrait window: a landscape one follows the hero as he stands on his start, which leaves a little of the near
// row under the corner of that stick's square.
TEST_P(MiddleStickRestTest, WithTheSpellButtonsInTheMiddleTheRoomShowsAboveTheStickToo) {
  PlayFramedRoom();
  Get<ScreenManager>()->ShowScreen(ScreensNames::ChangeSideControlScreen,
                                   New<ChangeControlSideData>(ScreensNames::ChangeSideControlScreen));
  StepSeconds(2);
  player.Tap("middle");
  player.Tap("continueButton");
  StepSeconds(2);
  ExpectTheHeroAndTheNearEdgeAboveTheStick("middle");
}

INSTANTIATE_TEST_SUITE_P(PortraitWindows, MiddleStickRestTest,
                         testing::Values(Framing{13, {540, 960}}, Framing{17, {540, 960}}, Framing{21, {540, 960}},
                                         Framing{13, {540, 720}}, Framing{17, {540, 720}}, Framing{21, {540, 720}}),
                         FramingName);

}  // namespace
}  // namespace torvane
