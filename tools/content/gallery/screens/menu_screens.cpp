// The menu, the chapter map and what stands between them.

#include "content/gallery/gallery.h"
#include "content/gallery/screen_samples.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/local_data_base.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/save/save_game.h"
#include "game/startup/menu/menu_requests.h"
#include "game/startup/pipeline/initialization_request.h"
#include "game/tutorial/prologue_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/map/new_chapter_unlock_screen.h"
#include "game/ui/map/session_without_keys_dialog_data.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

// With a check every 0.1 s, WaitFor gives a load about 100 checks before it gives up.
constexpr float kLongestLoadSeconds = 10;
constexpr float kLoadCheckSeconds = 0.1f;
// Waited after the menu is shown, after each press and after the hard mode toggle, so that what
// they set moving can arrive before the next step or the picture.
constexpr float kFlightSeconds = 1.5f;

/// A load that never ends fails the page, which would otherwise show the menu half made.
template <class T>
void WaitFor(const Task<T>& task) {
  // A load that is already complete costs no wait. The time is the sum of the waits asked for, not
  // read from a clock.
  for (float waited = 0; !task.IsCompleted() && waited < kLongestLoadSeconds; waited += kLoadCheckSeconds)
    Gallery::Wait(kLoadCheckSeconds);
  // The loop ends either way, so the task is asked once more: one that completes during the last
  // wait still passes.
  if (!task.IsCompleted()) throw std::runtime_error(fmt::format("a load took more than {} s", kLongestLoadSeconds));
}

/// The menu as it stands once the start-up has loaded its scenes, for a player who is through the tutorial and the
/// prologue.
void ShowMenu(ScreenManager& screens, Container& services, int lastChapter = 0) {
  // Each sample starts from the same progress, whatever the one before it did.
  const Ref<SaveGame> save = services.Resolve<SaveGame>();
  // Chapters count from 0, so the default leaves just the first one open.
  save->NormalGameProgress.LastUnlockedChapterIndex = lastChapter;
  // MapNoHardModeStart turns this on in the save, and it must not carry over into the samples that
  // follow.
  save->HardModeSaveData.IsEnabledMode = false;
  // No run has just ended, so the map has no new chapter to walk to.
  const Ref<ShowChapterUnlockedScreenRequest> lastRun =
      services.Resolve<ShowChapterUnlockedScreenRequest>(InitializationConstants::MainMenuId);
  lastRun->LastSessionMode = GameModeState::Normal;
  // The same number as in the save above: a difference between the two would read as a chapter
  // newly won.
  lastRun->LastSessionLastUnlockedChapterIndex = lastChapter;
  services.Resolve<TutorialService>()->TutorialCompleted();
  services.Resolve<PrologueService>()->CompletePrologueChapters();
  // These come after the writes to the save and the two services, so that the game state is
  // refreshed from the new progress and not the old.
  services.Resolve<LocalDataBase>()->UpdateGameState();
  services.Resolve<LocalDataBase>()->UpdateGameStateFromSaveGame();
  // The menu and its backgrounds are both loaded before the menu is shown. A load that takes too
  // long throws here, so nothing half ready gets as far as ShowScreen.
  WaitFor(screens.LoadScreen(names::Menu));
  WaitFor(services.Resolve<MenuScreenBackgroundLoader>()->StartPreloadAsync({0, 1}));
  screens.ShowScreen(names::Menu);
  Gallery::Wait(kFlightSeconds);
}

// Raises the button's click directly, with no pointer involved. The screen must already be loaded
// and have a descendant of that name with a Button on it. The wait at the end lets one press
// follow another: the screen that the first opens is there for the second.
void Press(ScreenManager& screens, const char* screen, std::string_view button) {
  screens.GetLoadedScreen(screen)->GetTransform()->FindDescendant(button)->GetComponent<Button>()->OnClick.Raise();
  Gallery::Wait(kFlightSeconds);
}

TORVANE_SCREEN_SAMPLE("MenuChapters", [](ScreenManager& screens, Container& services) { ShowMenu(screens, services); });
TORVANE_SCREEN_SAMPLE("MenuSettings", [](ScreenManager& screens, Container& services) {
  ShowMenu(screens, services);
  Press(screens, names::Menu, "settingsButton");
});
TORVANE_SCREEN_SAMPLE("MapChapter", [](ScreenManager& screens, Container& services) {
  ShowMenu(screens, services);
  Press(screens, names::Menu, "startButton");
});
TORVANE_SCREEN_SAMPLE("MapLockedChapter", [](ScreenManager& screens, Container& services) {
  ShowMenu(screens, services);
  Press(screens, names::Menu, "startButton");
  // ShowMenu left only chapter 0 open, so a single step reaches a locked one.
  Press(screens, names::MapSelectChapterScreen, "nextChapterButton");
});
// Its start, pressed, names the chapter to finish first.
TORVANE_SCREEN_SAMPLE("MapLockedChapterStart", [](ScreenManager& screens, Container& services) {
  ShowMenu(screens, services);
  Press(screens, names::Menu, "startButton");
  Press(screens, names::MapSelectChapterScreen, "nextChapterButton");
  Press(screens, names::MapSelectChapterScreen, "playNormalGame");
});
// On the hard line, the start of the first chapter that has no hard form, pressed.
TORVANE_SCREEN_SAMPLE("MapNoHardModeStart", [](ScreenManager& screens, Container& services) {
  // Everything up to the chapter pressed below is unlocked, so that the missing hard form is what
  // stops the start, not a lock.
  ShowMenu(screens, services, HardModeManager::MaxHardModeChapter);
  // This has to follow ShowMenu, which switches the mode off, and come before the map is opened.
  services.Resolve<SaveGame>()->HardModeSaveData.IsEnabledMode = true;
  Press(screens, names::Menu, "startButton");
  // One press per chapter, from chapter 0 up to the index MaxHardModeChapter; were that 3, three
  // presses would lead to chapter 3. Each press also waits 1.5 s, so the page takes longer as the
  // limit grows.
  for (int chapter = 0; chapter < HardModeManager::MaxHardModeChapter; ++chapter)
    Press(screens, names::MapSelectChapterScreen, "nextChapterButton");
  Press(screens, names::MapSelectChapterScreen, "playNormalGame");
});
TORVANE_SCREEN_SAMPLE("MenuHardMode", [](ScreenManager& screens, Container& services) {
  // One past the chapter that unlocks hard mode, so that chapter already lies behind the player.
  ShowMenu(screens, services, HardModeManager::HardModeUnlockChapter + 1);
  // Here the mode is switched on by the menu's own toggle once the menu stands, where
  // MapNoHardModeStart writes it to the save.
  screens.GetLoadedScreen(names::Menu)
      ->GetTransform()
      ->FindDescendant("activateHardModeToggle")
      ->GetComponent<Toggle>()
      ->SetIsOn(true);
  Gallery::Wait(kFlightSeconds);
});
TORVANE_SCREEN_SAMPLE("MapNewChapter", [](ScreenManager& screens, Container&) {
  // This screen and the two below are shown straight from their data, without ShowMenu, so they do
  // not depend on the progress in the save.
  screens.ShowScreen(names::NewChapterUnlockScreen,
                     New<NewChapterUnlockScreenData>(1, Action<>(), GameModeState::Normal));
});
TORVANE_SCREEN_SAMPLE("MapInventoryFull", [](ScreenManager& screens, Container&) {
  using Helpers::TryGetTranslation;
  // The first three texts come from the lootboxes group, the last is looked up without one. Both
  // actions are empty, as the page only shows the dialog.
  const auto dialog = New<SessionWithoutKeysDialogData>(
      TryGetTranslation("inventory_is_full", "lootboxes"), TryGetTranslation("warning_start_session", "lootboxes"),
      TryGetTranslation("to_inventory", "lootboxes"), TryGetTranslation("buy_inventory_slots_button"), Action<>(),
      Action<>(), true);
  screens.ShowScreen(names::StartSessionWithoutKeysDialogScreen, dialog);
});
TORVANE_SCREEN_SAMPLE("SecondLoading", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(names::SecondLoadingScreen, New<LoadingScreenData>("Loading the chapter", 0.4f));
});

}  // namespace
}  // namespace torvane
