#include "game/quests/quest.h"

#include "engine/base/files.h"
#include "game/quests/journal/event_manager.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

using QuestTest = EngineTest;

TEST_F(QuestTest, ConditionsCompareTextsAndNumbers) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"Any", "", true}, {"3+", "5", true},   {"3-", "5", false},    {"-3", "2", true},
      {"3", "03", true}, {"3+-", "4", false}, {"5+", "Boss", false}, {"Boss", "boss", false}};
  int value = 0;
  for (const auto& [expected, actual, holds] : cases) {
    EXPECT_EQ((QuestCondition{{{"Kill", expected}}}.CheckTriggers({{"Kill", actual}}, value)), holds) << expected;
  }
  EXPECT_TRUE((QuestCondition{{{"EarnGold", "Count"}}}.CheckTriggers({{"EarnGold", "150"}}, value)));
  EXPECT_EQ(value, 150);
}

TEST_F(QuestTest, TheJournalWritesOneLineForEachRecord) {
  const auto events = New<EventManager>();
  events->AddGameEvent(journal::InteractNPC{"a\"\n\x1F"});
  events->AddEvent(journal::GameStarted{GameModeState::Prologue});
  for (const char* room : {"one", "two", "two"}) events->AddStackableEvent(journal::DealDamage{4, room});
  events->UnloadEvent<journal::DealDamage>();
  events->SaveGameEvents();
  EXPECT_EQ(ReadFile(events->GetCurrentPath()), R"(Src.Game.Quests.Scripts.GameStarted{"gameMode":"Prologue"}
Src.Game.Quests.Scripts.DealDamage{"amount":8,"levelName":"two"}
Src.Game.Quests.Scripts.InteractNPC{"npcName":"a\"\n\u001F"}
)");

  ExpectError("Could not open");
  events->NextSwitcher();
  CreateFolder(events->GetCurrentPath());
  EXPECT_NO_THROW(events->AddEvent(journal::AdWatched{}));
}

}  // namespace

}  // namespace torvane
