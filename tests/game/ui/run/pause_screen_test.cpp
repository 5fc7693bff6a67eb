#include "engine/async/time.h"
#include "engine/base/files.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/serial/json.h"
#include "engine/text/palette.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/shown_elements.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/effects_book.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/run/death/death_factory.h"
#include "game/run/player_progress_manager.h"
#include "game/save/save_game.h"
#include "game/save/storage/storage_file.h"
#include "game/ui/inventory/looted_items_grid.h"
#include "game/ui/run/abilities/ability_views.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/run/pause/change_control_side_data.h"
#include "game/ui/settings/settings_config.h"
#include "support/game/run_screens_test.h"

namespace torvane {
namespace {

class PauseScreenTest : public RunScreensTest {};

// Each icon wears the colour of its ability's kind, as its card did.
TEST_F(PauseScreenTest, ThePauseListLeavesOutHiddenAbilitiesAndThoseSpentBeforeItOpened) {
  view->ClearAllAbilities();
  view->OnAbilityAdded({"AttackBoost", "$Hidden", "Ricochet", "HealthBoost"});
  view->OnAbilityRemoved("Ricochet");
  TapAndWait("pauseButton");

  const auto grid = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Pause)->GetComponentInChildren<SimpleGrid>();
  const Ref<Transform> icons = grid->GetTransform();
  ASSERT_EQ(icons->ChildCount(), 2);
  EXPECT_EQ(icons->GetChild(0)->GetComponent<Image>()->color, PaletteColor("orange"));
  EXPECT_EQ(icons->GetChild(1)->GetComponent<Image>()->color, PaletteColor("green"));
  EXPECT_FALSE(IsOpen(ScreensNames::Joystick));

  TapAndWait("resumeButton");
  EXPECT_TRUE(IsOpen(ScreensNames::Joystick));
}

// A long run's abilities and loot scroll inside the pause, whose title and buttons stay on the screen.
TEST_F(PauseScreenTest, ALongRunsPauseKeepsItsButtonsOnTheScreen) {
  for (int lap = 0; lap < 6; ++lap) view->OnAbilityAdded({"AttackBoost", "Ricochet", "HealthBoost", "SideShots"});
  for (int found = 0; found < 30; ++found)
    Progress().LootedInventoryItems.push_back(New<SerializableItem>("heron_crossbow", 1, "WeaponFast"));
  TapAndWait("pauseButton");

  const Ref<ScreenBase> pause = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Pause);
  const Rect screen(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  for (const char* part : {"window", "header", "homeButton", "resumeButton"}) {
    const Rect shown = RectTransform::Of(*pause->GetTransform()->FindDescendant(part))->ScreenRect();
    EXPECT_EQ(Rect::Intersection(screen, shown), shown) << part << " from " << shown.y << " to " << shown.YMax();
  }
  // The last things found lie below the list's edge until the player scrolls up to them.
  const Rect list = RectTransform::Of(*pause->GetTransform()->FindDescendant("loot"))->ScreenRect();
  const Ref<Transform> loot = pause->GetTransform()->FindDescendant("inventoryItemGrid");
  const auto last = [&] { return RectTransform::Of(*loot->GetChild(loot->ChildCount() - 1))->ScreenRect(); };
  EXPECT_LT(last().YMax(), list.YMin());
  const float toCanvas = 1920.0f / static_cast<float>(Screen::Height());
  const Vector2 middle{list.Center().x * toCanvas, (static_cast<float>(Screen::Height()) - list.Center().y) * toCanvas};
  for (int swipe = 0; swipe < 3; ++swipe) player.Drag(middle, middle + Vector2{0, -400}, 0.3f);
  player.Wait(1);
  EXPECT_GE(last().YMin(), list.YMin() - 1);
  TapAndWait("resumeButton");
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
}

// An item's type badge reaches out over its cell's corner: the loot's list, which masks what scrolls past its edges,
// must leave the badges of its first row and its outer columns whole, as the run's result shows them.
TEST_F(PauseScreenTest, TheLootsBadgesShowWholeInsideItsList) {
  for (int found = 0; found < 7; ++found)
    Progress().LootedInventoryItems.push_back(New<SerializableItem>("heron_crossbow", 1, "WeaponFast"));
  TapAndWait("pauseButton");

  const Ref<Transform> pause = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Pause)->GetTransform();
  const Rect list = RectTransform::Of(*pause->FindDescendant("loot"))->ScreenRect();
  const Ref<Transform> grid = pause->FindDescendant("inventoryItemGrid");
  ASSERT_EQ(grid->ChildCount(), 7);
  for (int cell = 0; cell < grid->ChildCount(); ++cell) {
    const Rect badge = RectTransform::Of(*grid->GetChild(cell)->FindDescendant("itemTypePanel"))->ScreenRect();
    if (badge.YMin() >= list.YMax() || badge.YMax() <= list.YMin()) continue;  // a row scrolled out of sight
    EXPECT_EQ(Rect::Intersection(list, badge), badge) << "cell " << cell;
  }
}

// A phone put down mid-fight finds the run paused when it comes back; one put down while the game waits for the player
// anyway, over a card to choose or the last chance after a death, finds that screen as it was.
TEST_F(PauseScreenTest, LosingTheFocusPausesAFightButNoScreenThatWaitsForThePlayer) {
  App().SetFocused(false);
  player.Wait(kOpeningSeconds);
  EXPECT_TRUE(IsOpen(ScreensNames::Pause));
  EXPECT_FALSE(IsOpen(ScreensNames::Joystick));
  EXPECT_EQ(Time::TimeScale(), 0);
  App().SetFocused(true);
  TapAndWait("resumeButton");
  ASSERT_FALSE(IsOpen(ScreensNames::Pause));
  EXPECT_TRUE(IsOpen(ScreensNames::Joystick));

  // A room that is won is written down as the phone goes, so that the game killed in the pocket keeps it.
  Get<SaveGame>()->SetLastLevelComplited(true);
  PlayerProgressManager::RemoveLastSession();
  App().SetFocused(false);
  EXPECT_TRUE(std::filesystem::exists(PlayerProgressManager::FilePath()));
  App().SetFocused(true);
  player.Wait(kOpeningSeconds);
  TapAndWait("resumeButton");
  Get<SaveGame>()->SetLastLevelComplited(false);

  const Task<> choice = Offer();
  player.Wait(kOpeningSeconds);
  App().SetPaused(true);
  App().SetPaused(false);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  player.Tap("card1");
  Await(choice);

  Get<DeathFactory>()->KillEntity(Hero()->Id);
  player.WaitScreen(ScreensNames::ReviveScreen);
  App().SetFocused(false);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  EXPECT_TRUE(IsOpen(ScreensNames::ReviveScreen));
  App().SetFocused(true);
}

// A phone in the background gives the game no frames, where a window put away goes on: the pause waits out the cover
// and the room's loading, and opens once they have gone, so that the next room is not fought with nobody there.
TEST_F(PauseScreenTest, AWindowPutAwayAsTheNextRoomLoadsFindsThatRoomPaused) {
  // Until the next room's cover is up, the level that the room's last kill gave chosen on the way.
  const auto walkOn = [&] {
    for (const Ref<Entity>& monster : Enemies()) Get<DeathFactory>()->KillEntity(monster->Id);
    WaitForStage(GameStage::AfterBattle);
    player.Wait(kOpeningSeconds);
    if (IsOpen(ScreensNames::AbilityChoose)) TapWhenReady("card1");
    player.Wait(kOpeningSeconds);
    const Ref<EntityManager> room = Entities();
    Place(Hero(), BeforeTheGate());
    Input::PostKey(KeyCode::W, KeyPhase::Down);
    const bool covered = StepUntil([&] { return !room && IsOpen(ScreensNames::SecondLoadingScreen); }, 10);
    Input::PostKey(KeyCode::W, KeyPhase::Up);
    return covered;
  };
  const auto loaded = [&] { return StepUntil([&] { return Entities() && Stage() == GameStage::Battle; }, 20); };

  for (const bool minimised : {true, false}) {
    SCOPED_TRACE(minimised ? "minimised" : "out of focus");
    ASSERT_TRUE(walkOn());
    App().SetFocused(false);
    if (minimised) App().SetPaused(true);
    ASSERT_TRUE(loaded());
    player.Wait(kOpeningSeconds);
    EXPECT_TRUE(IsOpen(ScreensNames::Pause));
    EXPECT_EQ(Time::TimeScale(), 0);
    const Json stored = Json::Parse(DecryptStorageText(ReadFile(PlayerProgressManager::FilePath())));
    // A game closed now comes back to the room that it paused.
    EXPECT_EQ(stored["_levelModel"]["_currentLevelIndex"].AsInt(),
              Get<LocalDataBase>()->LevelModel()->GetCurrentLevelIndex());

    if (minimised) App().SetPaused(false);
    App().SetFocused(true);
    TapAndWait("resumeButton");
    EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  }
  // Back before the room has loaded, the player finds it as it comes.
  ASSERT_TRUE(walkOn());
  App().SetFocused(false);
  App().SetFocused(true);
  ASSERT_TRUE(loaded());
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
}

// The way home is shut in the tutorial and the prologues: a tap on it says why, rather than do nothing, and asks
// nothing, in a bubble under the button that leaves the sound switch's words in view; in a chapter the cover is gone
// and the button asks.
TEST_F(PauseScreenTest, LeavingIsShutInThePrologueAndSaysWhy) {
  const GameModeState chapterMode = Get<LocalDataBase>()->GameModeStates;
  Get<LocalDataBase>()->GameModeStates = GameModeState::Prologue;
  TapAndWait("pauseButton");
  TapAndWait("homeLock");
  EXPECT_TRUE(IsOpen(ScreensNames::Tooltip));
  EXPECT_FALSE(IsOpen(ScreensNames::AgreementSecondDialog));
  EXPECT_TRUE(player.CanTap("Sound and music"));
  // The second prologue's title bears no number, and a player who has just come through the first takes it for
  // chapter 1: the bubble names the chapter that it means, as the map titles it ("1. Whispering Wood").
  EXPECT_NE(player.Ui().Dump().find("chapter 1 (Whispering Wood)"), std::string::npos) << player.Ui().Dump();

  for (int closing = 0; closing < 2; ++closing) {  // the tooltip, then the pause
    KeyAndWait("escape");
  }
  ASSERT_FALSE(IsOpen(ScreensNames::Pause));
  Get<LocalDataBase>()->GameModeStates = chapterMode;
  TapAndWait("pauseButton");
  EXPECT_FALSE(player.CanTap("homeLock"));
  TapAndWait("homeButton");
  EXPECT_TRUE(IsOpen(ScreensNames::AgreementSecondDialog));
}

// The switch is written as the pause closes, as the settings screen's are: a game killed later in the run comes back
// quiet.
TEST_F(PauseScreenTest, TheSoundSwitchOutlivesAKillAfterThePause) {
  TapAndWait("pauseButton");
  player.Tap("soundMusicButton");
  ASSERT_FALSE(Get<SettingsConfig>()->Sound());
  KeyAndWait("escape");
  ASSERT_FALSE(IsOpen(ScreensNames::Pause));

  RestartAsKilled(FilesOnDisk());
  const Shared<SettingsConfig> settings = SettingsConfig::LoadCopy();
  EXPECT_FALSE(settings->Sound());
  EXPECT_FALSE(settings->Music());
}

TEST_F(PauseScreenTest, EscapePausesAndAnOfferThatComesMeanwhileWaitsUnderThePause) {
  KeyAndWait("escape");
  ASSERT_TRUE(IsOpen(ScreensNames::Pause));
  const auto data = New<BlessingScreenData>();
  data->SecondEffect = Get<EffectsBook>()->PlayerPassiveEffects.front();
  Get<ScreenManager>()->ShowScreen(ScreensNames::BlessingScreen, data);
  player.Wait(kOpeningSeconds);
  EXPECT_FALSE(player.CanTap("card2"));

  KeyAndWait("escape");
  EXPECT_FALSE(IsOpen(ScreensNames::Pause));
  EXPECT_TRUE(player.CanTap("card2"));
}

// The loot's tooltip stands over the resume button, whose shortcut Escape is.
TEST_F(PauseScreenTest, EscapeClosesALootTooltipOverThePauseAndThenThePause) {
  Progress().Consumables->TrySetOreValueByIndexType(0, 1);
  KeyAndWait("escape");
  const auto grid =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Pause)->GetComponentInChildren<LootedItemsGrid>();
  ASSERT_EQ(grid->GetTransform()->ChildCount(), 1);
  const Vector2 cell = grid->GetTransform()->GetChild(0).As<RectTransform>()->ScreenRect().Center();
  const auto showTooltip = [&] {
    Input::PostTouch(0, TouchPhase::Began, cell);
    player.Wait(0.1f);
    Input::PostTouch(0, TouchPhase::Ended, cell);
    player.Wait(kOpeningSeconds);
    ASSERT_TRUE(IsOpen(ScreensNames::Tooltip));
  };

  // The first press closes the tooltip alone, as a phone's back would, though others of the pause's shortcuts lie
  // uncovered beside it; the second resumes the game, even while the tooltip still fades out.
  for (const float gap : {kOpeningSeconds, 0.05f}) {
    SCOPED_TRACE(gap);
    if (!IsOpen(ScreensNames::Pause)) {
      KeyAndWait("escape");
    }
    showTooltip();
    player.Key("escape");
    player.Wait(gap);
    EXPECT_TRUE(IsOpen(ScreensNames::Pause));
    if (gap == kOpeningSeconds) EXPECT_FALSE(IsOpen(ScreensNames::Tooltip));
    KeyAndWait("escape");
    EXPECT_FALSE(IsOpen(ScreensNames::Pause));
    EXPECT_FALSE(IsOpen(ScreensNames::Tooltip));
  }
}

TEST_F(PauseScreenTest, TheSpellButtonsGoToTheChosenSide) {
  const auto choose = [&](const char* side) {
    Get<ScreenManager>()->ShowScreen(ScreensNames::ChangeSideControlScreen,
                                     New<ChangeControlSideData>(ScreensNames::ChangeSideControlScreen));
    TapWhenReady(side);
    // The chosen layout stands out in blue, and the rest go back to slate.
    player.Wait(kOpeningSeconds);
    const auto selector = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ChangeSideControlScreen);
    for (const std::string_view each : {"left", "middle", "right", "automatic"}) {
      const Color tint = selector->GetTransform()->FindDescendant(each)->GetSceneObject()->GetComponent<Image>()->color;
      EXPECT_EQ(tint, PaletteColor(each == side ? "blue" : "slate")) << side << " chosen, " << each;
    }
    TapAndWait("continueButton");
    const auto hud = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::GameHud());
    const Rect buttons = hud->GetTransform()->Find("spellButtons").As<RectTransform>()->ScreenRect();
    const auto joystick = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Joystick);
    const Rect stick = joystick->GetTransform()->Find("panel").As<RectTransform>()->ScreenRect();
    if (std::string_view(side) != "automatic")
      EXPECT_FALSE(buttons.Overlaps(stick)) << side << ": the stick rests clear of the buttons";
    return buttons.Center().x / Screen::Width();
  };
  EXPECT_GT(choose("right"), 0.6f);
  EXPECT_LT(choose("left"), 0.4f);
  EXPECT_NEAR(choose("middle"), 0.5f, 0.01f);
  EXPECT_GT(choose("automatic"), 0.6f) << "the cooldowns of guns that cast by themselves sit in the corner";
}

TEST_F(PauseScreenTest, ContinuingWithTheSideThatWasMarkedKeepsTheSettingsAndTheButtons) {
  const Ref<SettingsConfig> settings = Get<SettingsConfig>();
  // Where the loaded HUD of the current kind has its spell buttons, if one is loaded.
  const auto spellButtonsAt = []() -> std::optional<Vector2> {
    const auto hud = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::GameHud());
    if (!hud) return std::nullopt;
    return hud->GetTransform()->Find("spellButtons").As<RectTransform>()->ScreenRect().Center();
  };
  // A first launch's own layout, and a side that the player never chose.
  for (const char* stored : {R"({"_selectedControlSide": 3, "_autoActivationType": 2})",
                             R"({"_selectedControlSide": -1, "_autoActivationType": 4})"}) {
    SCOPED_TRACE(stored);
    FromJsonOverwrite(stored, *settings);
    Get<AbilitiesActivationConfig>()->DetermineAutoactivation();
    const std::string savedBefore = ToJson(*settings);
    const std::string hudBefore = ScreensNames::GameHud();
    const std::optional<Vector2> buttonsBefore = spellButtonsAt();

    Get<ScreenManager>()->ShowScreen(ScreensNames::ChangeSideControlScreen,
                                     New<ChangeControlSideData>(ScreensNames::ChangeSideControlScreen));
    TapWhenReady("continueButton");
    player.Wait(kOpeningSeconds);
    EXPECT_FALSE(IsOpen(ScreensNames::ChangeSideControlScreen));
    EXPECT_EQ(ToJson(*settings), savedBefore);
    EXPECT_EQ(ScreensNames::GameHud(), hudBefore);
    EXPECT_EQ(spellButtonsAt(), buttonsBefore);
  }
}

/// How opaque the most opaque of what a screen draws is.
float Drawn(const Ref<ScreenBase>& screen) {
  float alpha = 0;
  for (const ShownElement& element : CollectShownElements()) {
    if (element.rect->GetTransform()->IsChildOf(screen->GetTransform())) alpha = std::max(alpha, element.alpha);
  }
  return alpha;
}

// The HUD goes in the frame that the pause opens: opened by Escape, which the shortcuts read after the frame's tweens
// have moved, the pause must not be drawn at the start of its fade with a bare room between the two. The hero's bar
// goes with the HUD: left under the dim, it would read through the window as that fades in.
TEST_F(PauseScreenTest, PausingByKeyOrTouchDrawsNoFrameWithoutTheHudAndThePause) {
  const Ref<ScreenBase> pause = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Pause);
  const Ref<ScreenBase> bars = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::HPBars);
  const Ref<Image> dim = pause->GetDim();
  const Ref<CanvasGroup> content = pause->GetTransform()->FindDescendant("screenContent")->GetComponent<CanvasGroup>();
  ASSERT_TRUE(dim && content);
  const std::function<void()> pressKey = [this] {
    Input::PostKey(KeyCode::Escape, KeyPhase::Down);
    Step();
    Input::PostKey(KeyCode::Escape, KeyPhase::Up);
  };
  const std::function<void()> pressButton = [this] {
    const Ref<ScreenBase> hud = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::GameHud());
    const Vector2 at = RectTransform::Of(*hud->GetTransform()->FindDescendant("pauseButton"))->ScreenRect().Center();
    Input::PostTouch(0, TouchPhase::Began, at);
    Step();
    Input::PostTouch(0, TouchPhase::Ended, at);
  };
  for (const auto& [way, press] : {std::pair{"Escape", pressKey}, {"the button", pressButton}}) {
    ASSERT_TRUE(IsOpen(ScreensNames::GameHud().c_str())) << way;
    ASSERT_GT(Drawn(bars), 0.9f) << way << ": the hero's bar shows";
    press();
    ASSERT_TRUE(StepUntil([] { return !IsOpen(ScreensNames::GameHud().c_str()); }, 1)) << way;
    EXPECT_TRUE(IsOpen(ScreensNames::Pause)) << way;
    EXPECT_GT(dim->color.a, 0.1f) << way;
    EXPECT_GT(content->alpha, 0.1f) << way;
    EXPECT_EQ(Drawn(bars), 0) << way;
    player.Wait(kOpeningSeconds);
    TapAndWait("resumeButton");
    EXPECT_GT(Drawn(bars), 0.9f) << way << ": the bars come back with the HUD";
  }
}

}  // namespace
}  // namespace torvane
