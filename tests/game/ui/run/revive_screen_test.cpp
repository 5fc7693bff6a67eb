#include "engine/app/application.h"
#include "engine/async/time.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_constants.h"
#include "game/run/death/death_factory.h"
#include "game/save/save_game.h"
#include "game/shop/currency_glyphs.h"
#include "game/ui/dialogs/agreement_dialog_data.h"
#include "game/ui/dialogs/agreement_dialog_screen.h"
#include "game/ui/widgets/better_button.h"
#include "support/game/run_screens_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

class ReviveScreenTest : public RunScreensTest {
 protected:
  static Ref<TimedAgreementDialogScreen> Offer() {
    return Get<ScreenManager>()->GetLoadedScreen<TimedAgreementDialogScreen>(ScreensNames::ReviveScreen);
  }
  /// The middle of the offer's revive button, in screen pixels.
  static Vector2 ReviveButton() {
    return Offer()->PositiveButton()->GetTransform().As<RectTransform>()->ScreenRect().Center();
  }
  /// A finger put down at `at` for one frame of `frame` seconds, and lifted for another.
  static void TapFor(Vector2 at, float frame = Time::UnscaledDeltaTime()) {
    Input::PostTouch(0, TouchPhase::Began, at);
    Application::Current().RunFrame(frame);
    Input::PostTouch(0, TouchPhase::Ended, at);
    Application::Current().RunFrame(frame);
  }
  /// Fells the hero and waits for his last chance.
  Ref<TimedAgreementDialogScreen> Fall() {
    Get<DeathFactory>()->KillEntity(Hero()->Id);
    player.WaitScreen(ScreensNames::ReviveScreen);
    return Offer();
  }
  /// The same with `gems` to pay with, and `revives` chances in the run.
  Ref<TimedAgreementDialogScreen> FallWith(int gems, int revives = 1) {
    Get<SaveGame>()->Consumables->SetGems(gems);
    Progress().SetReviveCount(revives);
    return Fall();
  }
};

TEST_F(ReviveScreenTest, AReviveTapCountsUntilTheCountdownEndsAndIsChargedOnlyWhenItRevives) {
  constexpr float kTick = 1.0f / 30;
  constexpr float kSlowFrame = 0.5f;
  const struct {
    const char* label;
    /// The countdown's seconds left when the finger goes down.
    float pressAt;
    /// The length of the frames while the finger is down.
    float frame;
    bool revived;
  } cases[] = {
      {"a tap in the countdown's last tick", kTick, Time::UnscaledDeltaTime(), true},
      {"a tap at 2 over slow frames", 2, kSlowFrame, true},
      {"a finger lifted only after the last tick", kTick, kSlowFrame, false},
  };
  for (const auto& tap : cases) {
    SCOPED_TRACE(tap.label);
    const Ref<TimedAgreementDialogScreen> offer = FallWith(50);
    ASSERT_TRUE(player.WaitUntil([&] { return offer->SecondsLeft() > 0 && offer->SecondsLeft() <= tap.pressAt; }, 15));

    TapFor(ReviveButton(), tap.frame);
    player.Wait(kOpeningSeconds);

    EXPECT_FALSE(IsOpen(ScreensNames::ReviveScreen));
    EXPECT_EQ(Progress().IsPlayerDead, !tap.revived);
    EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), tap.revived ? 20 : 50);
  }
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
}

TEST_F(ReviveScreenTest, ADoubleTapOnTheReviveChargesItOnce) {
  FallWith(90, 2);
  player.Wait(kOpeningSeconds);
  const Vector2 button = ReviveButton();
  for (int tap = 0; tap < 2; ++tap) TapFor(button);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(Progress().IsPlayerDead);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 60);
}

// Each offer counts its first second aloud, the run's second one too after a first taken before its number changed.
TEST_F(ReviveScreenTest, EveryOfferTicksOnItsFirstNumber) {
  Get<SaveGame>()->Consumables->SetGems(90);
  Progress().SetReviveCount(2);
  int ticks = 0;
  Audio::Started().Subscribe(kNoOwner, [&ticks](const std::string& path) {
    if (path == "event:/UI/GamePlayUI/ReviveTimeTick") ++ticks;
  });
  for (int fall = 1; fall <= 2; ++fall) {
    SCOPED_TRACE(fall);
    ticks = 0;
    const Ref<TimedAgreementDialogScreen> offer = Fall();
    ASSERT_TRUE(player.WaitUntil([&] { return offer->SecondsLeft() > 0; }, 5));
    player.Wait(0.5f);
    EXPECT_EQ(ticks, 1);

    TapFor(ReviveButton());
    player.Wait(kOpeningSeconds);
    ASSERT_FALSE(Progress().IsPlayerDead);
    player.Wait(5);
  }
}

// A phone gives the game no frames in the background; a window put away mid-countdown must not go on counting, and come
// back to a hero dead without the chance he was offered.
TEST_F(ReviveScreenTest, TheCountdownStandsStillWhileTheGameIsInTheBackground) {
  Progress().SetReviveCount(1);
  const Ref<TimedAgreementDialogScreen> offer = Fall();
  player.Wait(1);
  const float left = offer->SecondsLeft();
  ASSERT_GT(left, 1);

  App().SetPaused(true);
  player.Wait(60);
  EXPECT_TRUE(IsOpen(ScreensNames::ReviveScreen));
  EXPECT_EQ(offer->SecondsLeft(), left);
  App().SetPaused(false);
  player.Wait(left - 1);
  EXPECT_TRUE(IsOpen(ScreensNames::ReviveScreen));
  EXPECT_LT(offer->SecondsLeft(), left);
  player.WaitScreen(ScreensNames::RewardDialogScreen, 10);
}

// A dialog or the loading screen that comes over the offer hides it: it must not count down there, unseen and out of
// reach, and leave the hero dead once the screen has gone.
TEST_F(ReviveScreenTest, TheCountdownStandsStillUnderAScreenThatCoversIt) {
  const Ref<ScreenManager> screens = Get<ScreenManager>();
  const struct {
    const char* screen;
    Shared<IScreenData> data;
  } covers[] = {
      {ScreensNames::AgreementDialog, New<AgreementDialogData>("?", "!", Action<>())},
      {ScreensNames::SecondLoadingScreen, nullptr},
  };
  for (const auto& cover : covers) {
    SCOPED_TRACE(cover.screen);
    const Ref<TimedAgreementDialogScreen> offer = FallWith(50);
    player.Wait(1);
    screens->ShowScreen(cover.screen, cover.data);
    player.Wait(0.5f);
    const float left = offer->SecondsLeft();
    ASSERT_GT(left, 1);
    player.Wait(20);
    EXPECT_TRUE(IsOpen(ScreensNames::ReviveScreen));
    EXPECT_EQ(offer->SecondsLeft(), left);

    screens->CloseScreen(cover.screen);
    player.Wait(kOpeningSeconds);
    EXPECT_LT(offer->SecondsLeft(), left);
    TapAndWait("positiveButton");
    EXPECT_FALSE(Progress().IsPlayerDead);
  }
}

// The last chance comes a moment after the hero falls. A window that loses the focus, or is put away, in that moment
// opens the pause, and the offer must not come under it, to count down unseen while the player, back, looks at the
// pause, and leave the hero dead for good.
TEST_F(ReviveScreenTest, AWindowPutAwayAsTheHeroFallsFindsHisLastChanceOnTop) {
  for (const bool minimised : {false, true}) {
    SCOPED_TRACE(minimised ? "minimised" : "out of focus for a moment");
    Get<SaveGame>()->Consumables->SetGems(50);
    Progress().SetReviveCount(1);
    Get<DeathFactory>()->KillEntity(Hero()->Id);
    player.Wait(0.5f);
    App().SetFocused(false);
    if (minimised) App().SetPaused(true);
    player.Wait(minimised ? 5.0f : 0.5f);
    if (minimised) App().SetPaused(false);
    App().SetFocused(true);
    player.WaitScreen(ScreensNames::ReviveScreen);
    player.Wait(1);
    EXPECT_FALSE(IsOpen(ScreensNames::Pause));
    ASSERT_TRUE(player.CanTap("positiveButton"));
    TapAndWait("positiveButton");
    EXPECT_FALSE(Progress().IsPlayerDead);
  }
}

// The price on the revive's button is red while the player cannot pay it, as a price on every other button is, and
// white once he can, to the gem.
TEST_F(ReviveScreenTest, ThePriceShowsRedWhileThePlayerCannotPayIt) {
  const struct {
    int gems;
    Color colour;
  } cases[] = {{30, GameConstants::EnoughResourcesOnButtonColor}, {20, GameConstants::NotEnoughResourcesOnButtonColor}};
  for (const auto& held : cases) {
    SCOPED_TRACE(held.gems);
    const Ref<TimedAgreementDialogScreen> offer = FallWith(held.gems);
    const Ref<Text> label = offer->PositiveButton()->GetComponentInChildren<Text>();
    EXPECT_EQ(label->GetText(), fmt::format("<color=#{}>30</color> {}", held.colour.ToHexRgba(),
                                            CurrencyGlyphs::GetByName(CurrencyGlyph::Gems)));
    EXPECT_EQ(label->PlainText(), "30 ") << "the colour's tag shows";
    // Revived, when he can pay, for the next case's death.
    player.Wait(kOpeningSeconds);
    TapAndWait("positiveButton");
  }
}

// Escape, pressed to pause as the hero falls, must not throw his last chance away, which ends the run for good: the
// offer stands, and nothing beneath it takes the key. Its close button refuses it, spending nothing.
TEST_F(ReviveScreenTest, EscapeLeavesTheLastChanceStanding) {
  FallWith(50);
  player.Wait(kOpeningSeconds);
  KeyAndWait("escape");
  EXPECT_TRUE(IsOpen(ScreensNames::ReviveScreen)) << "Escape refused the offer";
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  TapAndWait("negativeButton");
  EXPECT_FALSE(IsOpen(ScreensNames::ReviveScreen));
  EXPECT_TRUE(Progress().IsPlayerDead);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 50);
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
}

// The line that names an ability just gained lies over the HUD's top row in a nearly square window, where the last
// chance's window stands high above a hero who fell low in the room: a fall right after a pick would lay the offer's
// ribbon over its words. The line goes as the offer opens, as it does as the result opens.
TEST_F(ReviveScreenTest, TheLastChanceTakesTheNewAbilityLineAway) {
  const WindowSizeScope windowSize;
  Screen::SetSize({1000, 1000});
  player.Wait(1);
  const Ref<CanvasGroup> line = Hud()->GetTransform()->Find("newAbility")->GetComponent<CanvasGroup>();
  view->OnNewEffectSelect("FrontShot");
  ASSERT_TRUE(player.WaitUntil([&] { return line->alpha == 1; }, 2));
  Progress().SetReviveCount(1);
  Fall();
  EXPECT_EQ(line->alpha, 0);
  EXPECT_FALSE(Hud()->NewAbilityLineScreenRect());
  player.Wait(kOpeningSeconds);
  player.Tap("negativeButton");
  player.WaitScreen(ScreensNames::RewardDialogScreen, 5);
}

}  // namespace
}  // namespace torvane
