#include "support/game/room_play_test.h"

#include "engine/assets/assets.h"
#include "engine/async/time.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/inject/container.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/serial/enum_names.h"
#include "engine/serial/json.h"
#include "game/analytics/analytics.h"
#include "game/analytics/event_constants.h"
#include "game/battle/balance/autobalance_config.h"
#include "game/battle/balance/autobalance_service.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/collisions/collision_system.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/game_scene_references.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/level_points_placer.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/battle/systems/spawn_waves_system.h"
#include "game/battle/systems/wave_executions.h"
#include "game/battle/torvane_context.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/config/levels/stream_utils.h"
#include "game/core/di_resolve.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/levels/stage_levels.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/camera/game_multi_camera.h"
#include "game/presentation/characters/damage/death_dissolver.h"
#include "game/presentation/vfx/arena_signs.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/death/death_factory.h"
#include "game/run/death/suicide_monsters_in_game_system.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/session_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

/// The signs beside an arena's line, under the object that holds both.
std::vector<Ref<Transform>> SignsUnder(const Ref<Transform>& root) {
  std::vector<Ref<Transform>> found;
  for (const Ref<Transform>& child : root->Children())
    if (child->GetSceneObject()->name.starts_with("sign")) found.push_back(child);
  return found;
}

/// Where the line's prefab has its signs, along the line.
std::vector<float> SignHomes() {
  std::vector<float> homes;
  const Ref<SceneObject> prefab = Instantiate(Assets::Load<SceneObject>("vfx/vfx_Arena_start"));
  for (const Ref<Transform>& sign : SignsUnder(prefab->GetTransform())) homes.push_back(sign->LocalPosition().x);
  Destroy(prefab);
  return homes;
}

/// How much of an arena's sign the props of the room hide from the game's camera, as the signs measure it when they
/// step aside: the share of the sign's disc from which the line to the camera meets what a prop draws.
float HiddenShareOf(const Ref<Transform>& sign) {
  const Ref<Camera> camera = DiResolve::ResolveDependency<GameMultiCamera>()->GameCamera();
  return HiddenShare(sign->GetComponentInChildren<Renderer>()->GetBounds(), camera->GetTransform()->Position(),
                     SignProps(*DiResolve::ResolveDependency<GameSceneReferences>(), sign->Position().y));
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

// Before autobalance starts, a kill drops medicine by the band of the hero's health, and for certain at the band's
// count of kills, after which the count starts again; once it has started, by its step, and always for a boss, who
// then drops the fewer.
TEST_F(RoomPlayTest, MedicineDropsByTheHerosHealthAndThenByTheStepOfAutobalance) {
  BootToRootScene();
  AutobalanceConfigData& tables = Get<AutobalanceConfig>()->Data;
  tables.ForceRatings = {{.ChapterIndex = 0, .MaxForceRatings = {0, 0, 1e6f}}};
  tables.EnabledAutobalanceMedicineDrops = {0.3f};
  tables.DisabledAutobalanceMedicineDrops = {
      {.HealthMin = 0, .HealthMax = 0.5f, .EnemyProbability = 0.2f, .BossProbability = 0.9f, .DeathCount = 3},
      {.HealthMin = 0.5f, .HealthMax = 1, .EnemyProbability = 0.1f, .BossProbability = 0.5f, .DeathCount = 9}};
  PlayRoom(kBareRoom);
  const Ref<AutobalanceService> medicine = Get<AutobalanceService>();
  Params(Hero()).SetFloat("health", Params(Hero()).FloatOr("healthMax") / 2);
  Get<LocalDataBase>()->PlayerProgress->DeathCounterForMedicine = 0;

  // At half his health, which the lower band holds up to and with it.
  EXPECT_FLOAT_EQ(medicine->GetMedicineDropProbability(false, false), 0.2f);
  EXPECT_FLOAT_EQ(medicine->GetMedicineDropProbability(true, false), 0.9f);
  EXPECT_FLOAT_EQ(medicine->GetMedicineDropProbability(false, false), 1) << "the third kill";
  EXPECT_FLOAT_EQ(medicine->GetMedicineDropProbability(false, false), 0.2f) << "the count starts again";
  EXPECT_FLOAT_EQ(medicine->GetMedicineDropProbability(false, true), 1) << "a crystal";
  EXPECT_EQ(medicine->GetMedicineQuantity(1, true, false, false), tables.BossMedicineQuantityMax);
  EXPECT_EQ(medicine->GetMedicineQuantity(0, false, false, false), 0);
  EXPECT_EQ(medicine->GetMedicineQuantity(0, false, true, true), tables.CrystalMedicineQuantityDungeon);

  StepSeconds(1);
  WalkThroughGate();
  EXPECT_FLOAT_EQ(medicine->GetMedicineDropProbability(false, false), 0.3f);
  EXPECT_FLOAT_EQ(medicine->GetMedicineDropProbability(true, false), 1);
  EXPECT_EQ(medicine->GetMedicineQuantity(1, true, false, false), tables.BossMedicineQuantityMin);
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

// A portal's boss room sends its mobs again each time its last wave has come, going back to its second wave (to its
// first, where it has no other timed one), for as long as a boss lives; once the last boss has fallen it takes back
// every request still waiting, and its waves are over.
TEST_F(RoomPlayTest, APortalsBossRoomSendsItsMobsAgainUntilItsBossFalls) {
  PlayRoom(R"(
    b........ ........s
    ......... .........
    ....@.... .........
    ......... .........)",
           "{b: old_stump, s: moss_slime}");
  HoldFire();
  Toughen(Hero());
  Place(Hero(), CellCenter(4, 8));
  ASSERT_TRUE(StepUntil([] { return Count(Enemies()) == 1; }, 5));
  const Ref<Entity> boss = First(Enemies());
  const auto requests = [] {
    return Entities()->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup).size();
  };
  const size_t waiting = requests();
  ASSERT_EQ(waiting, 1u) << "the second wave's slime waits";
  // The boss's entrance has set a view aside for each monster that the room began with: those sent again need their
  // own.
  PoolMonsters("moss_slime", 1);
  const auto& listed = Get<LocalDataBase>()->LevelModel()->CurrentLevelData->EnemySpawnPointPositions;
  const auto mobs =
      static_cast<size_t>(std::ranges::count(listed, std::string("moss_slime"), &EnemySpawnConfig::EnemyTypeName));

  const Ref<BaseScheduler> scheduler = Get<SpawnWavesSystem>()->Scheduler;
  const Shared<PortalBossWavesExecution> portal =
      Get<Container>()->Create<PortalBossWavesExecution>(Entities(), scheduler);
  Await(portal->WaitForSpawnFirstWave());
  const int last = Get<SpawnWavesSystem>()->WavesCount() - 1;
  EXPECT_EQ(portal->ModifyWave(last, last), last) << "up to the last timed wave, the waves go on";
  EXPECT_EQ(requests(), waiting);
  EXPECT_EQ(portal->ModifyWave(last + 1, last), std::min(1, last)) << "past the last wave, it goes back";
  EXPECT_EQ(requests(), waiting + mobs) << "the mobs are sent again, and the boss not";
  Step();
  EXPECT_FALSE(portal->IsEndWaves(last + 1, last));

  Get<DeathFactory>()->KillEntity(boss->Id);
  EXPECT_TRUE(StepUntil([&] { return portal->IsEndWaves(0, last); }, 1));
  EXPECT_EQ(requests(), 0u);
}

// A monster of a later wave hurts whoever it appears on, so its spot is marked, in red, until it is there.
TEST_F(RoomPlayTest, ALaterWavesMonsterIsMarkedInRedUntilItAppears) {
  PlayRoom(R"(
    s........ .........
    ......... ....s....
    ....@.... .........
    ......... .........)");
  HoldFire();
  Toughen(Hero());
  Place(Hero(), CellCenter(4, 8));
  ASSERT_TRUE(StepUntil([] { return Count(Enemies()) == 1; }, 5));
  Get<DeathFactory>()->KillEntity(Enemies().front()->Id);
  const auto marked = [] {
    for (const Ref<VFXView>& view : SceneManager::FindObjectsOfType<VFXView>()) {
      if (!view->GetSceneObject()->ActiveInHierarchy() || !view->GetSceneObject()->name.starts_with("vfx_spawn"))
        continue;
      for (const Ref<ParticleSystem>& system : view->GetComponentsInChildren<ParticleSystem>())
        for (const Particle& particle : system->Particles())
          if (const Color c = particle.startColor; c.r > 0.8f && c.g < 0.5f && c.b < 0.5f) return true;
    }
    return false;
  };
  ASSERT_TRUE(StepUntil(marked, 3)) << "nothing marks where it will appear";
  constexpr float kFrame = 0.02f;
  float waited = 0;
  for (; Count(Enemies()) == 0 && waited < 2; waited += kFrame) {
    EXPECT_TRUE(marked()) << "unmarked " << waited << " s before it appeared";
    StepSeconds(kFrame);
  }
  EXPECT_EQ(Count(Enemies()), 1);
}

// A trap may fell the hero before he has crossed an arena's line. Revived, he finds the arena still to fight, rather
// than a room taken as won before its monsters came, its gate open on nothing fought.
TEST_F(RoomPlayTest, AHeroRevivedBeforeAnArenaHasBegunStillHasItToFight) {
  PlayArena();
  StepSeconds(2);
  ASSERT_EQ(Stage(), GameStage::BeforeBattle);
  Wallet().SetGems(RevivePrice());
  Kill(Hero());
  AnswerTheReviveOffer("positiveButton");
  StepSeconds(5);
  EXPECT_EQ(Stage(), GameStage::BeforeBattle) << "The arena was won before it began";

  const Vector3 middle =
      Helpers::EnvironmentSceneOffset() + Get<LocalDataBase>()->RoomModel->GridSize.ToVector2().ToXZ() * kCellSize / 2;
  Place(Hero(), middle + Vector3::Forward * kCellSize);
  StepSeconds(2);
  EXPECT_EQ(Count(Enemies()), 1);
  EXPECT_EQ(Stage(), GameStage::Battle);
}

// The fight begins a blink after the arena's first wave is let in. A hero who falls in that blink lies in a fight that
// stands still, as he would in one already under way, and it begins only once he is raised.
TEST_F(RoomPlayTest, AHeroWhoFallsAsTheArenaOpensLiesInAFightThatStandsStill) {
  PlayArena();
  Wallet().SetGems(RevivePrice());
  const Vector3 middle =
      Helpers::EnvironmentSceneOffset() + Get<LocalDataBase>()->RoomModel->GridSize.ToVector2().ToXZ() * kCellSize / 2;
  Place(Hero(), middle + Vector3::Forward * kCellSize);
  ASSERT_TRUE(StepUntil([] { return !ArenaLine() || !ArenaLine()->GetSceneObject()->ActiveInHierarchy(); }, 1));
  ASSERT_EQ(Stage(), GameStage::BeforeBattle);
  Kill(Hero());
  StepSeconds(1);
  EXPECT_EQ(Stage(), GameStage::BeforeBattle) << "The fight began under the fallen hero";

  AnswerTheReviveOffer("positiveButton");
  StepSeconds(2);
  EXPECT_EQ(Stage(), GameStage::Battle);
  EXPECT_EQ(Count(Enemies()), 1);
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
  // Beyond the middle, where the top of the hero is drawn as he passes it.
  EXPECT_NEAR(line.front()->GetTransform()->Position().z, middle.z, 2 * kCellSize);

  Place(Hero(), middle + Vector3::Forward * kCellSize);
  StepSeconds(2);
  EXPECT_TRUE(markers().empty()) << "The line stays once the arena has begun";
  EXPECT_EQ(Count(Enemies()), 1);
}

// The signs beyond an arena's line tell the player that the fight lies there. A crate standing on one, or a pillar
// before it, would hide it: each slides along the line off what would hide it, and where nothing stands there it stays.
TEST_F(RoomPlayTest, TheArenasSignsStepOffThePropsThatWouldHideThem) {
  const auto seen = [](const Ref<Transform>& sign) {
    const Vector3 eye = Get<GameMultiCamera>()->GameCamera()->GetTransform()->Position();
    const Vector3 way = sign->Position() - eye;
    return !Physics::Raycast(eye, way, way.Magnitude(), LayerMask::GetMask({"NavMesh"}));
  };

  const std::vector<float> homes = SignHomes();
  ASSERT_EQ(homes.size(), 3u);

  PlayRoom(R"(
    ......... s.......s
    ......... .........
    ......... .........
    .x....... .........
    .......#. .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ....@.... .........
    ......... .........)");
  HoldFire();
  StepSeconds(1);
  const std::vector<Ref<Transform>> moved = SignsUnder(ArenaLine()->Parent());
  const float reach = ArenaLine()->GetComponent<Renderer>()->GetBounds().extents.x;
  for (size_t i = 0; i < moved.size(); ++i) {
    EXPECT_TRUE(seen(moved[i])) << moved[i]->GetSceneObject()->name << " is hidden";
    EXPECT_LT(std::abs(moved[i]->Position().x - ArenaLine()->Position().x), reach) << "off the line";
    if (i > 0) EXPECT_GT(moved[i]->Position().x - moved[i - 1]->Position().x, 2) << "laid over another";
  }
  EXPECT_NE(moved[0]->LocalPosition().x, homes[0]);
  EXPECT_EQ(moved[1]->LocalPosition().x, homes[1]) << "the middle one moved, with nothing before it";
  EXPECT_NE(moved[2]->LocalPosition().x, homes[2]);
}

// A saw that runs on its rail before a sign hides it as a prop would, wherever the saw is at the moment: the sign
// slides off its whole run. The one that nothing stands before stays.
TEST_F(RoomPlayTest, TheArenasSignsStepOffTheRunOfASaw) {
  PlayRoom(R"(
    ......... ..s...s..
    ......... .........
    ......... .........
    .*===.... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ....@.... .........
    ......... .........)");
  HoldFire();
  StepSeconds(1);
  const std::vector<float> homes = SignHomes();
  const std::vector<Ref<Transform>> placed = SignsUnder(ArenaLine()->Parent());
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_GT(placed[1]->LocalPosition().x, homes[1])
      << "the middle one stays under the saw's run, which ends a cell right of it";
  EXPECT_EQ(placed[2]->LocalPosition().x, homes[2]);
}

// Two wide ruins stand before the line, the signs' homes behind them, with a row of spikes at each wall: a sign has
// no spot along the line that nothing covers, and at home more than half of it lies behind a ruin. Each takes the spot
// where the least of it is covered, and shows at least half of itself.
TEST_F(RoomPlayTest, TheArenasSignsShowWhereNoSpotAlongTheLineIsClear) {
  PlayRoom(R"(
    ......... .........
    ......... .s.....s.
    ......... .........
    .]....].. .........
    ^.......^ .........
    ^.......^ .........
    ^.......^ .........
    .]....].. .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ......... .........
    ....@.... .........
    ......... .........)");
  HoldFire();
  StepSeconds(1);
  for (const Ref<Transform>& sign : SignsUnder(ArenaLine()->Parent())) {
    const float hidden = HiddenShareOf(sign);
    EXPECT_LT(hidden, 0.5f) << sign->GetSceneObject()->name << " at " << sign->LocalPosition().x;
  }
}

// The horn camp's tents of crates, as they stood: at each side sign's home two crates hide seven tenths of it together,
// and the line has no clear spot, so the sign takes the one where they hide the least. A patch of quicksand lies just
// before the middle one, whose box covers it on the screen though the camera sees over it: that one stays.
TEST_F(RoomPlayTest, TheArenasSignsStepOffPropsThatHideThemTogetherAndNotOffFlatTraps) {
  PlayRoom(R"(
    ......... .........
    ..s...s.. s...s...s
    ......... .........
    .xx...xx. .........
    .xs...sx. .........
    ...:::... .........
    ....s.... .........
    ......... .........
    .xx...xx. .........
    .x.....x. .........
    ......... .........
    ....@.... .........
    ......... .........)",
           YamlNode::Parse("{s: moss_slime}"), EnvironmentType::Snow_Ancient);
  HoldFire();
  StepSeconds(1);
  const std::vector<float> homes = SignHomes();
  const std::vector<Ref<Transform>> placed = SignsUnder(ArenaLine()->Parent());
  ASSERT_EQ(placed.size(), 3u);
  for (const Ref<Transform>& sign : placed) {
    const float hidden = HiddenShareOf(sign);
    EXPECT_LT(hidden, 0.3f) << sign->GetSceneObject()->name << " at " << sign->LocalPosition().x;
  }
  EXPECT_EQ(placed[1]->LocalPosition().x, homes[1]) << "it stepped off the quicksand";
}

/// A room of the content with waves, in a look that a stage dresses it in.
struct ArenaRoom {
  std::string name;
  EnvironmentType look;
};

/// Every room of the content with waves, in each look that the stages dress it in, or in its own where none does.
const std::vector<ArenaRoom>& ContentArenas() {
  static const std::vector<ArenaRoom> arenas = [] {
    const auto looks = RoomGrids::Looks();
    std::vector<ArenaRoom> arenas;
    for (const CompressedLevelPair& packed : RoomGrids::Pack()) {
      const Shared<LevelInfoData> room = StreamUtils::UnpackEngineData<LevelInfoData>(packed.LevelData);
      if (room->Waves.empty()) continue;
      const auto dressed = looks.find(packed.LevelName);
      for (const EnvironmentType look :
           dressed == looks.end() ? std::set<EnvironmentType>{room->EnvironmentType} : dressed->second)
        arenas.push_back({packed.LevelName, look});
    }
    return arenas;
  }();
  return arenas;
}

/// An arena of the content, as the game loads it after a bare room, with the hero at his start before its line.
class ArenaSignsInSightTest : public RoomPlayTest {
 protected:
  /// The room as the game loads it, in that look.
  static Shared<LevelInfoData> Unpacked(const ArenaRoom& arena) {
    const Shared<LevelInfoData> room = RoomGrids::Unpacked(arena.name);
    room->EnvironmentType = arena.look;
    return room;
  }

  void PlayArenaRoom(const ArenaRoom& arena) {
    const Shared<LevelInfoData> room = Unpacked(arena);
    PlayRoom(kBareRoom, YamlNode::Parse("{}"), arena.look);
    TorvaneContext::GetHooks().GetCustomLevelData = {kNoOwner, [room] { return room; }};
    WaitForStage(GameStage::AfterBattle);
    const Ref<EntityManager> bare = Entities();
    WalkIntoTheGate();
    ASSERT_TRUE(StepUntil([&] { return !bare && Entities() && ArenaLine(); }, 10));
    HoldFire();
    StepSeconds(1);
  }

  /// Wins the arena that the hero stands in, and walks on into that one: its line shows.
  void WinAndWalkOnTo(const ArenaRoom& arena) {
    const Shared<LevelInfoData> room = Unpacked(arena);
    TorvaneContext::GetHooks().GetCustomLevelData = {kNoOwner, [room] { return room; }};
    Toughen(Hero());
    Place(Hero(), ArenaLine()->Position() + Vector3::Forward * kCellSize);
    ASSERT_TRUE(StepUntil(
        [this] {
          if (player.CanTap("card1")) player.Tap("card1");
          StrikeDownTheEnemies();
          return Stage() >= GameStage::AfterBattle;
        },
        120));
    TakeWhatTheKillsBrought();
    // The run would end at its last room.
    Get<LocalDataBase>()->LevelModel()->SetCurrentLevelIndex(1);
    const Ref<EntityManager> won = Entities();
    // Before the gate of a room of any length.
    Place(Hero(), CellCenter(4, Get<LocalDataBase>()->RoomModel->GridSize.y - 1));
    player.Key("w", 1);
    ASSERT_TRUE(StepUntil([&] { return !won && Entities(); }, 10));
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(ArenaLine()); }, 10));
    HoldFire();
    StepSeconds(1);
  }

  /// Each sign's sight, as one line: the room, its look, and each sign's place along the line with the share of it
  /// hidden.
  static std::string Survey(const ArenaRoom& arena) {
    std::string line = fmt::format("{} {}", arena.name, EnumName(arena.look));
    for (const Ref<Transform>& sign : SignsUnder(ArenaLine()->Parent())) {
      const float hidden = HiddenShareOf(sign);
      line += fmt::format(" | {:+.1f} hidden {:.2f}", sign->LocalPosition().x, hidden);
    }
    return line;
  }
};

void PrintTo(const ArenaRoom& room, std::ostream* out) { *out << room.name << " in " << EnumName(room.look); }

std::string ArenaRoomName(const testing::TestParamInfo<ArenaRoom>& row) {
  return fmt::format("{}_{}", row.param.name, EnumName(row.param.look));
}

class ArenaSignsInSightOfTest : public ArenaSignsInSightTest, public testing::WithParamInterface<ArenaRoom> {};

// The arenas whose props stood on or before their line and hid more than half of a sign, each in the look of a stage
// that dresses it where the most of one hid, and the cloister, whose ruins leave its signs no clear spot: each sign
// shows at least half of itself.
TEST_P(ArenaSignsInSightOfTest, EachSignShowsAtLeastHalfOfItself) {
  PlayArenaRoom(GetParam());
  for (const Ref<Transform>& sign : SignsUnder(ArenaLine()->Parent())) {
    const float hidden = HiddenShareOf(sign);
    EXPECT_LT(hidden, 0.5f) << Survey(GetParam());
  }
}

class ArenaSignsMeasuredTest : public ArenaSignsInSightTest, public testing::WithParamInterface<ArenaRoom> {};

// The props' trees of triangles measure a sign as trying every triangle of every prop would, at each spot along the
// line that a sign may take, from where the camera stands over the room in the phone's window and in a squat one, and
// as that one's slides sideways after the hero, so that the signs go where trying every triangle puts them. In the
// cloister's ruins, the ripsaw yard's saws, each a copy of its mesh at every place along its rail, and the horn camp's
// crates.
TEST_P(ArenaSignsMeasuredTest, AsEveryTriangleWouldMeasureThem) {
  PlayArenaRoom(GetParam());
  const std::vector<DrawnShape> props = SignProps(*Get<GameSceneReferences>(), ArenaLine()->Position().y);
  const auto everyTriangle = [&](const Bounds& sign, Vector3 eye) {
    constexpr int kSteps = 5;
    int points = 0, hidden = 0;
    for (int column = -kSteps; column <= kSteps; ++column) {
      for (int row = -kSteps; row <= kSteps; ++row) {
        if (column * column + row * row > kSteps * kSteps) continue;
        const Vector3 point =
            sign.center + Vector3{static_cast<float>(column), 0, static_cast<float>(row)} * (sign.extents.x / kSteps);
        ++points;
        hidden += std::ranges::any_of(props, [&](const DrawnShape& prop) {
          return prop.box.Crosses(point, eye) &&
                 std::ranges::any_of(prop.triangles.Triangles(), [&](const std::array<Vector3, 3>& triangle) {
                   return SegmentCrossesTriangle(triangle, point, eye);
                 });
        });
      }
    }
    return static_cast<float>(hidden) / points;
  };
  const Ref<Transform> camera = Get<GameMultiCamera>()->GameCamera()->GetTransform();
  std::vector<Vector3> stands = {camera->Position()};
  {
    const WindowSizeScope window;
    Screen::SetSize({1024, 768});
    StepSeconds(1);
    stands.push_back(camera->Position());
  }
  int hidden = 0;
  for (const Vector3 stand : stands) {
    for (const float slid : {-2.5f, -0.75f, 0.f, 1.25f, 3.f}) {
      const Vector3 eye = stand + Vector3::Right * slid;
      for (const Ref<Transform>& sign : SignsUnder(ArenaLine()->Parent())) {
        const Bounds drawn = sign->GetComponentInChildren<Renderer>()->GetBounds();
        for (float spot = -4; spot <= 4; spot += 0.5f) {
          Bounds there = drawn;
          there.center += Vector3::Right * spot;
          const float share = HiddenShare(there, eye, props);
          hidden += share > 0 ? 1 : 0;
          ASSERT_EQ(share, everyTriangle(there, eye))
              << sign->GetSceneObject()->name << " at " << spot << " from " << eye.x << ", " << eye.y << ", " << eye.z;
        }
      }
    }
  }
  EXPECT_GT(hidden, 0) << "nothing hid any sign anywhere";
}

INSTANTIATE_TEST_SUITE_P(Rooms, ArenaSignsMeasuredTest,
                         testing::Values(ArenaRoom{"room_forest_spiked_cloister", EnvironmentType::Green_field_houses},
                                         ArenaRoom{"room_volcano_ripsaw_yard", EnvironmentType::Burial_Ground_v2},
                                         ArenaRoom{"room_frost_horn_camp", EnvironmentType::Snow_Ancient}),
                         ArenaRoomName);

INSTANTIATE_TEST_SUITE_P(Rooms, ArenaSignsInSightOfTest,
                         testing::Values(ArenaRoom{"room_forest_spiked_cloister", EnvironmentType::Green_field_houses},
                                         ArenaRoom{"room_desert_mummy_pair", EnvironmentType::Greek_Colons},
                                         ArenaRoom{"room_desert_rear_wave", EnvironmentType::Snow_Cave},
                                         ArenaRoom{"room_frost_horn_camp", EnvironmentType::Snow_Ancient},
                                         ArenaRoom{"room_frost_warband", EnvironmentType::Snow_Ancient}),
                         ArenaRoomName);

// Not a check: it walks through every arena of the content, in each look that the stages dress it in, and prints what
// it measured of its signs, for a look over them all (`--gtest_also_run_disabled_tests
// --gtest_filter='*MeasuresTheSignsOfEveryArena'`; `ARENA_SIGNS_ROOM=name` for one room's looks,
// `ARENA_SIGNS_SHOTS=folder` for a picture of each, `ARENA_SIGNS_WINDOW=1024x768` for another window than the phone's).
TEST_F(ArenaSignsInSightTest, DISABLED_MeasuresTheSignsOfEveryArena) {
  const char* only = std::getenv("ARENA_SIGNS_ROOM");
  const char* shots = std::getenv("ARENA_SIGNS_SHOTS");
  const WindowSizeScope window;
  if (const char* size = std::getenv("ARENA_SIGNS_WINDOW")) Screen::SetSize(Screen::ParseSize(size).value());
  bool first = true;
  for (const ArenaRoom& arena : ContentArenas()) {
    if (only && arena.name != only) continue;
    if (first)
      PlayArenaRoom(arena);
    else
      WinAndWalkOnTo(arena);
    first = false;
    std::cout << "signs: " << Survey(arena) << std::endl;
    if (shots) player.Screenshot(fmt::format("{}/{}_{}.png", shots, arena.name, EnumName(arena.look)));
  }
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

// The camera looks down at a slant, so the hero is drawn up the screen from where he stands: a player who walks up to
// the line stops as soon as it meets him, at the top of his head, and takes him to stand on it; he has crossed it.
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
  const auto headOverLine = [&](Vector3 feet) {
    const float side =
        camera->WorldToScreenPoint(feet + Vector3::Up * height).y - camera->WorldToScreenPoint(line->Position()).y;
    return side * (camera->WorldToScreenPoint(line->Position() + Vector3::Forward).y -
                   camera->WorldToScreenPoint(line->Position()).y) >=
           0;
  };
  Vector3 feet = line->Position() - Vector3::Forward * 6;
  while (!headOverLine(feet)) feet += Vector3::Forward * 0.05f;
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

// The walkable floor reaches up to the doorway and no further, so that nothing the room places at random, such as a
// boss's crystal, rises in the gate's opening.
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

// Beyond any of the room's four sides, by the cell it stands on.
class EnemyOutsideTheRoomTest : public RoomPlayTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(EnemyOutsideTheRoomTest, IsKilledAfterTenSeconds) {
  PlayWithDummies(R"(
    s........
    ........@)");
  HoldFire();
  StepSeconds(2);
  const Ref<Entity> enemy = First(Enemies());
  enemy->GetComponent<MovementComponent>()->data.navMeshAgent->SetEnabled(false);
  Place(enemy, CellCenter(GetParam().first, GetParam().second));
  StepSeconds(9.5f);
  EXPECT_EQ(Count(Enemies()), 1);
  ExpectError("Kill invisible enemy by timeout");
  StepSeconds(1);
  EXPECT_TRUE(Enemies().empty());
}

INSTANTIATE_TEST_SUITE_P(Sides, EnemyOutsideTheRoomTest,
                         testing::Values(std::pair{-5, 0}, std::pair{13, 0}, std::pair{4, -4}, std::pair{4, 17}));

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

}  // namespace
}  // namespace torvane
