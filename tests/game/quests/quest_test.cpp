/*
 * Checks how quest conditions match triggers, how the event journal writes and switches its files,
 * and which records a played room leaves. The `QuestTest` cases build quests and an `EventManager`
 * directly, while those of `JournalTest` play a room and read the journal of the game's own
 * manager. Some records are written at once and others are held until they are unloaded or saved,
 * so the lines of a file need not follow the order of the calls.
 */
#include "game/quests/quest.h"

#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "game/battle/collisions/collision_system.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/quests/journal/event_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/engine_test.h"
#include "support/game/room_test.h"

namespace torvane {

namespace {

using QuestTest = EngineTest;

TEST_F(QuestTest, ConditionsCompareTextsAndNumbers) {
  // Both bounds are inclusive: `3+` takes 3 and 5 but not 2, and `-3` takes 2 and 3 but not 4.
  // Numbers compare by value, so `3` takes `03`, while texts compare by case. `Any` takes even an
  // empty text, and `3+-` is not read as a range.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"Any", "", true}, {"3+", "5", true},   {"3-", "5", false},    {"-3", "2", true},
      {"3", "03", true}, {"3+-", "4", false}, {"5+", "Boss", false}, {"Boss", "boss", false},
      {"3+", "3", true}, {"3+", "2", false},  {"-3", "3", true},     {"-3", "4", false}};
  for (const auto& [expected, actual, holds] : cases) {
    EXPECT_EQ((QuestCondition{{{"Kill", expected}}}.CheckTriggers({{"Kill", actual}}).has_value()), holds) << expected;
  }
  // `Count` sets no bound: it hands back the trigger's own number, here 150, as the result.
  EXPECT_EQ((QuestCondition{{{"EarnGold", "Count"}}}.CheckTriggers({{"EarnGold", "150"}})), 150);
}

TEST_F(QuestTest, AQuestHoldsWhenAllItsConditionsDoOrWhenOneSuffices) {
  const auto quest = New<Quest>();
  // Each condition asks for a key of its own, so a trigger set without `EarnGold` fails the second
  // one.
  quest->QuestConditions = {{{{"Kill", "Count"}}}, {{{"EarnGold", "Count"}}}};
  EXPECT_EQ(quest->CheckTriggers({{"Kill", "7"}, {"EarnGold", "3"}}), 7) << "the greatest count, wherever it stands";
  EXPECT_EQ(quest->CheckTriggers({{"Kill", "3"}}), std::nullopt);
  // From here the missing `EarnGold` no longer matters, and the kill's 3 is the result.
  quest->IsOneConditionTriggers = true;
  EXPECT_EQ(quest->CheckTriggers({{"Kill", "3"}}), 3);
}

TEST_F(QuestTest, TheJournalWritesOneLineForEachRecord) {
  const auto events = New<EventManager>();
  // The quote, the line break and the control character must come out escaped, or the record would
  // not stay on one line. Added first, it is written last, as it waits for `SaveGameEvents`.
  events->AddGameEvent(journal::InteractNPC{"a\"\n\x1F"});
  events->AddEvent(journal::GameStarted{GameModeState::Prologue});
  // Damage adds up within one room: the 4 of `one` is dropped when `two` begins, and 4 + 4 leaves
  // the 8 that `UnloadEvent` writes.
  for (const char* room : {"one", "two", "two"}) events->AddStackableEvent(journal::DealDamage{4, room});
  events->UnloadEvent<journal::DealDamage>();
  events->SaveGameEvents();
  EXPECT_EQ(ReadFile(events->GetCurrentPath()), R"(Src.Game.Quests.Scripts.GameStarted{"gameMode":"Prologue"}
Src.Game.Quests.Scripts.DealDamage{"amount":8,"levelName":"two"}
Src.Game.Quests.Scripts.InteractNPC{"npcName":"a\"\n\u001F"}
)");

  ExpectError("Could not write");
  events->NextSwitcher();
  // Made after the switch, so the folder is in the way of the write itself; the failure is logged
  // and must not reach the caller.
  CreateFolder(events->GetCurrentPath());
  EXPECT_NO_THROW(events->AddEvent(journal::AdWatched{}));
}

TEST_F(QuestTest, AFileInTheJournalsFolderPlaceIsMovedAside) {
  const auto folder = PersistentPath("Events");
  // Stands there before the manager is made, as a starting game would find it.
  WriteFileAtomically(folder, "not a folder");
  const auto events = New<EventManager>();
  events->AddEvent(journal::AdWatched{});
  EXPECT_EQ(ReadFile(events->GetCurrentPath()), "Src.Game.Quests.Scripts.AdWatched{}\n");
  // What stood in the way is kept under a new name, not deleted.
  EXPECT_EQ(ReadFile(folder.string() + ".unreadable"), "not a folder");
  EXPECT_EQ(CountLogged("[Journal] " + folder.string() + " is not a folder", LogLevel::Warning), 1);
}

TEST_F(QuestTest, AFolderInTheJournalsFilePlaceIsMovedAside) {
  // As the game starts on it, and as the journal switches to it.
  const auto folder = PersistentPath("Events");
  // The inner folder shows that the whole tree is moved aside with its contents.
  CreateFolder(folder / "events0.data/kept");
  CreateFolder(folder / "events1.data");
  const auto events = New<EventManager>();
  events->AddEvent(journal::AdWatched{});
  EXPECT_EQ(ReadFile(folder / "events0.data"), "Src.Game.Quests.Scripts.AdWatched{}\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "events0.data.unreadable/kept"));
  events->NextSwitcher();
  events->AddEvent(journal::AdWatched{});
  EXPECT_EQ(ReadFile(folder / "events1.data"), "Src.Game.Quests.Scripts.AdWatched{}\n");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "events1.data.unreadable"));
  EXPECT_EQ(CountLogged("[Journal] " + (folder / "events1.data").string() + " is not a file", LogLevel::Warning), 1);
}

TEST_F(QuestTest, TheJournalSwitchesToTheOtherFileAndEmptiesIt) {
  const auto events = New<EventManager>();
  const std::string first = events->GetCurrentPath();
  events->AddEvent(journal::AdWatched{});
  // Still held in memory at the switch, so it appears in neither file.
  events->AddStackableEvent(journal::DealDamage{4, "one"});

  // The guild quests read the file left behind, while the game goes on in the other.
  events->NextSwitcher();
  const std::string second = events->GetCurrentPath();
  EXPECT_TRUE(second.ends_with("events1.data")) << second;
  EXPECT_EQ(ReadFile(first), "Src.Game.Quests.Scripts.AdWatched{}\n");
  // The damage of the room before the switch is dropped, and the next start writes where this one does.
  events->UnloadEvent<journal::DealDamage>();
  // Nothing has been written since the switch, and an emptied journal is a file that does not
  // exist.
  EXPECT_FALSE(FileExists(second));
  // A second manager picks the same file, so the choice outlives the instance that made it.
  EXPECT_EQ(New<EventManager>()->GetCurrentPath(), second);

  events->AddEvent(journal::AdWatched{});
  // With two files, the second switch leads back to the first and removes its old records, while
  // the file just left stays readable.
  events->NextSwitcher();
  EXPECT_EQ(events->GetCurrentPath(), first);
  EXPECT_FALSE(FileExists(first));
  EXPECT_TRUE(FileExists(second));
}

class JournalTest : public RoomTest {
 protected:
  /// The record types of the journal's lines, in order.
  static std::vector<std::string> Records() {
    constexpr std::string_view kNamespace = "Src.Game.Quests.Scripts.";
    std::vector<std::string> records;
    for (const std::string& line : Split(ReadFile(Get<IEventManager>()->GetCurrentPath()), '\n')) {
      // A line such as `Src.Game.Quests.Scripts.DealDamage{...}` yields `DealDamage`, the part
      // between the prefix and the first brace. Lines without the prefix are skipped.
      if (line.starts_with(kNamespace))
        records.push_back(line.substr(kNamespace.size(), line.find('{') - kNamespace.size()));
    }
    return records;
  }
};

TEST_F(JournalTest, AFinishedRoomWritesItsDamageThenItsEndAtTheGate) {
  PlayRoom(R"(
    ....s....
    .........
    ....@....
    .........)");
  WalkOnToTheNextRoom();
  // Waits for the hero to stand in the next room's battle; read sooner, the journal could still
  // lack the kill, which is written as the old room goes.
  ASSERT_TRUE(
      StepUntil([] { return Hero() && Stage() >= GameStage::Battle && Stage() != GameStage::StageChanging; }, 10));
  // The kill is held until the room is torn down; the room's end is not.
  EXPECT_EQ(Records(),
            (std::vector<std::string>{"GameStarted", "DamageTake", "DealDamage", "RoomFinished", "OneEnemyKill"}));
}

TEST_F(JournalTest, AChapterEndOutsideTheRotationalModesNamesNoMode) {
  // A room without monsters reaches `AfterBattle` with no fight.
  PlayRoom(R"(
    ....@....
    .........)");
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(1);
  const Ref<LocalDataBase> run = Get<LocalDataBase>();
  // The prologue's chapters end as the modes' do.
  run->GameModeStates = GameModeState::Prologue;
  // Jumps to the chapter's last level, whose index is the count less one, so that the gate touched
  // next ends the chapter. It must be set before that touch.
  run->LevelModel()->SetCurrentLevelIndex(run->LevelModel()->GetCurrentStageLevelsCount() - 1);
  Get<CollisionSystem>()->TouchRoomGate();
  LeaveResult();
  player.WaitScreen(ScreensNames::Menu);

  const std::string journal = ReadFile(Get<IEventManager>()->GetCurrentPath());
  EXPECT_NE(journal.find("Src.Game.Quests.Scripts.ModeFinished{\"gameMode\":\"Prologue\"}\n"), std::string::npos)
      << journal;
}

}  // namespace

}  // namespace torvane
