#include <algorithm>

#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/async/time.h"
#include "engine/audio/audio.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "engine/ui/canvas.h"
#include "game/ui/dialogs/agreement_dialog_data.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"
#include "game/ui/screens/manager/time_scale_helper.h"
#include "support/game/screens_test.h"

namespace torvane {
namespace {

using Names = std::vector<std::string>;

class ScreenManagerTest : public ScreensTest {
 protected:
  ScreenManagerTest() {
    Content::AddFile("ui/test/plain.yaml", "{extends: ui/kit/screen, ScreenBase: {}}");
    Content::AddFile("ui/test/timed.yaml",
                     "{extends: ui/dialogs/agreement, TimedAgreementDialogScreen: {timer: text}}");
    Content::AddFile("config/screens/test.yaml", R"(
screensInfo:
  A: [ui/test/plain, 10]
  B: [ui/test/plain, 10]
  High: [ui/test/plain, 20]
  Stop: [ui/test/plain, 30, true]
  ModalStop: [ui/kit/modal, 31, true]
  Timed: [ui/test/timed, 40]
  NoScreen: [ui/kit/screen, 0]
)");
    StartScreens();
    screens->OnScreenOpen.Subscribe(kNoOwner, [this](const std::string& name) { events.push_back("+" + name); });
    screens->OnScreenClose.Subscribe(kNoOwner, [this](const std::string& name) { events.push_back("-" + name); });
  }
  ~ScreenManagerTest() override {
    screens->OnScreenOpen.Clear();
    screens->OnScreenClose.Clear();
  }

  Names events;
};

TEST_F(ScreenManagerTest, EachPriorityQueuesByItself) {
  int emptied = 0;
  screens->OnQueueScreensClosed.Subscribe(kNoOwner, [&] { ++emptied; });
  for (const char* name : {"A", "B", "B", "High"}) screens->ShowQueuedScreen(name);
  Settle();
  EXPECT_EQ(events, (Names{"+A", "+High"}));
  EXPECT_EQ(screens->GetScreenCountInQueue(10, true), 4);
  EXPECT_TRUE(screens->IsTopScreen("High"));
  EXPECT_FALSE(screens->IsTopScreen("A"));

  for (const char* name : {"A", "B", "B"}) {
    screens->CloseScreen(name);
    Settle();
  }
  EXPECT_EQ(events, (Names{"+A", "+High", "-A", "+B", "-B", "+B", "-B"}));
  EXPECT_EQ(emptied, 0);
  screens->CloseScreen("High");
  screens->CloseScreen("A");
  EXPECT_EQ(emptied, 1);
}

TEST_F(ScreenManagerTest, AQueuedDialogShowsEachRecordInTurn) {
  Names answers;
  for (const std::string text : {"First", "Second"}) {
    const Action<> answer(kNoOwner, [&answers, text] { answers.push_back(text); });
    screens->ShowQueuedScreen(ScreensNames::AgreementDialog, New<AgreementDialogData>(text, text + "!", answer));
  }
  for (const char* button : {"First!", "Second!"}) {
    Settle();
    player.Tap(button);
  }
  Settle();
  EXPECT_EQ(answers, (Names{"First", "Second"}));
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::AgreementDialog));
}

TEST_F(ScreenManagerTest, TimeStandsStillUntilTheLastPausingScreenHasClosed) {
  Await(screens->ShowScreenAsync("Stop"));
  EXPECT_EQ(Time::TimeScale(), 1) << "outside a run";

  Container::Root()->Resolve<TimeScaleHelper>()->SetGameMode(true);
  screens->ShowScreen("Stop");
  Await(screens->ShowScreenAsync("ModalStop"));
  screens->CloseScreen("Stop");
  screens->CloseScreen("ModalStop");
  EXPECT_EQ(Time::TimeScale(), 0) << "while it fades";
  Settle();
  EXPECT_EQ(Time::TimeScale(), 1);

  screens->ShowQueuedScreen("Stop");
  screens->ShowQueuedScreen("Stop");
  screens->UnloadScreen("Stop");
  EXPECT_EQ(Time::TimeScale(), 1) << "unloaded with another entry waiting";
}

TEST_F(ScreenManagerTest, ACloseMayShowAndUnloadOthersWhileAllAreBeingClosed) {
  for (const char* name : {"A", "B", "High"}) Await(screens->ShowScreenAsync(name));
  screens->OnScreenClose.Subscribe(kNoOwner, [this](const std::string& name) {
    if (name != "A") return;
    screens->UnloadScreen("B");
    screens->UnloadScreen("A");
    screens->ShowScreen("Stop");
  });
  screens->CloseAllWithExcept({});
  Settle();
  EXPECT_EQ(screens->LoadedScreens().Keys(), (Names{"High", "Stop"}));
  EXPECT_FALSE(screens->IsScreenOpen("High"));
  EXPECT_TRUE(screens->IsScreenOpen("Stop"));
}

TEST_F(ScreenManagerTest, AnUnloadedScreenTakesItsWaitingEntriesAndLetsTheRestOfItsQueuesThrough) {
  for (const char* name : {"A", "A", "B"}) screens->ShowQueuedScreen(name);
  Settle();
  screens->ShowQueuedScreen("A", nullptr, 20);
  screens->UnloadScreen("A");
  Settle();
  screens->ShowQueuedScreen("High");
  Settle();
  EXPECT_EQ(events, (Names{"+A", "-A", "+B", "+High"}));
  EXPECT_EQ(screens->GetScreenCountInQueue(10, true), 2);

  screens->ShowQueuedScreen("A");
  screens->CloseScreen("B");
  Settle();
  EXPECT_EQ(events, (Names{"+A", "-A", "+B", "+High", "-B", "+A"})) << "loaded again";
}

TEST_F(ScreenManagerTest, RequestsShareOneLoadAndKeepTheirOrder) {
  const auto first = screens->LoadScreen("A");
  screens->ShowScreen("A", nullptr, {}, 77);
  screens->CloseScreen("A");
  EXPECT_TRUE(screens->IsAnyScreensLoadingExcept("B"));
  EXPECT_FALSE(screens->IsAnyScreensLoadingExcept("A"));
  Settle();
  EXPECT_EQ(events, (Names{"+A", "-A"}));
  EXPECT_EQ(first.Result()->GetOrder(), 77);
  screens->ShowScreen("A");
  EXPECT_EQ(first.Result()->GetOrder(), 10);
}

TEST_F(ScreenManagerTest, AModalScreenReportsNoCloseWhenLoadedOrWhenReopenedInItsFade) {
  Await(screens->LoadScreen("ModalStop"));
  Settle();
  screens->ShowScreen("ModalStop");
  screens->CloseScreen("ModalStop");
  Step();
  screens->ShowScreen("ModalStop");
  Settle();
  EXPECT_EQ(events, (Names{"+ModalStop", "+ModalStop"}));
}

TEST_F(ScreenManagerTest, AFailedLoadIsLoggedAndLeavesNothingBehind) {
  for (const char* error : {"Can't find screen", "haven't screen component", "failed, exception", "Loaded null screen"})
    ExpectError(error);
  EXPECT_FALSE(Await(screens->ShowScreenAsync("Nowhere")));
  EXPECT_FALSE(Await(screens->ShowScreenAsync("NoScreen")));
  EXPECT_ANY_THROW(screens->ShowQueuedScreen("Nowhere"));
  EXPECT_FALSE(screens->IsAnyScreenLoading());
  EXPECT_TRUE(screens->LoadedScreens().empty());
}

// A queue moves on past a screen that cannot be shown, whether its prefab has none or it refuses its record, rather
// than wait behind it for good, and with it every later reward of that priority and the counters that wait for the
// queues to empty.
TEST_F(ScreenManagerTest, AQueuedScreenThatCannotBeShownLeavesItsQueue) {
  for (const char* error :
       {"haven't screen component", "failed, exception", "Loaded null screen", "Failed show screen"})
    ExpectError(error);
  int emptied = 0;
  screens->OnQueueScreensClosed.Subscribe(kNoOwner, [&] { ++emptied; });
  screens->ShowQueuedScreen("NoScreen", nullptr, 10);
  screens->ShowQueuedScreen(ScreensNames::Tooltip, New<AgreementDialogData>("Not a tooltip's", "", Action<>()), 10);
  screens->ShowQueuedScreen("A");
  Settle();
  EXPECT_EQ(events, (Names{"+A"}));
  EXPECT_FALSE(screens->IsScreenOpen(ScreensNames::Tooltip));
  EXPECT_EQ(screens->GetScreenCountInQueue(10, false), 1);

  screens->CloseScreen("A");
  EXPECT_EQ(emptied, 1);
  screens->OnQueueScreensClosed.Subscribe(kNoOwner, [&] { ++emptied; });
  screens->ShowQueuedScreen("NoScreen", nullptr, 10);
  Settle();
  EXPECT_TRUE(screens->IsQueueEmpty(10));
  EXPECT_EQ(emptied, 2) << "the failure emptied the queues";
}

// An entry for a screen that is open already, opened without the queue, waits for that screen to close rather than
// show it a second time over itself; its close then takes the entry and the next one opens.
TEST_F(ScreenManagerTest, AnEntryForAnOpenScreenWaitsForItsCloseAndLeavesWithIt) {
  Await(screens->ShowScreenAsync("A"));
  screens->ShowQueuedScreen("A");
  screens->ShowQueuedScreen("B");
  Settle();
  EXPECT_EQ(events, (Names{"+A"}));

  screens->CloseScreen("A");
  Settle();
  EXPECT_EQ(events, (Names{"+A", "-A", "+B"}));
  EXPECT_EQ(screens->GetScreenCountInQueue(10, false), 1);
  screens->CloseScreen("B");
  EXPECT_TRUE(screens->IsQueueEmpty(10));
}

TEST_F(ScreenManagerTest, LoadingAListReportsItsShareOfTheWholeAndSkipsWhatIsLoaded) {
  Await(screens->LoadScreen("A"));
  std::vector<float> reports;
  Await(screens->LoadScreens({"A", "B", "High", "Stop"}, {kNoOwner, [&](float share) { reports.push_back(share); }}));
  ASSERT_FALSE(reports.empty());
  EXPECT_GE(reports.front(), 0.25f) << "the loaded first quarter is passed over";
  EXPECT_LT(reports.back(), 1.0f);
  EXPECT_TRUE(std::ranges::is_sorted(reports));
  for (const char* name : {"B", "High", "Stop"}) EXPECT_TRUE(screens->IsScreenLoaded(name)) << name;
  EXPECT_FALSE(screens->IsScreenOpen("B"));
}

TEST_F(ScreenManagerTest, AScreenOfALaterFeatureIsALockedDialogThatClicksAndCloses) {
  Names sounds;
  screens->ShowScreen(ScreensNames::YoomoneyNewsScreen);
  Settle();
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { sounds.push_back(path); });
  player.Tap("OK");
  Settle();
  EXPECT_FALSE(screens->IsScreenOpen(ScreensNames::YoomoneyNewsScreen));
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ScreenManagerTest, TheTimedDialogCountsInRealTimeAndOutlastsItsButtons) {
  int timeouts = 0;
  Time::SetTimeScale(0);
  screens->ShowScreen("Timed", New<TimedAgreementDialogData>("", "Yes", "No", Action<>(), Action<>(), 1.0f,
                                                             Action<>(kNoOwner, [&] { ++timeouts; })));
  Settle();
  player.Tap("Yes");
  EXPECT_TRUE(screens->IsScreenOpen("Timed"));
  StepSeconds(2);
  EXPECT_EQ(timeouts, 1);
  EXPECT_FALSE(screens->IsScreenOpen("Timed"));
}

// A frame that stalls, as when the machine sleeps, ends one wait of the count, not all those it held: made up step by
// step, they would run the count out under a player who never saw it, and decide for him.
TEST_F(ScreenManagerTest, AStalledFrameDoesNotRunATimedDialogOut) {
  int timeouts = 0;
  screens->ShowScreen("Timed", New<TimedAgreementDialogData>("", "Yes", "No", Action<>(), Action<>(), 5.0f,
                                                             Action<>(kNoOwner, [&] { ++timeouts; })));
  StepSeconds(1);
  App().RunFrame(30.0);
  Step();
  EXPECT_EQ(timeouts, 0);
  EXPECT_TRUE(screens->IsScreenOpen("Timed"));
  StepSeconds(8);
  EXPECT_EQ(timeouts, 1);
}

// Each step of the count waits its thirtieth of a second for a frame past it, so in slow frames the count runs slower
// than the clock, and gives a player on a slow phone his whole time to answer, and more.
TEST_F(ScreenManagerTest, InSlowFramesATimedDialogCountsSlowerThanTheClock) {
  constexpr double kSlowFrame = 1.0 / 15;
  int timeouts = 0;
  screens->ShowScreen("Timed", New<TimedAgreementDialogData>("", "Yes", "No", Action<>(), Action<>(), 1.0f,
                                                             Action<>(kNoOwner, [&] { ++timeouts; })));
  for (int frame = 0; frame < 22; ++frame) App().RunFrame(kSlowFrame);
  EXPECT_EQ(timeouts, 0) << "a second and a half of the clock ended a count of one";
  EXPECT_TRUE(screens->IsScreenOpen("Timed"));
  for (int frame = 0; frame < 15; ++frame) App().RunFrame(kSlowFrame);
  EXPECT_EQ(timeouts, 1);
}

TEST_F(ScreenManagerTest, TheAdvancedDialogShowsOnlyWhatItIsAskedFor) {
  int presses = 0;
  const auto data =
      New<AdvancedAgreementDialogData>("Title", "Text", "Second", "First", Action<>(),
                                       Action<>(kNoOwner, [&] { ++presses; }), ShowButtonTypes::SecondButton, true);
  data->HideFreeSpaceCloseButton = true;
  screens->ShowScreen(ScreensNames::AgreementSecondDialog, data);
  Settle();
  EXPECT_FALSE(player.CanTap("First"));
  player.Tap("Second");
  player.TapAt({20, 20});
  Settle();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(screens->IsScreenOpen(ScreensNames::AgreementSecondDialog));

  data->HideFreeSpaceCloseButton = false;
  screens->ShowScreen(ScreensNames::AgreementSecondDialog, data);
  Settle();
  player.TapAt({20, 20});
  Settle();
  EXPECT_FALSE(screens->IsScreenOpen(ScreensNames::AgreementSecondDialog));
}

// Whatever the dialog does with its buttons' actions, each of them clicks as every button does.
TEST_F(ScreenManagerTest, BothButtonsOfTheAdvancedDialogClick) {
  Names sounds;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) { sounds.push_back(path); });
  std::vector<Names> heard;
  for (const char* button : {"First", "Second"}) {
    screens->ShowScreen(ScreensNames::AgreementSecondDialog,
                        New<AdvancedAgreementDialogData>("Title", "Text", "Second", "First"));
    Settle();
    sounds.clear();
    player.Tap(button);
    Settle();
    EXPECT_FALSE(screens->IsScreenOpen(ScreensNames::AgreementSecondDialog)) << button;
    heard.push_back(sounds);
  }
  EXPECT_FALSE(heard[1].empty());
  EXPECT_EQ(heard[0], heard[1]);
}

TEST_F(ScreenManagerTest, AShortMessageGoesByItselfEveryTime) {
  for (int i = 0; i < 2; ++i) {
    screens->ShowScreen(ScreensNames::FastModalMessageScreen, New<FastModalMessageScreenData>("Not enough gold", 1.0f));
    Settle();
    EXPECT_TRUE(screens->IsScreenOpen(ScreensNames::FastModalMessageScreen));
    StepSeconds(1);
    EXPECT_FALSE(screens->IsScreenOpen(ScreensNames::FastModalMessageScreen));
  }
}

// The cover between rooms is up for a blink: its spinner waits most of a second, on the real clock, so that it does not
// flash up at every gate, and waits again each time the cover comes back.
TEST_F(ScreenManagerTest, TheCoverBetweenRoomsShowsItsSpinnerOnlyOnceItHasStayed) {
  const auto spinner = [this] {
    return screens->GetLoadedScreen(ScreensNames::SecondLoadingScreen)
        ->GetTransform()
        ->Find("spinner")
        ->GetComponent<CanvasGroup>()
        ->alpha;
  };
  Time::SetTimeScale(0);
  for (int opening = 1; opening <= 2; ++opening) {
    screens->ShowScreen(ScreensNames::SecondLoadingScreen);
    StepSeconds(0.5f);
    EXPECT_EQ(spinner(), 0) << "opening " << opening;
    StepSeconds(0.7f);
    EXPECT_EQ(spinner(), 1) << "opening " << opening;
    screens->CloseScreen(ScreensNames::SecondLoadingScreen);
    Settle();
  }
}

/// Notes, late in each frame, which of two loads have ended.
struct LoadWatcher : Component {
  void LateUpdate() override { seen.emplace_back(first->IsCompleted(), second->IsCompleted()); }

  std::optional<Task<Ref<ScreenBase>>> first, second;
  std::vector<std::pair<bool, bool>> seen;
};
TORVANE_TYPE(LoadWatcher);

// A second request for a root screen that is still loading takes it at the end of a frame after the load has ended, so
// that the request that began the load is served first.
TEST_F(ScreenManagerTest, ASecondRequestForALoadingRootScreenTakesItAfterTheFirst) {
  const auto root = Container::Root()->AddComponent<SimpleSceneScreenManager>(SceneObject::Create());
  const auto watcher = SceneObject::Create()->AddComponent<LoadWatcher>();
  watcher->first = root->LoadScreen(ScreensNames::WelcomeScreen);
  watcher->second = root->LoadScreen(ScreensNames::WelcomeScreen);
  ASSERT_FALSE(watcher->first->IsCompleted());
  ASSERT_TRUE(StepUntil([&] { return watcher->second->IsCompleted(); }, 5));
  EXPECT_EQ(watcher->second->Result(), watcher->first->Result());
  const auto saw = [&](std::pair<bool, bool> state) {
    return std::ranges::find(watcher->seen, state) != watcher->seen.end();
  };
  EXPECT_TRUE(saw({true, false})) << "the first took it in a frame of its own";
  EXPECT_FALSE(saw({false, true}));
  root->UnloadAllLoadedScreens();
}

TEST_F(ScreenManagerTest, TheRootManagerSharesALoadToo) {
  const auto root = Container::Root()->AddComponent<SimpleSceneScreenManager>(SceneObject::Create());
  const auto load = root->LoadScreen(ScreensNames::WelcomeScreen);
  root->ShowScreen(ScreensNames::WelcomeScreen);
  player.WaitScreen(ScreensNames::WelcomeScreen, 1);
  EXPECT_EQ(root->GetLoadedScreen(ScreensNames::WelcomeScreen), load.Result());
  root->UnloadAllLoadedScreens();
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::WelcomeScreen));
}

// Each fault of a root screen's load is logged, in the lines that a start-up's report is searched for, before any of
// them stops it: a prefab that makes nothing fails the load, and a manager with no container to fill a screen in still
// loads it, uninjected.
TEST_F(ScreenManagerTest, TheRootManagerLogsEveryFaultOfALoadBeforeAnyStopsIt) {
  Content::AddFile("config/screens/root_test.yaml",
                   "{type: ScreensConfig, screensInfo: {Missing: [ui/test/nothing, 0], A: [ui/test/plain, 10]}}");
  const std::string manager = "{SimpleSceneScreenManager: {_screensConfig: config/screens/root_test}}";
  const auto root = Container::Root()->Instantiate(Prefabs::Build(YamlNode::Parse(manager)));
  ExpectError("ui/test/nothing");
  ExpectError("[ROOT SCREEN MANAGER] Screen handle with null: Missing");
  ExpectError("[ROOT SCREEN MANAGER]: Non valid go: Missing");
  ExpectError("[ROOT SCREEN MANAGER] Load Screen Missing failed");
  EXPECT_FALSE(Await(root->GetComponent<SimpleSceneScreenManager>()->LoadScreen("Missing")));
  EXPECT_EQ(CountLogged("Non valid container"), 0);

  const auto alone = Spawn(manager)->GetComponent<SimpleSceneScreenManager>();
  ExpectError("[ROOT SCREEN MANAGER] DiContainer with null: A");
  ExpectError("[ROOT SCREEN MANAGER]: Non valid container: A");
  const Ref<ScreenBase> screen = Await(alone->LoadScreen("A"));
  ASSERT_TRUE(screen);
  EXPECT_EQ(alone->GetLoadedScreen("A"), screen);
  EXPECT_EQ(CountLogged("Non valid go"), 1);
}

}  // namespace
}  // namespace torvane
