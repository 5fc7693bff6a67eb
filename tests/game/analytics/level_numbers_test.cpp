/*
 * Checks the numbers that analytics gives to rooms and chapters, using small stage configs in
 * place of the game's own. The fixture binds the configs, builds the presets from the container
 * and keeps one run whose mode each check sets before asking for a number. Room numbers run on
 * from the tutorial through the prologue into the normal chapters, and the furthest chapter is
 * counted from a save in a similar way.
 */
#include "engine/inject/container.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/stage_level_presets_collection.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/modes/rotational_mode_data.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// The room counters of the save are kept by these numbers, and the loot adds them up for a chapter, so a number that
/// shifts moves a player's counts onto other rooms.
class LevelNumbersTest : public EngineTest {
 protected:
  // The bindings come before the presets are created, since the container supplies what they are
  // built from. The tutorial has 3 rooms, the prologue 2 + 4 and the normal game 5 + 6 + 7, all of
  // different sizes, so that a mixed-up config or chapter shows in the sums.
  LevelNumbersTest() {
    Container::Root()->BindInstance(Stages({3})).WithId("TutorialLevelsConfig");
    Container::Root()->BindInstance(Stages({2, 4})).WithId("PrologueLevelsConfig");
    Container::Root()->BindInstance(Stages({5, 6, 7}));
    presets = Container::Root()->Create<StageLevelPresetsCollection>();
  }

  static Shared<StageLevelsConfig> Stages(const std::vector<int>& levelsPerStage) {
    const auto config = New<StageLevelsConfig>();
    for (const int levels : levelsPerStage) config->StageLevels.push_back({.Levels = std::vector<Level>(levels)});
    return config;
  }

  // Overwrites the mode and the rotational data of the shared run on every call, so no case
  // depends on the one before. Chapter comes before level here, but the helper takes level first.
  int Number(GameModeState mode, int chapter, int level, RotationalModeType rotational = RotationalModeType::None) {
    run->GameModeStates = mode;
    const auto data = New<RotationalModeData>();
    data->ModeType = rotational;
    run->PlayerProgress->SetRotationalModeData(data);
    return EventsHelper::GetLevelIndexParam(run, presets, level, chapter);
  }

  Shared<LocalDataBase> run = New<LocalDataBase>();
  Shared<StageLevelPresetsCollection> presets;
};

TEST_F(LevelNumbersTest, EveryLevelOfTheCampaignHasItsOwnNumber) {
  using enum GameModeState;
  // Chapter and level are counted from 0, campaign numbers from 1. The second prologue chapter's
  // level 1 follows 3 tutorial rooms and 2 prologue rooms, which gives 3 + 2 + 1 + 1 = 7.
  const std::tuple<const char*, GameModeState, int, int, RotationalModeType, int> cases[] = {
      {"first tutorial room", Tutorial, 0, 0, RotationalModeType::None, 1},
      {"last tutorial room", Tutorial, 0, 2, RotationalModeType::None, 3},
      {"first prologue room", Prologue, 0, 0, RotationalModeType::None, 4},
      {"second chapter of the prologue", Prologue, 1, 1, RotationalModeType::None, 7},
      {"first chapter", Normal, 0, 0, RotationalModeType::None, 10},
      {"third chapter", Normal, 2, 6, RotationalModeType::None, 10 + 5 + 6 + 6},
      {"gold rush", Rotational, 0, 4, RotationalModeType::GoldRush, 20005},
      {"dungeon", Rotational, 0, 4, RotationalModeType::Dungeon, 10004},
      {"portal", Rotational, 0, 4, RotationalModeType::Portal, 0},
      {"demo", Demo, 0, 4, RotationalModeType::None, 0},
  };
  for (const auto& [name, mode, chapter, level, rotational, expected] : cases)
    EXPECT_EQ(Number(mode, chapter, level, rotational), expected) << name;

  run->GameModeStates = Normal;
  // Chapter 1 starts after the first chapter's 5 rooms, at 10 + 5 = 15, and has 6 levels.
  EXPECT_EQ(EventsHelper::GetLevelsIndexesParamForChapter(run, presets, 1), (std::vector<int>{15, 16, 17, 18, 19, 20}));
  run->GameModeStates = Rotational;
  EXPECT_TRUE(EventsHelper::GetLevelsIndexesParamForChapter(run, presets, 1).empty());
}

TEST_F(LevelNumbersTest, TheFurthestChapterCountsOnFromTheTutorialAndThePrologue) {
  const auto save = New<SaveGame>();
  const auto furthest = [&](bool isHardMode = false) {
    return EventsHelper::ConvertLastUnlockedChapterIndexToAnalyticsValue(save, presets, isHardMode);
  };
  save->NormalGameProgress.LastUnlockedChapterIndex = 1;
  save->HardModeGameProgress.LastUnlockedChapterIndex = 0;
  EXPECT_EQ(furthest(), 0);
  save->TutorialStates.TutorialLevelsWereFinished = true;
  EXPECT_EQ(furthest(), 2);
  // The tutorial's one chapter and the prologue's two now make 3, and normal index 1 brings it to
  // 4. Index 9 is held to the last chapter, 2, giving 5, while hard mode reads its own index 0 and
  // gives 3.
  save->TutorialStates.PrologueChaptersFinished = true;
  EXPECT_EQ(furthest(), 4);
  save->NormalGameProgress.LastUnlockedChapterIndex = 9;
  EXPECT_EQ(furthest(), 5) << "beyond the last chapter";
  EXPECT_EQ(furthest(true), 3);
}

}  // namespace
}  // namespace torvane
