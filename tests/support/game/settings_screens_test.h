/*
 * Boots the game as far as its menu with the settings screen open, then drives the screens by taps
 * and typing; a test calls `OpenSettings` before the other two.
 */
#pragma once

#include "engine/ui/controls/input_field.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "support/game/game_test.h"

namespace torvane {

/// The settings screen over the menu, from which the player changes his name.
class SettingsScreensTest : public GameTest {
 protected:
  void OpenSettings(const std::string& server = "off") {
    BootToRootScene(server);
    SkipTutorial();
    // Set before the UI scene boots, so that the menu comes up with the gems already there.
    Get<SaveGame>()->Consumables->SetGems(150);
    BootToUiScene(server);
    player.Wait(2);
    Get<ScreenManager>()->CloseAllWithExcept({});
    Get<ScreenManager>()->ShowScreen(ScreensNames::SettingsScreen);
    player.Wait(1);
  }

  void Tap(std::string_view target) {
    player.Tap(target);
    player.Wait(0.6f);
  }

  std::string TypeName(const std::string& name) {
    // The name screen must be loaded by now: its field is looked up before the tap.
    const auto field =
        Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ChooseDisplayName)->GetComponentInChildren<InputField>();
    // Emptied first, so that the text returned comes from this typing alone, without the earlier
    // name.
    field->SetText("");
    Tap("nameInputField");
    player.Type(name);
    return field->GetText();
  }
};

}  // namespace torvane
