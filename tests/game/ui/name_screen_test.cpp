#include "drive/game_access.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/guild/profile/display_name_rules.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/profile/choose_display_name_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/double_tap.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/settings/settings_config.h"
#include "support/game/game_test.h"
#include "support/game/services_test.h"
#include "support/game/settings_screens_test.h"

namespace torvane {
namespace {

/// The name dialog, opened from the settings or at start-up.
class NameScreenTest : public SettingsScreensTest {};

// At start-up the dialog's Save lies over the map's marker of the chapter: a quick double tap saves the name and leaves
// the player on the menu, rather than have its second tap open the chapter screen.
TEST_F(NameScreenTest, ADoubleTapOfTheNamesSaveStaysOnTheMenu) {
  BootToRootScene("local");
  SkipTutorial();
  BootToUiScene("local");
  player.WaitScreen(ScreensNames::ChooseDisplayName);
  player.Wait(1);
  DoubleTap("applyButton");
  player.Wait(1);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::MapSelectChapterScreen));
}

// The dialog pops in over the map just after the new chapter's scene, its Save over the chapter's marker: a tap meant
// for the marker, landing on Save as the dialog comes, must not keep the offered name before the player has seen it.
TEST_F(NameScreenTest, ATapAsTheNameDialogPopsInKeepsItOpen) {
  BootToRootScene("local");
  SkipTutorial();
  BootToUiScene("local");
  player.WaitScreen(ScreensNames::ChooseDisplayName);
  player.Wait(3);
  // Shown again as the menu's chain shows it once the chapter's scene is over, with the menu standing under it.
  const auto screens = Get<ScreenManager>();
  screens->CloseScreen(ScreensNames::ChooseDisplayName);
  player.Wait(1);
  screens->ShowScreen(ScreensNames::ChooseDisplayName, New<ChooseDisplayNameScreenData>(Action<>(), false));
  ASSERT_TRUE(player.WaitUntil([this] { return player.CanTap("applyButton"); }));
  player.Tap("applyButton");
  player.Wait(1);
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_EQ(Get<IUserProfileInfo>()->GetUserMetadata().DisplayNameChangeCount, 0);
  // Once it stands, Save keeps the name.
  player.Tap("applyButton");
  player.Wait(1);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_EQ(Get<IUserProfileInfo>()->GetUserMetadata().DisplayNameChangeCount, 1);
}

// A save past the prologue that the driver loads is a hero who has a name: the menu opens on it as on a returning
// player's, with no name dialog over it at each launch. The count of changes stays that of the first, free one.
TEST_F(NameScreenTest, ALoadedLateSaveOpensOnTheMenuWithoutTheNameDialog) {
  BootToRootScene("local");
  SkipTutorial();
  BootToUiScene("local");
  player.WaitScreen(ScreensNames::ChooseDisplayName);
  for (const char* save : {"config/save/late_12", "config/save/hard_done", "config/save/chapter_05"}) {
    ASSERT_TRUE(drive::LoadSave(save));
    Restart();
    BootToUiScene("local");
    player.WaitScreen(ScreensNames::Menu);
    player.Wait(3);
    EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName)) << save;
    EXPECT_EQ(Get<IUserProfileInfo>()->GetUserMetadata().DisplayNameChangeCount, 1) << save;
  }
}

// The name dialog's close button stands where the settings' own does: a quick double tap on it would close both.
TEST_F(NameScreenTest, ADoubleTapOnTheNameDialogsCloseLeavesTheSettingsOpen) {
  OpenSettings("local");
  Tap("changeNameButton");
  DoubleTap("closeButton");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::SettingsScreen));
  // It comes back taking presses, and a name.
  Tap("changeNameButton");
  TypeName("Rowan");
  Tap("applyButton");
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Rowan");
}

// A tap beside the window closes it, and the settings' Change button lies just under it: the second tap of a quick
// double tap on that button, landing beside the window as it pops in, would close the dialog as it comes.
TEST_F(NameScreenTest, AQuickDoubleTapOnChangeLeavesTheNameDialogOpen) {
  OpenSettings("local");
  DoubleTap("changeNameButton", kDoubleTapSeconds * 0.1f);
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  // Later, a tap beside it closes it.
  player.TapAt({540, 1800});
  player.Wait(1);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::SettingsScreen));
}

TEST_F(NameScreenTest, WithoutAServerTheNameChangeEndsInAClosableError) {
  OpenSettings();
  Tap("changeNameButton");
  // It hangs from the settings' height, covering their ribbon and close button rather than leaving them above its own.
  const auto windowTop = [](const char* screen) {
    const auto window = Get<ScreenManager>()->GetLoadedScreen(screen)->GetTransform()->FindDescendant("window");
    return window.As<RectTransform>()->ScreenRect().Max().y;
  };
  EXPECT_NEAR(windowTop(ScreensNames::ConnectionErrorScreen), windowTop(ScreensNames::SettingsScreen), 1);
  // Played without a server, the player has no connection of his own to check.
  EXPECT_TRUE(player.CanTap("You are playing offline, and this needs the server."));
  EXPECT_FALSE(player.CanTap(Helpers::TryGetTranslation("client_server/connection_error_text")));
  Tap("reconnectButton");
  player.Wait(30);
  EXPECT_TRUE(player.CanTap("reconnectButton"));
  // Its close button lies over the settings' own, and a quick double tap on it would close them too.
  DoubleTap("closeButton");
  EXPECT_TRUE(Get<ScreenManager>()->IsTopScreen(ScreensNames::SettingsScreen));

  // Escape leaves it as it leaves any dialog with a close button, and then closes the settings.
  Tap("changeNameButton");
  ASSERT_TRUE(player.CanTap("reconnectButton"));
  player.Key("escape");
  player.Wait(0.6f);
  EXPECT_TRUE(Get<ScreenManager>()->IsTopScreen(ScreensNames::SettingsScreen));
}

TEST_F(NameScreenTest, TheFirstNameChangeIsFreeAndTheNextCostsGems) {
  OpenSettings("local");
  for (const auto& [name, gemsLeft] : {std::pair("Brave", 150), {"Braver", 50}}) {
    Tap("changeNameButton");
    EXPECT_EQ(TypeName("ass"), "***");
    EXPECT_EQ(TypeName(std::string("é!") + name), name);
    Tap("applyButton");
    EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), name);
    EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), gemsLeft);
    EXPECT_TRUE(player.CanTap(name)) << "the settings do not show the new name beside its button";
  }
  // The server has the new name at once, so the gems paid for it are written at once too: a game killed then would
  // come back with them, and the name kept.
  EXPECT_EQ(StoredSave()->Consumables->Gems(), 50);
  Tap("changeNameButton");
  TypeName("Bravest");
  Tap("applyButton");
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Braver");
}

// With too few gems for a change and no lot of them in the shop, the dialog's save does nothing: the bot closes it
// rather than tap that save for ever.
TEST_F(NameScreenTest, TheBotClosesANameChangeThatThePlayerCannotPayFor) {
  OpenSettings("local");
  for (const char* name : {"Brave", "Braver"}) {
    Tap("changeNameButton");
    TypeName(name);
    Tap("applyButton");
  }
  ASSERT_EQ(Get<SaveGame>()->Consumables->Gems(), 50);
  Tap("changeNameButton");
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  player.Autoplay(3);
  player.Wait(0.6f);  // the dialog stays a moment after its close is pressed
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Braver");
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 50);
}

// The dialog says what is wrong with a name as it is typed, and lets only a good one be saved. The name that a change
// opens on is only not new yet: that line is a hint, not in the red of a name that cannot be saved.
TEST_F(NameScreenTest, ATypedNameSaysWhatIsWrongWithIt) {
  OpenSettings("local");
  Tap("changeNameButton");
  const Ref<Transform> dialog =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ChooseDisplayName)->GetSceneObject()->GetTransform();
  const Ref<Text> error = dialog->FindDescendant("errorText")->GetComponent<Text>();
  const Ref<Button> apply = dialog->FindDescendant("applyButton")->GetComponent<Button>();
  EXPECT_EQ(error->GetText(), Helpers::TryGetTranslation("client_server/incorrect_name_same"));
  const Color hint = error->color;
  const struct {
    std::string name;
    std::string term;
    bool red;
  } cases[] = {
      {"Rob", "", false},
      {"Ro", "client_server/incorrect_name_short", true},
      {Get<IUserProfileInfo>()->DisplayName(), "client_server/incorrect_name_same", false},
  };
  for (const auto& [name, term, red] : cases) {
    TypeName(name);
    EXPECT_EQ(error->GetText(), term.empty() ? "" : Helpers::TryGetTranslation(term)) << name;
    EXPECT_EQ(apply->IsInteractable(), term.empty()) << name;
    if (!term.empty()) EXPECT_EQ(error->color.r > error->color.b, red) << name;
  }
  EXPECT_EQ(error->color, hint);
}

// The field takes as many characters as a name may have, and no more, so it never holds a name that it calls too long.
TEST_F(NameScreenTest, TheNameFieldStopsAtTheLongestName) {
  OpenSettings("local");
  Tap("changeNameButton");
  const Ref<Transform> dialog =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ChooseDisplayName)->GetSceneObject()->GetTransform();
  const int longest = Get<BwfNameValidatorSettings>()->MaxCharCount;
  const std::string typed = TypeName("Rowan Of The Red Hill and Dale");
  EXPECT_EQ(typed, std::string("Rowan Of The Red Hill and Dale").substr(0, longest));
  EXPECT_EQ(dialog->FindDescendant("errorText")->GetComponent<Text>()->GetText(), "");
  EXPECT_TRUE(dialog->FindDescendant("applyButton")->GetComponent<Button>()->IsInteractable());
}

TEST_F(NameScreenTest, ANameOfTwoWordsCanBeTypedKeyByKey) {
  OpenSettings("local");
  Tap("changeNameButton");
  const std::string typed = TypeName(" ");
  EXPECT_EQ(typed, "");
  for (const char letter : std::string_view("Old Rook ")) player.Type(std::string(1, letter));
  Tap("applyButton");
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Old Rook");
}

// Enter saves the name, as a tap on Save does, whether it ends the typing or comes after it; a name that may not be
// saved stays in the dialog.
TEST_F(NameScreenTest, EnterSavesTheTypedName) {
  OpenSettings("local");
  Tap("changeNameButton");
  TypeName("Ro");
  player.Key("return");
  player.Wait(0.6f);
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::ChooseDisplayName)) << "a name too short was taken";
  TypeName("Rowan");
  player.Key("return");
  player.Wait(0.6f);
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Rowan");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));

  Tap("changeNameButton");
  TypeName("Rowena");
  Tap("messageText");  // the typing ends here, so that the key finds the field idle
  player.Key("return");
  player.Wait(0.6f);
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Rowena");
}

TEST_F(NameScreenTest, CleaningTheNameLeavesTheCaretBetweenTheSameCharacters) {
  OpenSettings("local");
  Tap("changeNameButton");
  struct Case {
    const char* typed;
    const char* atTheFront;
    const char* shown;
  };
  // A space at the front is dropped, and a rude word is masked, letter for letter.
  for (const Case& edit : {Case{"Rook", " B", "BRook"}, Case{"ss", "aQ", "*Q**"}}) {
    SCOPED_TRACE(edit.typed);
    TypeName(edit.typed);
    player.Key("home");
    for (const char letter : std::string_view(edit.atTheFront)) player.Type(std::string(1, letter));
    const auto field =
        Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ChooseDisplayName)->GetComponentInChildren<InputField>();
    EXPECT_EQ(field->GetText(), edit.shown);
  }
}

TEST_F(NameScreenTest, TheFirstTapOnTheNameSelectsItSoThatTypingReplacesIt) {
  OpenSettings("local");
  Tap("changeNameButton");
  const auto field =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ChooseDisplayName)->GetComponentInChildren<InputField>();
  ASSERT_FALSE(field->GetText().empty());
  Tap("nameInputField");
  player.Type("Wren");
  EXPECT_EQ(field->GetText(), "Wren");
  Tap("nameInputField");
  player.Type("s");
  EXPECT_EQ(field->GetText(), "Wrens") << "a tap in a field that is being edited only places the caret";
}

}  // namespace
}  // namespace torvane
