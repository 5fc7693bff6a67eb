#include "engine/async/time.h"
#include "engine/audio/audio.h"
#include "engine/base/files.h"
#include "engine/base/object.h"
#include "engine/base/scope_guard.h"
#include "engine/input/input.h"
#include "engine/serial/json.h"
#include "engine/ui/text.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/system/effect_components.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/presentation/characters/damage/death_dissolver.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/quests/triggers/quests_in_game_cache.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room/game_session_system.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/storage/storage_file.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

class GameSessionTest : public RoomTest {
 protected:
  /// The chests that the test's room drops once it is cleared, until the test ends.
  void GiveTheRoomChests(int count, std::vector<ChestInRoomInfo> chests) {
    ChestsInChaptersConfig& config = *Get<ChestsInChaptersConfig>();
    config.ChestsInRoomsConfig.ChestsInRoomInfos.push_back({"test_room", count, std::move(chests)});
    config.ClearCache();
    _hasGivenChests = true;
  }

  void TearDown() override {
    if (std::exchange(_hasGivenChests, false)) {
      ChestsInChaptersConfig& config = *Get<ChestsInChaptersConfig>();
      config.ChestsInRoomsConfig.ChestsInRoomInfos.pop_back();
      config.ClearCache();
    }
    RoomTest::TearDown();
  }

 private:
  bool _hasGivenChests = false;
};

TEST_F(GameSessionTest, AnEmptyRoomOpensItsGateBeforeTheBattleAndOnlyOnce) {
  constexpr char kEmptyRoom[] = "....@....";
  PlayRoom(kEmptyRoom, "{}");
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);

  const auto room = [] { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex; };
  const int first = room();
  const Shared<Object> listener = New<Object>();
  std::vector<GameStage> openings;
  Get<GameSessionSystem>()->OnDoorOpened.Subscribe(listener, [&openings] { openings.push_back(Stage()); });
  WalkIntoTheGate();
  ASSERT_TRUE(StepUntil([&] { return room() == first + 1 && Hero() && Stage() == GameStage::AfterBattle; }, 10));
  // The room's end waits for the ability that its experience may bring.
  StepSeconds(2);
  TakeTheMiddleCards();
  StepSeconds(2);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_LT(openings.front(), GameStage::Battle) << "It waited for a battle that an empty room never has";
}

// A room's experience and its chests' loot are the run's as soon as it is cleared, and in the run's file that then
// marks it so, since a resumed room grants neither again: a game closed or killed while a boss's chests wait for him to
// vanish, or stand on the screen, must still find them. So must the choices of the levels that the experience brings,
// which the room offers only after the chests.
/// The hero's experience as the room begins: none yet, or so near a level's that the room's brings one.
struct ExperienceBefore {
  const char* name;
  float experience;
};

class RoomRewardsTest : public GameSessionTest, public testing::WithParamInterface<ExperienceBefore> {};

TEST_P(RoomRewardsTest, TheRunFileHoldsTheRoomsExperienceAndTheLevelsItBringsOnceTheRoomIsCleared) {
  PlayRoom("....s....\n.........\n....@....");
  Params(Hero()).SetFloat("experience", GetParam().experience);
  using Progress = std::tuple<int, float, int>;  // level, experience, ability choices owed
  const auto live = [] {
    const PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
    return Progress(run.PlayerLevel, Params(Hero()).FloatOr("experience"),
                    run.AbilitiesReadyCount + run.AbilitiesReadyToReceiveCount);
  };
  const auto stored = [] {
    const Json run = Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath())));
    float experience = -1;
    for (const Json& parameter : run["_dynamicParameters"].Items()) {
      if (parameter["Key"].AsString() == "experience") experience = parameter["Value"].AsFloat();
    }
    return Progress(run["_playerLevel"].AsInt(), experience, run["_abilitiesReadyToReceiveCount"].AsInt());
  };
  const Progress before = live();
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  const Progress atTheClearing = stored();
  ASSERT_TRUE(StepUntil([&] { return live() != before; })) << "The room gave no experience";
  EXPECT_EQ(atTheClearing, live());
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomRewardsTest,
                         testing::Values(ExperienceBefore{"NoneYet", 0}, ExperienceBefore{"NearlyALevel", 30}),
                         RowNamedByItsName());

// The HUD shows a cleared room's number over the experience that the room brings, once the battle is over. The first
// room after the start room, which has no fight, is the first, as the run's result counts it.
TEST_F(GameSessionTest, AClearedRoomShowsItsNumber) {
  PlayRoom("....s....\n.........\n....@....");
  const Ref<HUDScreen> hud = Get<ScreenManager>()->GetLoadedScreen<HUDScreen>(ScreensNames::GameHud());
  ASSERT_TRUE(hud);
  ASSERT_FALSE(hud->RoomNumberScreenRect()) << "the number shows during the fight";
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  EXPECT_TRUE(StepUntil([&] { return hud->RoomNumberScreenRect().has_value(); }, 3))
      << "the room's number never showed";
  std::string line;
  for (const Ref<Text>& text : hud->GetTransform()->FindDescendant("roomNumber")->GetComponentsInChildren<Text>()) {
    if (text->IsActiveAndEnabled()) line += (line.empty() ? "" : " ") + text->GetText();
  }
  EXPECT_EQ(line, "Room 1");
}

TEST_F(GameSessionTest, ABossRoomsChestIsInTheRunFileOnceTheRoomIsCleared) {
  runSlot = 9;
  PlayRoom("....F....\n.........\n....@....", "{F: old_stump}");
  GiveTheRoomChests(1, {{"WoodenChest", 1}});
  const auto loot = [] {
    const PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
    return std::pair(run.Consumables->Gold(), Count(run.LootedInventoryItems));
  };
  const auto stored = [] {
    const Json run = Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath())));
    return std::pair(run["_consumables"]["_gold"].AsInt(), Count(run["_lootedInventoryItems"].Items()));
  };
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  const auto atTheClearing = stored();
  ASSERT_TRUE(StepUntil([&] { return player.IsScreenOpen(ScreensNames::ChestScreen); }, 10)) << "No chest showed";
  EXPECT_EQ(atTheClearing, loot());
}

// A boss's chest waits for him to dissolve away, and the room reports whom the hero killed, for the quests that count
// the bosses felled.
TEST_F(GameSessionTest, ABossRoomsChestWaitsForTheBossToDissolveAndReportsHisKill) {
  runSlot = 9;
  PlayRoom("....F....\n.........\n....@....", "{F: old_stump}");
  GiveTheRoomChests(1, {{"WoodenChest", 1}});
  const Ref<Entity> boss = First(Enemies());
  const float dissolve = boss->GameObjectController.As<EnemyView>()->GetDeathDissolver()->GetDelayToDestroy();
  ASSERT_GT(dissolve, 0.5f);
  const float killedAt = Time::Now();
  Kill(boss);
  ASSERT_TRUE(StepUntil([&] { return player.IsScreenOpen(ScreensNames::ChestScreen); }, 10)) << "No chest showed";
  EXPECT_GE(Time::Now() - killedAt, dissolve) << "the chest stood over the boss";

  std::vector<std::string> reported;
  for (const TriggerActionData& action : Get<QuestTriggersHandler>()->GameCache()->TriggerActions) {
    if (action.ActionType == QuestActionType::CheckTrigger && action.Key == QuestStrings::Kill)
      reported.push_back(action.Value);
  }
  EXPECT_EQ(reported, std::vector<std::string>{"old_stump"});
}

// The last blows of a boss, or the poison of his death, may fell the hero as the room is won, before its chests and
// cards show: they would stand over the offer of his last chance, whose countdown would run out under them. They wait
// for him to be revived.
TEST_F(GameSessionTest, AHeroWhoFallsAsHisRoomIsWonIsOfferedHisLastChanceBeforeItsChestsAndCards) {
  runSlot = 9;
  PlayRoom("....F....\n.........\n....@....", "{F: old_stump}");
  GiveTheRoomChests(1, {{"WoodenChest", 1}});
  Params(Hero()).SetFloat("experience", 30);
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  ASSERT_FALSE(player.IsScreenOpen(ScreensNames::ChestScreen));
  Kill(Hero());

  Wallet().SetGems(RevivePrice());
  ASSERT_TRUE(player.WaitUntil([this] { return player.CanTap("positiveButton"); }, 5)) << "The offer was covered";
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChestScreen) || player.IsScreenOpen(ScreensNames::AbilityChoose));
  player.Wait(1);
  player.Tap("positiveButton");
  EXPECT_TRUE(player.WaitUntil([this] { return player.IsScreenOpen(ScreensNames::ChestScreen); }, 5))
      << "Revived, he was shown no chest";
}

// A room's chest that has no look is not opened but told of: its screen would show no chest, and no title.
TEST_F(GameSessionTest, ARoomsChestWithoutItsLookIsToldOfAndNotOpened) {
  runSlot = 9;
  PlayRoom("....F....\n.........\n....@....", "{F: old_stump}");
  GiveTheRoomChests(2, {{"zz_unshown", 1}});
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(3);
  EXPECT_EQ(CountLogged("Can't found and open chest: zz_unshown"), 2) << "each of the room's draws is told of";
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChestScreen));
}

struct MusicCase {
  const char* name;
  int slot;
  const char* legend;
  bool bossMusic;
};

class RoomMusicTest : public GameSessionTest, public testing::WithParamInterface<MusicCase> {};

// Chapter 1's tenth slot is a boss's, and its gatekeepers are elites: the boss music they start must end with them,
// not play on through the ordinary rooms until the next boss falls. The run's first room starts the battle music
// whatever it holds, so the room is met after one cleared before it.
TEST_P(RoomMusicTest, TheBattleMusicComesBackOnceTheRoomIsClear) {
  runSlot = GetParam().slot - 1;
  PlayRoom("....F....\n.........\n....@....", GetParam().legend);
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);

  const Shared<Object> listener = New<Object>();
  std::vector<std::string> music;
  Audio::Started().Subscribe(listener, [&music](const std::string& path) {
    if (path.starts_with("event:/Music/")) music.push_back(path);
  });
  WalkIntoTheGate();
  const auto fighting = [&] {
    return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex == GetParam().slot && Hero() &&
           Stage() == GameStage::Battle && !Enemies().empty();
  };
  ASSERT_TRUE(StepUntil(fighting, 20));
  EXPECT_EQ(Contains(music, SoundsVariables::BossFight), GetParam().bossMusic);

  music.clear();
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);
  EXPECT_EQ(music, std::vector<std::string>(GetParam().bossMusic ? 1 : 0, SoundsVariables::BackMusic));
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomMusicTest,
                         testing::Values(MusicCase{"ElitesInABossSlot", 9, "{F: bone_footman_elite}", true},
                                         MusicCase{"ABossInABossSlot", 9, "{F: old_stump}", true},
                                         MusicCase{"ElitesInAFight", 2, "{F: bone_footman_elite}", false}),
                         RowNamedByItsName());

// A player who walks on while the room still offers him a level's abilities presses against its shut gate, and walks
// in the moment that he has chosen and it opens: the room must keep his choice, or the next room comes without it.
TEST_F(GameSessionTest, AnAbilityChosenAtTheShutGateComesIntoTheNextRoom) {
  PlayRoom("....s....\n.........\n....@....");
  Params(Hero()).SetFloat("experience", 30);
  const auto abilities = [] {
    size_t count = 0;
    for (const auto& [id, effect] : Hero()->GetComponent<CharacteristicsComponent>()->data.effectsDictionary)
      count += effect && effect->GetComponent<PlayerPassiveAbilityComponent>();
    return count;
  };
  const size_t before = abilities();
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  Place(Hero(), BeforeTheGate());
  Input::PostKey(KeyCode::W, KeyPhase::Down);
  const ScopeGuard letGo([] { Input::PostKey(KeyCode::W, KeyPhase::Up); });
  ASSERT_TRUE(StepUntil([&] { return player.IsScreenOpen(ScreensNames::AbilityChoose); }, 20));
  player.Wait(2);
  const int room = Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex;
  player.Tap("card1");
  ASSERT_TRUE(StepUntil([&] { return Get<LocalDataBase>()->LevelModel()->CurrentLevelIndex == room + 1 && Hero(); }));
  StepSeconds(1);
  EXPECT_EQ(abilities(), before + 1);
}

}  // namespace
}  // namespace torvane
