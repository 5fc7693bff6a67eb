/*
 * Starts the action that follows the boss rewards suggestion and checks that it opens the quests
 * screen, then calls its end callback once, when that very screen closes. The action runs beside
 * the test, which waits for the screens to open and close in between.
 */
#include "game/loot/meta/post_session_actions.h"

#include "engine/inject/container.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// What the menu does after a run on a suggestion's word.
class PostSessionActionsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
  }
};

TEST_F(PostSessionActionsTest, TheBossRewardsSuggestionEndsOnceTheQuestsScreenHasClosed) {
  const Ref<ScreenManager> screens = Get<ScreenManager>();
  int ends = 0;
  const auto owner = New<Object>();
  const auto action =
      Get<Container>()->Create<PostSessionGetBossRewardAction>(screens, Action<>(owner, [&ends] { ++ends; }));
  action->StartActionAsync().Forget();
  player.WaitScreen(ScreensNames::QuestsAchievements, 10);

  // The event is raised by hand, with no settings screen open, to show that the action compares
  // the name it is given.
  screens->OnScreenClose.Raise(ScreensNames::SettingsScreen);
  EXPECT_EQ(ends, 0) << "another screen's closing leaves it waiting";
  screens->CloseScreen(ScreensNames::QuestsAchievements);
  ASSERT_TRUE(player.WaitUntil([&] { return !player.IsScreenOpen(ScreensNames::QuestsAchievements); }, 5));
  EXPECT_EQ(ends, 1);

  screens->ShowScreen(ScreensNames::QuestsAchievements);
  player.WaitScreen(ScreensNames::QuestsAchievements, 10);
  screens->CloseScreen(ScreensNames::QuestsAchievements);
  // The extra second gives a callback that was still subscribed time to arrive.
  player.Wait(1);
  EXPECT_EQ(ends, 1) << "it ends once";
}

}  // namespace
}  // namespace torvane
