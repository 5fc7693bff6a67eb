#include "drive/game_access.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene.h"
#include "game/battle/room/room_finisher.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/room/game_session_system.h"
#include "game/run/room_model.h"
#include "game/save/save_game.h"
#include "game/ui/run/video/video_player_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/full_disk.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

constexpr char kKey[] = "Normal_1_win";
constexpr char kCutscene[] = "WoodCleared";
/// The first line of its words.
constexpr char kFirstLine[] = "The Whispering Wood is quiet again.";
/// The wood's cut scene is nine seconds long.
constexpr float kLongerThanTheCutscene = 12;

class VideoPlayerTest : public GameTest {
 protected:
  void SetUp() override { BootToMenu(); }

  Task<> Play(bool once = true) {
    const auto screen = Await(Get<ScreenManager>()->LoadScreen(names::VideoPlayer)).As<VideoPlayerScreen>();
    return screen->ShowVideoAsync({.ShowVideoOnce = once, .VideoKey = kKey}, {});
  }

  /// Starts a run of the current chapter and wins it through the room's own finisher, which moves the map on to the
  /// next chapter before the way back to the menu asks for the cut scene, and leaves the result.
  void WinTheChapter() {
    Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
    ASSERT_TRUE(player.WaitUntil([] { return Get<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle; }));
    const Ref<LocalDataBase> run = Get<LocalDataBase>();
    run->LevelModel()->SetCurrentLevelIndex(run->LevelModel()->GetCurrentStageLevelsCount() - 1);
    run->RoomModel->gameStage = GameStage::AfterBattle;
    Get<RoomFinisher>()->Finish(Get<GameSessionSystem>()->GetEntityManager(), nullptr);
    LeaveResult();
  }

  static const std::vector<std::string>& Watched() { return Get<SaveGame>()->WatchedVideos; }
  static bool CutsceneLoaded() { return static_cast<bool>(SceneManager::GetSceneByName("cutscenes/wood_cleared")); }
};

TEST_F(VideoPlayerTest, ACutScenePlaysThroughAtFullQualityOnceAndGivesTheGameBack) {
  QualitySettings::SetQualityLevel(0);
  QualitySettings::SetRenderScale(0.5f);
  const Task<> playback = Play();
  player.Wait(2);
  EXPECT_TRUE(CutsceneLoaded());
  EXPECT_TRUE(player.IsScreenOpen(names::VideoPlayer));
  EXPECT_EQ(QualitySettings::QualityLevel(), QualitySettings::LevelCount() - 1);
  EXPECT_EQ(Watched(), std::vector<std::string>{kCutscene}) << "it counts as seen as soon as it starts";
  EXPECT_TRUE(player.CanTap("skipButton"));

  player.Wait(kLongerThanTheCutscene);
  ASSERT_TRUE(playback.IsCompleted());
  Await(playback);
  EXPECT_FALSE(CutsceneLoaded());
  EXPECT_FALSE(Get<ScreenManager>()->IsScreenLoaded(names::VideoPlayer));
  EXPECT_EQ(QualitySettings::QualityLevel(), 0);
  EXPECT_EQ(QualitySettings::RenderScale(), 0.5f);
  EXPECT_EQ(CountLogged("Viewed"), 1);

  const Task<> again = Play();
  player.Wait(0.1f);
  EXPECT_EQ(CountLogged("Can't show video WoodCleared again with key Normal_1_win"), 1);
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_FALSE(CutsceneLoaded());
  EXPECT_EQ(Watched().size(), 1u);
}

// On a first launch, the room that loads beside the cut scene can hold up a frame for seconds. The scene and its words
// wait for it, instead of jumping on past what they were showing.
TEST_F(VideoPlayerTest, AHitchHoldsTheCutSceneUpInsteadOfSkippingPastIt) {
  const Task<> playback = Play();
  player.Wait(2);
  ASSERT_TRUE(player.CanTap(kFirstLine));
  App().RunFrame(3.0);
  player.Wait(1);
  EXPECT_TRUE(player.CanTap(kFirstLine)) << "The hitch cut the first line short";
  EXPECT_TRUE(CutsceneLoaded());
  player.Wait(kLongerThanTheCutscene);
  EXPECT_TRUE(playback.IsCompleted());
}

// A phone gives the game no frames in the background, where a window put away goes on, and the scene, which plays once,
// would run out unseen behind it. It waits for the window to come back, its words with it, and plays on from there.
TEST_F(VideoPlayerTest, AWindowPutAwayHoldsTheCutSceneUntilItComesBack) {
  const Task<> playback = Play();
  player.Wait(2);
  ASSERT_TRUE(player.CanTap(kFirstLine));
  App().SetPaused(true);
  player.Wait(kLongerThanTheCutscene * 3);
  App().SetPaused(false);
  player.Wait(0.5f);
  EXPECT_FALSE(playback.IsCompleted()) << "the scene played out unseen";
  EXPECT_TRUE(player.CanTap(kFirstLine)) << "its words moved on without it";
  player.Wait(kLongerThanTheCutscene);
  EXPECT_TRUE(playback.IsCompleted());
  EXPECT_EQ(CountLogged("Viewed"), 1);
}

// The scene can load while the window is away, as at the end of a run that the player left to play on: it waits too.
TEST_F(VideoPlayerTest, ACutSceneThatLoadsWhileTheWindowIsAwayWaitsForItToComeBack) {
  App().SetPaused(true);
  const Task<> playback = Play();
  player.Wait(kLongerThanTheCutscene * 3);
  EXPECT_FALSE(playback.IsCompleted()) << "the scene played out unseen";
  App().SetPaused(false);
  player.Wait(2);
  EXPECT_TRUE(player.CanTap(kFirstLine));
  player.Wait(kLongerThanTheCutscene);
  EXPECT_TRUE(playback.IsCompleted());
  EXPECT_EQ(CountLogged("Viewed"), 1);
}

TEST_F(VideoPlayerTest, AFullDiskStillPlaysTheCutSceneThroughAndGivesTheGameBack) {
  QualitySettings::SetQualityLevel(0);
  const FullDisk disk(0);
  ExpectError("Could not write");
  const Task<> playback = Play();
  player.Wait(2);
  EXPECT_TRUE(player.CanTap("skipButton"));
  player.Wait(kLongerThanTheCutscene);
  ASSERT_TRUE(playback.IsCompleted());
  Await(playback);
  EXPECT_FALSE(CutsceneLoaded());
  EXPECT_EQ(QualitySettings::QualityLevel(), 0);
}

// Escape skips as the button does: a player at a keyboard reaches for it first.
TEST_F(VideoPlayerTest, SkippingEndsThePlaybackAndSaysHowLongItWasWatched) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "by Escape" : "by the button");
    const Task<> playback = Play(false);
    player.Wait(1);
    byKey ? player.Key("escape") : player.Tap("skipButton");
    player.Wait(1);
    EXPECT_TRUE(playback.IsCompleted());
    EXPECT_FALSE(CutsceneLoaded());
    EXPECT_EQ(CountLogged("Skipped"), byKey ? 2 : 1);
    EXPECT_EQ(CountLogged("Viewed"), 0);
  }
}

TEST_F(VideoPlayerTest, AMomentWithoutACutSceneShowsNothing) {
  const auto screen = Await(Get<ScreenManager>()->LoadScreen(names::VideoPlayer)).As<VideoPlayerScreen>();
  const Task<> playback = screen->ShowVideoAsync({.VideoKey = "Normal_5_win"}, {});
  player.Wait(0.1f);
  EXPECT_TRUE(playback.IsCompleted());
  EXPECT_FALSE(player.IsScreenOpen(names::LoadingScreen));
  EXPECT_TRUE(Watched().empty());
  EXPECT_EQ(CountLogged("Cutscene key Normal_5_win haven't filled in target config cutscenes"), 1);
}

TEST_F(VideoPlayerTest, WinningTheFirstChapterShowsItsCutSceneOnTheWayToTheMenu) {
  ASSERT_NO_FATAL_FAILURE(WinTheChapter());
  ASSERT_TRUE(player.WaitUntil(CutsceneLoaded));
  player.Wait(1);
  EXPECT_FALSE(player.IsScreenOpen(names::Menu));
  player.Tap("skipButton");
  player.WaitScreen(names::Menu);
  EXPECT_FALSE(CutsceneLoaded());
  EXPECT_EQ(Watched(), std::vector<std::string>{kCutscene});
}

/// A save at its mode's last chapter, or the one before, and the cut scene that winning it shows (none for "").
struct LastWin {
  const char* save;
  const char* cutscene;
  const char* scene;
};

class VideoPlayerLastWinTest : public VideoPlayerTest, public testing::WithParamInterface<LastWin> {};

// The last chapter of a mode opens none, so the map stays on it: its win must not ask for the key of the chapter
// before's, nor a hard run's, whose mode is Normal, for a normal chapter's, or the campaign's end and hard mode's would
// say nothing, and a cut scene for them would play after the chapter before the last, or after a normal chapter.
TEST_P(VideoPlayerLastWinTest, TheLastChapterOfAModeEndsItWithACutSceneOfItsOwn) {
  ASSERT_TRUE(drive::LoadSave(GetParam().save));
  RelaunchToMenu();
  // On the furthest chapter that the save has open, as the menu's start button plays.
  const auto chapters = Get<LocalDataBase>()->LevelModel();
  chapters->SetCurrentStageIndex(chapters->LastUnlockedChapterIndex);
  ASSERT_NO_FATAL_FAILURE(WinTheChapter());
  const std::string scene = GetParam().scene;
  if (scene.empty()) {
    player.WaitScreen(names::Menu);
    EXPECT_EQ(Watched(), (std::vector<std::string>{"RoadToTheWood", kCutscene}));
    return;
  }
  ASSERT_TRUE(player.WaitUntil([&] { return static_cast<bool>(SceneManager::GetSceneByName(scene)); }));
  player.Wait(1);
  player.Tap("skipButton");
  player.WaitScreen(names::Menu);
  EXPECT_EQ(Watched().back(), GetParam().cutscene);
}

INSTANTIATE_TEST_SUITE_P(Saves, VideoPlayerLastWinTest,
                         testing::Values(LastWin{"config/save/late_16", "LastFireOut", "cutscenes/last_fire_out"},
                                         LastWin{"config/save/late_15", "", ""},
                                         LastWin{"config/save/hard_06", "HardModeWon", "cutscenes/hard_mode_won"}),
                         [](const testing::TestParamInfo<LastWin>& info) {
                           return std::string(*info.param.cutscene ? info.param.cutscene : "None");
                         });

}  // namespace
}  // namespace torvane
