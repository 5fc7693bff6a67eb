/*
 * Checks the rotating modes: the countdown to the next mode, the rooms drawn for a run, the choice
 * of a stage preset and the unlocking through tutorials. The tests build small modes in memory
 * with Mode and Preset and pass them to the helper, while the rotation start, the unlocked chapter
 * and the tutorial states are set in the save and the player's data, from where the services read
 * them. Rooms are drawn at random, so those checks are repeated over several runs.
 */
#include <set>

#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/modes/rotational_mode_config.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/rotational_mode_helper.h"
#include "game/modes/rotational_mode_locks.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "game/tutorial/tutorial_states.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

using enum LevelType;

class RotationalModesTest : public ServicesTest {
 protected:
  RotationalModesTest() { UseRootScene(); }

  // The start and boss rooms have the same names in every preset, so a test tells presets apart by
  // their common rooms.
  static Shared<RotationalStagePreset> Preset(int chapterIndex, std::vector<std::string> commonLevels) {
    const auto preset = New<RotationalStagePreset>();
    preset->Data = {.ChapterIndex = chapterIndex,
                    .StartLevels = {"start"},
                    .CommonLevels = std::move(commonLevels),
                    .BossLevels = {"boss"}};
    return preset;
  }

  // The template gives the type of each slot in a run, and a generated sequence has one entry per
  // slot.
  static Shared<RotationalModeConfig> Mode(std::vector<LevelType> slots,
                                           std::vector<Shared<RotationalStagePreset>> presets) {
    const auto mode = New<RotationalModeConfig>();
    mode->Template = std::move(slots);
    mode->StagePresets = std::move(presets);
    return mode;
  }

  // The range must not take in an unnamed slot, whose entry is null.
  static std::vector<std::string> Names(const std::vector<Shared<RoomData>>& rooms, size_t from, size_t count) {
    std::vector<std::string> names;
    for (size_t slot = from; slot < from + count; ++slot) names.push_back(rooms.at(slot)->Name);
    return names;
  }
};

TEST_F(RotationalModesTest, TheRotationCountdownRunsAWholePeriodFromTheSavedStartAndNeverShowsZero) {
  const Ref<RotationalModeService> service = Get<RotationalModeService>();
  const int period = Get<RotationalModesList>()->ModeChangeTime;
  // With a period of 1, the case of the last second would start at the same moment as the first
  // case and prove nothing.
  ASSERT_GT(period, 1);
  const DateTime now = DateTime::UtcNow();
  // This is a reference into the save, so assigning to it in the loop below changes the start that
  // the service counts from.
  DateTime& start = Get<SaveGame>()->StartRotationalModesTime;

  // The time left is the period less the time gone by, and starts over once a whole period has
  // passed. After period-1 seconds 1 is left, and after a full period the answer is the period
  // again, not 0.
  const struct {
    const char* label;
    TimeSpan startBeforeNow;
    int64_t seconds;
  } cases[] = {
      {"a period begins", TimeSpan(), period},
      {"its last second", TimeSpan::FromSeconds(period - 1), 1},
      {"the next one begins", TimeSpan::FromSeconds(period), period},
      // A clock set back past the start counts longer than a period, rather than a countdown gone negative.
      {"the clock stands an hour before the start", TimeSpan::FromHours(-1), period + 3600},
  };
  for (const auto& [label, startBeforeNow, seconds] : cases) {
    start = now - startBeforeNow;
    EXPECT_EQ(service->SecondsUntilNextMode().TotalSeconds(), seconds) << label;
  }
  // The modes' own countdowns run from 1970, a period apart.
  EXPECT_EQ((service->GetSecondsToMode(2) - service->GetSecondsToMode(1)).TotalSeconds(), period);
  // Together with the next check this holds the countdown above 0 and at most one period long.
  EXPECT_GT(service->GetSecondsToMode(1).TotalSeconds(), 0);
  EXPECT_LE(service->GetSecondsToMode(1).TotalSeconds(), period);
}

TEST_F(RotationalModesTest, ARunMeetsEveryRoomOfItsPoolBeforeOneComesAgainAndLeavesUnnamedSlotsEmpty) {
  const Ref<RotationalModeHelper> helper = Get<RotationalModeHelper>();
  const std::set<std::string> pool{"a", "b", "c"};
  // Five common slots draw on a pool of three rooms, so one full round fills slots 1 to 3 and a
  // second round begins in slots 4 and 5.
  const auto mode = Mode({Start, Common, Common, Common, Common, Common, Unidentified, Boss},
                         {Preset(0, {pool.begin(), pool.end()})});

  // One run could pass by luck: three independent picks from three rooms all differ in 6 of 27
  // cases.
  for (int run = 0; run < 20; ++run) {
    const Shared<RotationalModeData> data = helper->GenerateData(mode);
    const std::vector<Shared<RoomData>>& rooms = data->RoomSequence;
    // A shorter sequence has to stop the test here, because the checks below index up to slot 7.
    ASSERT_EQ(rooms.size(), mode->Template.size());
    EXPECT_EQ(rooms[0]->Name, "start");
    EXPECT_EQ(rooms[0]->Type, Start);
    const std::vector<std::string> firstRound = Names(rooms, 1, 3);
    // Comparing sets leaves the order of the round free and asks only that no room is missing.
    EXPECT_EQ(std::set(firstRound.begin(), firstRound.end()), pool) << run;
    const std::vector<std::string> secondRound = Names(rooms, 4, 2);
    EXPECT_NE(secondRound[0], secondRound[1]) << run;
    EXPECT_EQ(rooms[5]->Type, Common);
    // The unnamed slot keeps its place as a null entry, so whoever walks the sequence has to test
    // an entry before using it.
    EXPECT_FALSE(rooms[6]);
    EXPECT_EQ(rooms[7]->Name, "boss");
    EXPECT_EQ(data->StagePreset, 0);
  }
}

TEST_F(RotationalModesTest, ARunDrawsOnThePresetsOpenToThePlayerAndAResumedOneKeepsItsOwn) {
  const Ref<RotationalModeHelper> helper = Get<RotationalModeHelper>();
  Get<LocalDataBase>()->LevelModel()->LastUnlockedChapterIndex = 2;
  // A preset is open up to the chapter after the player's last one.
  const auto closed = Mode({Common}, {Preset(0, {"first"}), Preset(4, {"far"})});
  // With chapter 2 as the last unlocked, presets up to chapter 3 are open, so those for 5 and 6
  // are both closed.
  const auto none = Mode({Common}, {Preset(5, {"first"}), Preset(6, {"far"})});
  for (int run = 0; run < 10; ++run) {
    EXPECT_EQ(helper->GenerateData(closed)->RoomSequence[0]->Name, "first");
    // With none open, the first is taken.
    EXPECT_EQ(helper->GenerateData(none)->RoomSequence[0]->Name, "first");
  }

  // Chapter 3 is the limit itself and still open, so a fresh run could take either preset.
  const auto open = Mode({Common}, {Preset(0, {"first"}), Preset(3, {"second"})});
  const Shared<PlayerProgress> progress = Get<LocalDataBase>()->PlayerProgress;
  // Having data in the progress is what makes the following calls a resumed run.
  progress->SetRotationalModeData(helper->GenerateData(open));
  // The preset is an index into the mode's list, not a chapter: 1 means the preset of chapter 3.
  // It is set by hand because the draw above may have picked either one, and ten fresh draws would
  // hardly all land on it.
  progress->GetRotationalModeData()->SetCurrentStagePreset(1);
  for (int run = 0; run < 10; ++run) {
    const Shared<RotationalModeData> resumed = helper->GenerateData(open);
    EXPECT_EQ(resumed->StagePreset, 1);
    EXPECT_EQ(resumed->RoomSequence[0]->Name, "second");
  }
}

TEST_F(RotationalModesTest, AModeOpensAsItsTutorialStartsAndTheLairNeverDoesByATutorial) {
  const Ref<RotationalModeLocks> locks = Get<RotationalModeLocks>();
  TutorialStates& tutorials = Get<SaveGame>()->TutorialStates;
  std::vector<std::string> heard;
  locks->OnTutorialStarted.Subscribe(locks,
                                     [&](RotationalModeType mode) { heard.push_back("started " + EnumName(mode)); });
  locks->OnTutorialFinished.Subscribe(locks,
                                      [&](RotationalModeType mode) { heard.push_back("finished " + EnumName(mode)); });
  // Asks about the modes in a fixed order, so that the results can be compared as lists. BossLair
  // and None are asked as well, to show that no tutorial state below opens them.
  const auto unlocked = [&] {
    std::vector<RotationalModeType> modes;
    for (const auto mode : {RotationalModeType::GoldRush, RotationalModeType::Dungeon, RotationalModeType::Portal,
                            RotationalModeType::BossLair, RotationalModeType::None}) {
      if (locks->IsUnlocked(mode)) modes.push_back(mode);
    }
    return modes;
  };

  EXPECT_THAT(unlocked(), testing::IsEmpty());
  tutorials.SetRotationalModeGoldRushTutorialStarted(true);
  // The finished flag opens a mode by itself, even though this tutorial was never marked as
  // started.
  tutorials.SetRotationalModeDungeonTutorialFinished(true);
  EXPECT_THAT(unlocked(), testing::ElementsAre(RotationalModeType::GoldRush, RotationalModeType::Dungeon));
  tutorials.SetRotationalModePortalTutorialStarted(true);
  tutorials.SetRotationalModePortalTutorialFinished(true);
  EXPECT_THAT(unlocked(), testing::ElementsAre(RotationalModeType::GoldRush, RotationalModeType::Dungeon,
                                               RotationalModeType::Portal));
  // One event comes for each flag set, in the order of the calls. Finishing the dungeon tutorial
  // does not report a start that was never set.
  EXPECT_THAT(heard, testing::ElementsAre("started GoldRush", "finished Dungeon", "started Portal", "finished Portal"));
}

}  // namespace
}  // namespace torvane
