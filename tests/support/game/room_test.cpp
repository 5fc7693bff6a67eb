/*
 * Boots the game into a run whose room is drawn as text, then lets a test stage a fight there and
 * watch it. `UseRoom` plants the drawing in the game's hooks, `StartRun` launches the run without
 * awaiting it, and `PlayRoom` steps the game until the hero is in and the loading screens are
 * gone. The helpers that place, still, toughen or kill characters need such a room in play. Waits
 * that run out throw, for the most part, so that a test stops at the step that failed.
 */
#include "support/game/room_test.h"

#include "engine/async/time.h"
#include "engine/base/strings.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/room/build/room_build_create_character_requests.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/battle/torvane_context.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/death/death_factory.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/room/game_session_system.h"
#include "game/run/session_manager.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

// Shorter drawings are filled up to this many rows, and the cell before the gate and the far
// corner are counted from it: 13 rows put both at z = 12. They therefore suit drawings of up to 13
// rows.
constexpr int kShortestRoom = 13;
/// Of the nine that every room has.
constexpr int kMiddleColumn = 4;
constexpr float kLoadPatience = 20;

// Bare rows go in ahead of the drawn ones: a drawing of three rows gets 13 - 3 = 10 of them, and
// one of 13 or more gets none.
YamlNode PaddedGrid(const std::string& grid) {
  std::vector<std::string> rows = Split(Trim(grid), '\n');
  std::string bare = rows.front();
  // Spaces stay, since they part the halves of an arena drawn side by side: `s........ ........s`
  // gives `......... .........`.
  std::ranges::replace_if(bare, [](char symbol) { return symbol != ' '; }, '.');
  rows.insert(rows.begin(), std::max(kShortestRoom - Count(rows), 0), bare);
  return YamlNode().MakeScalar(Join("\n", rows));
}

/// Of the rooms that `PlayRoom` and `SetNextRooms` draw: a drawn room isn't given the environment of its slot.
EnvironmentType roomEnvironment = EnvironmentType::Forest_2;

void UseRoom(const std::string& grid, const YamlNode& legend) {
  TorvaneContext::Hooks& hooks = TorvaneContext::GetHooks();
  hooks.GetCheatRoomName = [] { return "test_room"; };
  // The hook runs after this call has returned, so it holds copies of the drawing, the legend and
  // the environment. Each call reads the drawing into a new room.
  hooks.GetCustomLevelData = {kNoOwner, [grid, legend, environment = roomEnvironment] {
                                const Shared<LevelInfoData> room =
                                    RoomGrids::Read("test_room", PaddedGrid(grid), legend);
                                room->EnvironmentType = environment;
                                return room;
                              }};
}

}  // namespace

// The environment remains the one that the last `PlayRoom` chose.
void RoomTest::SetNextRooms(const std::string& grid, const std::string& legend) {
  UseRoom(grid, YamlNode::Parse(legend));
}

void RoomTest::PlayRoom(const std::string& grid, const std::string& legend) { PlayRoom(grid, YamlNode::Parse(legend)); }

void RoomTest::PlayRoom(const std::string& grid, const YamlNode& legend, EnvironmentType environment) {
  BootToRootScene();
  SkipTutorial();
  BootToUiScene();
  // Set ahead of `UseRoom`, which copies it into the hook; a later change would not reach this
  // room.
  roomEnvironment = environment;
  UseRoom(grid, legend);
  StartRun();

  // The hero is asked for first, so that the stage and the level's data are read only once he is
  // there.
  const Ref<LevelModelDB> model = Get<LocalDataBase>()->LevelModel();
  const auto isPlayable = [&] {
    // An arena waits for the hero to walk in.
    return Hero() &&
           Stage() >= (model->CurrentLevelData->Waves.empty() ? GameStage::Battle : GameStage::BeforeBattle) &&
           !player.IsScreenOpen(ScreensNames::LoadingScreen) && !player.IsScreenOpen(ScreensNames::SecondLoadingScreen);
  };
  if (!StepUntil(isPlayable, kLoadPatience)) throw std::runtime_error("The room did not start");
  // The room takes in its fight, and its boss by name, on the frame after the fight begins, as the game plays it: a
  // blow struck before that would fell a boss it never knew.
  if (Stage() == GameStage::Battle) Step();
}

void RoomTest::StartRun() {
  // Whatever the start-up opens must have opened before the run takes over.
  StepSeconds(2);
  // `runMode` and `runSlot` are read here, so a test that wants others sets them before it plays a
  // room. The sequence of levels goes in before the index that picks from it.
  const Ref<LocalDataBase> run = Get<LocalDataBase>();
  Get<SessionManagerGameLauncher>()->SetGameStateAsNewGame(runMode);
  run->LevelModel()->LevelsSequence = Get<StageLevelsConfig>()->StageLevels;
  run->LevelModel()->SetCurrentLevelIndex(runSlot);
  run->InGame = true;
  // Nobody awaits the load; the caller has to step the game until the room is up.
  Get<SessionManager>()->LoadGame().Forget();
}

// A later stage satisfies the wait too: a room already at `AfterBattle` passes for one at
// `Battle`.
void RoomTest::WaitForStage(GameStage stage) {
  if (!StepUntil([stage] { return Stage() >= stage; }))
    throw std::runtime_error(fmt::format("The room stayed at {}", EnumName(Stage())));
}

GameStage RoomTest::Stage() { return Get<LocalDataBase>()->RoomModel->gameStage; }

Ref<EntityManager> RoomTest::Entities() { return Get<GameSessionSystem>()->GetEntityManager(); }

Ref<Entity> RoomTest::Hero() { return Get<LocalDataBase>()->PlayerEntity; }

std::vector<Ref<Entity>> RoomTest::Enemies() { return Helpers::GetAllEnemies(Entities()); }

float RoomTest::Health(const Ref<Entity>& character) { return Params(character).FloatOr("health"); }

float RoomTest::BodyRadius(const Ref<Entity>& character) {
  const Vector3 extents = character->GameObjectController->GetComponentInChildren<Collider>()->GetBounds().extents;
  // The wider half of the body as seen from above; its height plays no part. Extents of 0.5 by 0.3
  // give 0.5.
  return std::max(extents.x, extents.z);
}

// Measured on the ground: a character at (0, 2, 0) and one at (3, 0, 4) are 5 apart.
float RoomTest::Apart(const Ref<Entity>& one, const Ref<Entity>& other) {
  return Vector3::Distance(PositionOf(one).WithY(0), PositionOf(other).WithY(0));
}

bool RoomTest::Touch(const Ref<Entity>& one, const Ref<Entity>& other) {
  // Radii of 0.5 and 0.4 touch below a distance of 0.9, and not at 0.9 itself.
  return Apart(one, other) < BodyRadius(one) + BodyRadius(other);
}

Vector3 RoomTest::CellCenter(int x, int z) { return Helpers::CalculatePositionByCellWithOffset({x, 0, z}); }

Vector3 RoomTest::BeforeTheGate() { return CellCenter(kMiddleColumn, kShortestRoom - 1); }

Vector3 RoomTest::FarCorner() { return CellCenter(0, kShortestRoom - 1); }

void RoomTest::Place(const Ref<Entity>& character, Vector3 position) {
  character->GameObjectController->GetTransform()->SetPosition(position);
}

void RoomTest::WalkIntoTheGate() {
  Place(Hero(), BeforeTheGate());
  player.Key("w", 1);
}

void RoomTest::WalkOnToTheNextRoom() {
  WaitForStage(GameStage::AfterBattle);
  // The room's end, its rewards and the gate's opening take a moment more.
  StepSeconds(2);
  // Kept to see the old room go, as the reference turns false with its manager. Asking for
  // `Entities()` alone would be met at once by the room being left.
  const Ref<EntityManager> room = Entities();
  WalkIntoTheGate();
  if (!StepUntil([&] { return !room && Entities(); }, 10)) throw std::runtime_error("The next room did not begin");
}

// The stay in the far corner makes him arrive anew, even if he stood at the position already.
void RoomTest::WalkHeroUpTo(Vector3 position) {
  Place(Hero(), FarCorner());
  player.Wait(0.5f);
  Place(Hero(), position);
}

Ref<Entity> RoomTest::SpawnMonster(const std::string& id, int x, int z) {
  const Shared<LevelInfoData> room = Get<LocalDataBase>()->LevelModel()->CurrentLevelData;
  // The warm-up draws on the level's data, so the monster has to be listed there before it can be
  // pooled. The entry stays in the room's list afterwards.
  EnemySpawnConfig& monster = room->EnemySpawnPointPositions.emplace_back();
  monster.Cell = {x, 0, z};
  monster.EnemyTypeName = id;
  Await(Get<GamePoolPrewarmParser>()->PrewarmToGamePoolFromLevelData(room, kLoadPatience, {}));
  return SpawnPooledMonster(id, x, z);
}

// The entries carry a name and no cell, as they serve the warm-up; `SpawnPooledMonster` names the
// cell later.
void RoomTest::PoolMonsters(const std::string& id, int count) {
  const Shared<LevelInfoData> room = Get<LocalDataBase>()->LevelModel()->CurrentLevelData;
  for (int i = 0; i < count; ++i) room->EnemySpawnPointPositions.emplace_back().EnemyTypeName = id;
  Await(Get<GamePoolPrewarmParser>()->PrewarmToGamePoolFromLevelData(room, kLoadPatience, {}));
}

Ref<Entity> RoomTest::SpawnPooledMonster(const std::string& id, int x, int z) {
  EnemySpawnConfig monster;
  monster.Cell = {x, 0, z};
  monster.EnemyTypeName = id;
  Ref<Entity> spawned;
  // Other entities may be added in the meantime, so only one that counts as an enemy is taken.
  const Action<Ref<Entity>> note(kNoOwner, [&](const Ref<Entity>& entity) {
    if (Contains(Enemies(), entity)) spawned = entity;
  });
  Entities()->EntityAdded.Subscribe(note);
  // The handler writes to a local variable, so it must be gone when this function ends, also when
  // the wait below throws.
  const ScopeGuard forget([&] { Entities()->EntityAdded.Unsubscribe(note); });
  Get<RoomBuildCreateCharacterRequests>()->CreateEnemySpawnRequest(monster, Entities(), SpawnEnemyType::All);
  if (!StepUntil([&] { return bool(spawned); }, 1)) throw std::runtime_error("No " + id + " appeared");
  return spawned;
}

Shared<SerializableItem> RoomTest::Wear(const std::string& id, int rarity) {
  BootToRootScene();
  const auto inventory = Get<InventoryManager>();
  const Shared<SerializableItem> item = inventory->GetItemConfigByKey(id)->ToSerializable(false);
  // Rarities count from zero: 1 is the second.
  item->Rarity = rarity;
  item->Count = 1;
  inventory->PickItem(item);
  inventory->PutOnItem(item);
  return item;
}

void RoomTest::GiveEffect(std::string_view name) {
  Get<ICharacteristicsManager>()->ApplyAbilityToPlayerAfterChooseEffect(Get<EffectsBook>()->GetConfigByName(name));
  // Its shells and effects are pooled as they would be for the next room.
  Await(Get<GamePoolPrewarmParser>()->PrewarmToGamePoolFromLevelData(
      Get<LocalDataBase>()->LevelModel()->CurrentLevelData, kLoadPatience, {}));
}

void RoomTest::PlayRoomHolding(std::string_view ability, const std::string& grid, const std::string& legend) {
  PlayRoom("....s....\n.........\n....@....");
  GiveEffect(ability);
  // Set while the first room is still in play, so that the walk through the gate leads into the
  // new drawing. The ability is given before that, within the same run.
  SetNextRooms(grid, legend);
  StrikeDownTheEnemies();
  WalkOnToTheNextRoom();
  if (!StepUntil([] { return !Enemies().empty(); })) throw std::runtime_error("No monster came into the room");
}

void RoomTest::HoldFire(bool hold) { Hero()->GetComponent<ShootingComponent>()->data.LockShooting = hold; }

// A value above zero shows that the hero has attacked; only then is it replaced by the long one.
// Unlike `HoldFire`, this leaves `LockShooting` as it is.
void RoomTest::HoldTheMainWeapon() {
  if (!StepUntil([] { return Params(Hero()).FloatOr("timeAfterAttack") > 0; }, 5))
    throw std::runtime_error("The hero never shoots");
  Params(Hero()).SetFloat("timeAfterAttack", 1000);
}

void RoomTest::ReadyTheSpellGuns() {
  for (const auto& slot : Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings) slot->NeedToReset = true;
}

void RoomTest::ShootSingly(const char* shellType) {
  ParametersDataCollection& numbers = Params(Hero());
  numbers.SetString("ShellType", shellType);
  numbers.SetFloat("ShellSpeed", 20);
  numbers.SetFloat("ShellRange", 12);
  numbers.SetInt("ShellQuantity", 1);
  numbers.SetFloat("ShellDegrees", 0);
}

void RoomTest::Pacify(const Ref<Entity>& monster) {
  for (const char* key : {"TypeAI", "AttackType", "AttackFeedback"}) Params(monster).SetString(key, "");
  MonsterAI& ai = *monster->GetComponent<AIComponent>()->AI;
  // The AI's states are made from these numbers, so they are set up again after the change;
  // otherwise the monster would go on with its earlier ones.
  ai.InitStates(ai.GetCharacteristicsComponent());
}

// Counts renderers, not marks: a mark drawn by two renderers adds two. Tests should compare with
// zero.
long RoomTest::GroundMarks() {
  return std::ranges::count_if(Renderer::All(), [](const Ref<Renderer>& renderer) {
    return !renderer.IsEmpty() && static_cast<bool>(renderer->GetComponentInParent<BaseAimStateView>());
  });
}

std::optional<Vector3> RoomTest::ComingUpRing() {
  for (const Ref<VFXView>& shown : SceneManager::FindObjectsOfType<VFXView>()) {
    if (!shown->GetSceneObject()->ActiveInHierarchy() ||
        !shown->GetSceneObject()->name.starts_with(VfxNames::EnemyComingUp))
      continue;
    // A view can still be active when its particles are spent, so one of its systems must be alive
    // for the ring to count.
    for (const Ref<ParticleSystem>& rings : shown->GetComponentsInChildren<ParticleSystem>())
      if (rings->IsAlive()) return shown->GetTransform()->Position();
  }
  return std::nullopt;
}

void RoomTest::Kill(const Ref<Entity>& character) {
  // No blow is dealt here, so the health is brought to zero by hand before the death is called
  // for.
  Params(character).SetFloat("health", 0);
  Get<DeathFactory>()->KillEntity(character->Id);
}

void RoomTest::FallUnmarkedAndRise() {
  // Given before the fall, so that he has a potion when the offer appears.
  Get<SaveGame>()->Consumables->SetRevivalPotion(1);
  Kill(Hero());
  Step();
  EXPECT_EQ(GroundMarks(), 0) << "as he fell";
  player.WaitScreen(ScreensNames::ReviveScreen);
  EXPECT_EQ(GroundMarks(), 0) << "under the offer";
  AnswerTheReviveOffer("positiveButton");
}

// Three answers: nothing if the condition did not come in time, otherwise whether a mark was seen
// at any step on the way.
std::optional<bool> RoomTest::MarkedUntil(const std::function<bool()>& reached, float seconds) {
  bool marked = false;
  const bool came = StepUntil(
      [&] {
        // Looked at before the condition, so that the step which meets it counts too.
        marked |= GroundMarks() > 0;
        return reached();
      },
      seconds);
  return came ? std::optional(marked) : std::nullopt;
}

void RoomTest::StrikeDownTheEnemies() {
  // More than any monster's health, however far a chapter and a mode have raised it.
  constexpr float kDeadlyBlow = 1e7f;
  // Dealt as the hero's own damage, unlike `Kill`, so that the deaths are put down to him.
  for (const Ref<Entity>& monster : Enemies())
    Get<ICharacteristicsManager>()->DealDamage(kDeadlyBlow, monster, Hero()->Id, Entities(), Tag::Player);
}

bool RoomTest::HeroIsFree() {
  return Get<ScreenManager>()->IsScreenOpen(ScreensNames::Joystick) && Time::TimeScale() > 0;
}

void RoomTest::TakeWhatTheKillsBrought() {
  // Without this pause he could pass for free before the choices that the kills bring have opened.
  StepSeconds(2);
  const bool free = player.WaitUntil(
      [this] {
        // Tried at each poll, so that several choices in a row are answered one after another.
        if (player.CanTap("card1")) player.Tap("card1");
        return HeroIsFree();
      },
      10);
  if (!free) throw std::runtime_error("The hero is not free after the room was won");
}

// The slime is stilled and left alive, so that the room is not won.
void RoomTest::PlayQuietRoom() {
  PlayRoom("....s....");
  HoldFire();
  Pacify(Enemies().front());
}

void RoomTest::PlayTraps(const std::string& grid, EnvironmentType environment) {
  PlayRoom(grid, YamlNode::Parse("{s: moss_slime}"), environment);
  HoldFire();
  Toughen(Hero());
  // Gives the monster time to come in before it is taken from the list.
  Step(5);
  Pacify(First(Enemies()));
}

// Nobody strikes and nobody falls, so what a test then does is what changes the fight. The number
// of monsters must match exactly.
void RoomTest::StillFight(size_t monsters) {
  WaitForStage(GameStage::Battle);
  if (!StepUntil([monsters] { return Enemies().size() == monsters; }, 5)) {
    throw std::runtime_error(fmt::format("No fight with {} monsters came: the room is at {} with {}", monsters,
                                         EnumName(Stage()), Enemies().size()));
  }
  HoldFire();
  Toughen(Hero());
  for (const Ref<Entity>& monster : Enemies()) {
    Pacify(monster);
    Toughen(monster);
  }
}

// Only the monster is stilled: the hero goes on shooting, and neither of them is toughened.
Ref<Entity> RoomTest::FaceAStillMonster(const std::string& grid) {
  PlayRoom(grid);
  WaitForStage(GameStage::Battle);
  if (!StepUntil([] { return !Enemies().empty(); }, 5)) throw std::runtime_error("No monster came to the fight");
  const Ref<Entity> monster = Enemies().at(0);
  Pacify(monster);
  return monster;
}

// The reverse of `FaceAStillMonster`: the monster keeps its attacks and its own health, while the
// hero holds his fire and can take the blows.
Ref<Entity> RoomTest::FaceAFightingMonster(const std::string& grid, const std::string& legend) {
  PlayRoom(grid, legend);
  WaitForStage(GameStage::Battle);
  HoldFire();
  Toughen(Hero());
  if (!StepUntil([] { return !Enemies().empty(); }, 5)) throw std::runtime_error("No monster came to the fight");
  return Enemies().front();
}

// Both numbers rise together, so that the health does not exceed its maximum. A million is still
// below the ten million of `StrikeDownTheEnemies`, which can fell a toughened monster.
void RoomTest::Toughen(const Ref<Entity>& character) {
  for (const char* key : {"health", "healthMax"}) Params(character).SetFloat(key, 1e6f);
}

}  // namespace torvane
