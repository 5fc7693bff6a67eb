#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/device.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/json.h"
#include "engine/ui/text.h"
#include "game/config/downloads/free_space_checker.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/server/time/time_manager.h"
#include "game/ui/dialogs/connection_error_screen.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "support/game/menu_test.h"

namespace torvane {
namespace {

/// The dialogs that stop the player over the menu until something outside the game is put right.
using StatusScreensTest = MenuTest;

// The checker hands the dialog what is missing, not the whole need: a player who clears that much can go on.
TEST_F(StatusScreensTest, TheStorageDialogAsksForAsMuchMoreRoomAsTheGameLacks) {
  Get<FreeSpaceChecker>()->ViewStorageSpaceErrorScreen(60, {});
  player.WaitScreen(ScreensNames::StorageSpaceErrorScreen);
  player.Wait(1);
  const Json ui = player.Ui();
  EXPECT_TRUE(std::ranges::any_of(ui.Items(), [](const Json& element) {
    return element["text"].AsString().starts_with("The game needs 60 MB more free space.");
  }));
}

TEST_F(StatusScreensTest, TheClockDialogLetsThePlayerOnOnlyOnceTheDevicesClockIsRight) {
  const Ref<TimeManager> clock = Get<ITimeManager>().As<TimeManager>();
  const auto serverClockAhead = [&](double hours) { clock->SetServerTime({DateTime::UtcNow().AddHours(hours)}); };
  std::vector<std::string> heard;
  const auto hear = [&](const char* what) { return Action<>(kNoOwner, [&heard, what] { heard.emplace_back(what); }); };
  const auto show = [&] {
    Get<ScreenManager>()->ShowScreen(
        ScreensNames::TimeSyncErrorScreen,
        New<TimeSyncErrorScreenData>(hear("success"), hear("closed"), TimeSynchronizationPeriod::Short));
    player.Wait(1);
  };

  serverClockAhead(1);
  show();
  TapAndWait("tryAgainButton");
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::TimeSyncErrorScreen)) << "a retry let a wrong clock through";
  serverClockAhead(0);
  TapAndWait("tryAgainButton");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::TimeSyncErrorScreen));
  EXPECT_EQ(heard, std::vector<std::string>{"success"});

  show();
  TapAndWait("closeButton");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::TimeSyncErrorScreen));
  EXPECT_EQ(heard, (std::vector<std::string>{"success", "closed"}));
}

/// The connection dialog over the menu, with a server to reconnect to.
class ConnectionErrorTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToMenu("local");
    player.Wait(1);
  }

  void Show() {
    Get<ScreenManager>()->ShowScreen(ScreensNames::ConnectionErrorScreen,
                                     New<ConnectionErrorScreenData>(Hear("reconnected"), Hear("closed")));
    player.Wait(1);
  }
  Action<> Hear(const char* what) {
    return {kNoOwner, [this, what] { heard.emplace_back(what); }};
  }
  static bool IsOpen() { return Get<ScreenManager>()->IsScreenOpen(ScreensNames::ConnectionErrorScreen); }

  std::vector<std::string> heard;
};

// A press while a reconnect runs is the same reconnect, and one that ends after the player gave up on the dialog
// neither closes it again nor goes on as though he had waited.
TEST_F(ConnectionErrorTest, AReconnectGoesOnOnceAndNotAtAllOnceTheDialogWasClosed) {
  Show();
  const auto dialog = Get<ScreenManager>()->GetLoadedScreen<ConnectionErrorScreen>(ScreensNames::ConnectionErrorScreen);
  dialog->OnReconnectButtonClick().Forget();
  dialog->OnReconnectButtonClick().Forget();
  player.Wait(0.5f);
  EXPECT_TRUE(IsOpen()) << "the attempt was too short to be seen";
  EXPECT_TRUE(player.WaitUntil([] { return !IsOpen(); }, 10));
  player.Wait(1);
  EXPECT_EQ(heard, std::vector<std::string>{"reconnected"});

  Show();
  player.Tap("reconnectButton");
  player.Tap("closeButton");
  player.Wait(3);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(heard, (std::vector<std::string>{"reconnected", "closed"}));
}

// Nor does it answer the dialog shown again meanwhile, for the next failure: that showing stays up, its reconnect to
// press, and goes on only by its own.
TEST_F(ConnectionErrorTest, AReconnectGivenUpOnLeavesTheNextShowingOfTheDialogToItsOwn) {
  Show();
  player.Tap("reconnectButton");
  player.Tap("closeButton");
  Show();
  player.Wait(3);
  EXPECT_TRUE(IsOpen()) << "the reconnect given up on closed the dialog shown after it";
  EXPECT_EQ(heard, std::vector<std::string>{"closed"});
  ASSERT_TRUE(player.CanTap("reconnectButton")) << "the reconnect given up on left its spinner in the button's place";

  player.Tap("reconnectButton");
  EXPECT_TRUE(player.WaitUntil([] { return !IsOpen(); }, 10));
  EXPECT_EQ(heard, (std::vector<std::string>{"closed", "reconnected"}));
}

// A failure that comes while a reconnect runs, and shows the dialog over itself, is answered by that reconnect.
TEST_F(ConnectionErrorTest, AFailureShownOverAReconnectUnderWayGoesOnWithIt) {
  Show();
  player.Tap("reconnectButton");
  Get<ScreenManager>()->ShowScreen(ScreensNames::ConnectionErrorScreen,
                                   New<ConnectionErrorScreenData>(Hear("the next failure's"), Hear("closed")));
  EXPECT_TRUE(player.WaitUntil([] { return !IsOpen(); }, 10));
  EXPECT_EQ(heard, std::vector<std::string>{"the next failure's"});
}

// The dialog is kept between its showings, and each showing readies its player id again: a tap still copies it, and
// says so, once.
TEST_F(ConnectionErrorTest, ATapOnThePlayerIdSaysOnceThatItWasCopiedHoweverOftenTheDialogWasShown) {
  for (int showing = 0; showing < 3; ++showing) {
    Show();
    player.Tap("closeButton");
    player.Wait(1);
  }
  Show();
  int notes = 0;
  Get<ScreenManager>()->OnScreenOpen.Subscribe(kNoOwner, [&notes](const std::string& name) {
    if (name == ScreensNames::Tooltip) ++notes;
  });
  player.Tap("usernameText");
  player.Wait(1);
  EXPECT_EQ(notes, 1);
  EXPECT_EQ(Device::Clipboard(), Get<IUserProfileInfoStorage>()->Username());
}

// Before the server has given the player an id, the row shows a dash, which is nothing to copy.
TEST_F(ConnectionErrorTest, APlayerIdThatTheServerNeverGaveIsNotCopied) {
  Get<IUserProfileInfoStorage>()->SetUsername("");
  Device::SetClipboard("what the player had copied");
  Show();
  ASSERT_EQ(SceneObject::Find("usernameText")->GetComponent<Text>()->PlainText(), "-");
  player.Tap("usernameText");
  player.Wait(1);
  EXPECT_EQ(Device::Clipboard(), "what the player had copied");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Tooltip));
}

}  // namespace
}  // namespace torvane
