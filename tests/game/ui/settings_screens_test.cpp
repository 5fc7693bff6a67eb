#include "engine/assets/prefabs.h"
#include "engine/input/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/guild/profile/display_name_rules.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/tooltips/tooltip_panel.h"
#include "game/ui/tooltips/tooltip_screen.h"
#include "support/game/game_test.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

class SettingsScreensTest : public GameTest {
 protected:
  void OpenSettings(const std::string& server = "off") {
    BootToRootScene(server);
    SkipTutorial();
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
    const auto field =
        Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ChooseDisplayName)->GetComponentInChildren<InputField>();
    field->SetText("");
    Tap("nameInputField");
    player.Type(name);
    return field->GetText();
  }
};

// At start-up the dialog's Save lies over the map's marker of the chapter: a quick double tap saves the name and leaves
// the player on the menu, where its second tap once opened the chapter screen.
TEST_F(SettingsScreensTest, ADoubleTapOfTheNamesSaveStaysOnTheMenu) {
  BootToRootScene("local");
  SkipTutorial();
  BootToUiScene("local");
  player.WaitScreen(ScreensNames::ChooseDisplayName);
  player.Wait(1);
  std::optional<Vector2> save;
  const Json ui = player.Ui();
  for (const Json& element : ui.Items()) {
    if (element["name"].AsString() != "applyButton") continue;
    const auto& rect = element["rect"].Items();
    save = Vector2(rect[0].AsFloat() + rect[2].AsFloat() / 2, rect[1].AsFloat() + rect[3].AsFloat() / 2);
  }
  ASSERT_TRUE(save);
  player.TapAt(*save);
  player.Wait(0.2f);
  player.TapAt(*save);
  player.Wait(2);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::MapSelectChapterScreen));
}

TEST_F(SettingsScreensTest, ClosingSavesWhatWasTapped) {
  OpenSettings();
  for (const char* target : {"soundButton", "Medium", "languageButton", "English", "closeButton"}) Tap(target);
  const Shared<SettingsConfig> stored = SettingsConfig::LoadCopy();
  EXPECT_FALSE(stored->Sound());
  EXPECT_TRUE(stored->Music());
  EXPECT_EQ(stored->QualitySettings(), 2);
}

// The controls' button names the side that is chosen, as the graphics' and the language's name theirs, and follows a
// choice made on the control screen.
TEST_F(SettingsScreensTest, TheControlsButtonNamesTheChosenSide) {
  OpenSettings();
  const Ref<Transform> settings = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::SettingsScreen)->GetTransform();
  const Ref<Text> label = settings->FindDescendant("controlsButton")->GetComponentInChildren<Text>();
  Get<SettingsConfig>()->SetSelectedControlSide(ControlSide::Auto);
  EXPECT_EQ(label->GetText(), "Auto");
  for (const char* target : {"controlsButton", "left", "continueButton"}) Tap(target);
  EXPECT_EQ(Get<SettingsConfig>()->SelectedControlSide(), ControlSide::Left);
  EXPECT_EQ(label->GetText(), "Left");
}

// The speaker beside the sound switch is struck through while the sound is off, and the headphones beside the music
// switch are barred while the music is, however the switch was left.
TEST_F(SettingsScreensTest, EachSwitchsIconShowsWhetherItIsOn) {
  OpenSettings();
  struct Row {
    const char* button;
    const char* on;
    const char* off;
  };
  for (const Row& row : {Row{"soundButton", "onState", "offState"}, Row{"musicButton", "musicOn", "musicOff"}}) {
    SCOPED_TRACE(row.button);
    EXPECT_TRUE(player.CanTap(row.on));
    EXPECT_FALSE(player.CanTap(row.off));
    Tap(row.button);
    EXPECT_FALSE(player.CanTap(row.on));
    EXPECT_TRUE(player.CanTap(row.off));
  }
  Tap("closeButton");
  Get<ScreenManager>()->ShowScreen(ScreensNames::SettingsScreen);
  player.Wait(1);
  EXPECT_TRUE(player.CanTap("offState"));
  EXPECT_TRUE(player.CanTap("musicOff"));
}

// The analytics hear the music setting from the music switches alone: the adaptive graphics switch, whose kind of
// control dims its children, says nothing of the music.
TEST_F(SettingsScreensTest, OnlyTheMusicSwitchesReportTheMusicSetting) {
  OpenSettings();
  Await(Get<IAnalytics>()->InitializeAsync(true));
  const auto musicReports = [] {
    std::vector<std::string> values;
    for (const Json& line : ServicesTest::Journal("metrics")) {
      if (line["type"] == "user_card" && line["name"] == "MUSIC_ON") values.push_back(line["value"].AsString());
    }
    return values;
  };
  for (int tap = 0; tap < 2; ++tap) Tap("adaptiveGraphicsButton");
  EXPECT_THAT(musicReports(), testing::IsEmpty());
  Tap("musicButton");
  EXPECT_THAT(musicReports(), testing::ElementsAre("False"));
}

TEST_F(SettingsScreensTest, PromoCodesLookLockedAndATapOnlySaysSo) {
  OpenSettings();
  const auto element = [this](std::string_view name) {
    const Json ui = player.Ui();
    for (const Json& element : ui.Items()) {
      if (element["name"].AsString() == name) return element;
    }
    return Json();
  };
  ASSERT_FALSE(element("promocodeRow").IsNull()) << "The row is hidden";
  EXPECT_FALSE(element("promocodeRow")["interactable"].AsBool(true)) << "It looks as if it could be pressed";
  EXPECT_FALSE(element("lock").IsNull()) << "It carries no padlock";

  Tap("promocodeRow");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::PromocodesScreen));
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::SettingsScreen));
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::Tooltip)) << "The tap went unanswered";

  // Escape takes the bubble away and leaves the settings open: the settings' close button beneath took it too.
  player.Key("escape");
  player.Wait(0.6f);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Tooltip));
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::SettingsScreen));
}

TEST_F(SettingsScreensTest, TheUserNameCannotAddFieldsToTheFeedbackMail) {
  OpenSettings();
  Get<IUserProfileInfoStorage>()->SetUsername("x&bcc=a");
  Tap("feedbackButton");
  EXPECT_TRUE(Last(Device::OpenedUrls()).ends_with("?subject=Feedback%5Bx%26bcc%3Da%5D"));
}

// Names come from the server, which any other client may have given them: their tags must not restyle anyone's screen.
TEST_F(SettingsScreensTest, NamesFromTheServerShowTheirTagsAsTyped) {
  const std::string name = "<color=red>Rook</color><size=200%><b>";
  BootToRootScene();
  SkipTutorial();
  Get<IUserProfileInfoStorage>()->SetUsername(name);
  Get<IUserProfileInfoStorage>()->SetDisplayName(name);
  BootToUiScene();
  player.Wait(2);
  Get<ScreenManager>()->CloseAllWithExcept({});
  Get<ScreenManager>()->ShowScreen(ScreensNames::SettingsScreen);
  DiResolve::GetUiSceneContext()->GetContainer()->Instantiate(
      Prefabs::Build(YamlNode::Parse("{extends: ui/kit/screen, children: [{name: playerName, text: '', "
                                     "CurrentPlayerNameElement: {}}]}")));
  player.Wait(1);

  for (const char* label : {"usernameText", "playerName"}) {
    const Ref<Text> text = SceneObject::Find(label)->GetComponent<Text>();
    EXPECT_EQ(text->PlainText(), name) << label;
  }
}

// A desktop without a mail program would otherwise answer the tap with nothing at all.
TEST_F(SettingsScreensTest, WhereNoMailProgramOpensTheFeedbackMailThePlayerIsToldWhereToWrite) {
  OpenSettings();
  Tap("feedbackButton");
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Tooltip)) << "The mail opened, and the game spoke up as well";

  Device::SetOpensUrls(false);
  Tap("feedbackButton");
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::Tooltip));
  EXPECT_EQ(Device::Clipboard(), "support@torvane.example");
  EXPECT_TRUE(player.CanTap("No mail program opened here. Our address is on your clipboard: support@torvane.example"));
}

// The copy leaves no mark of its own: a player who saw nothing happen tapped again, or copied the id out by hand.
TEST_F(SettingsScreensTest, TappingThePlayerIdCopiesItAndSaysSo) {
  OpenSettings("local");
  const std::string id = SceneObject::Find("usernameText")->GetComponent<Text>()->PlainText();
  ASSERT_FALSE(id.empty());
  ASSERT_NE(id, "-") << "the id never came";
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::Tooltip));
  Tap("usernameText");
  EXPECT_EQ(Device::Clipboard(), id);
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::Tooltip));
  EXPECT_TRUE(player.CanTap("Copied to your clipboard"));
  // It points at the copy icon, not at the empty middle of the row between the caption and the id.
  const Ref<TooltipPanel> note = Get<ScreenManager>()
                                     ->GetLoadedScreen<TooltipScreen>(ScreensNames::Tooltip)
                                     ->GetTooltipOfType(TooltipType::Message);
  const Rect pointer = note->GetTransform()->Find("pointer").As<RectTransform>()->ScreenRect();
  const Rect icon = RectTransform::Of(*SceneObject::Find("copyIcon"))->ScreenRect();
  EXPECT_GE(pointer.Center().x, icon.x);
  EXPECT_LE(pointer.Center().x, icon.XMax());
}

TEST_F(SettingsScreensTest, WithoutAServerTheNameChangeEndsInAClosableError) {
  OpenSettings();
  Tap("changeNameButton");
  // It hangs from the settings' height, covering their ribbon and close button rather than leaving them above its own.
  const auto windowTop = [](const char* screen) {
    const auto window = Get<ScreenManager>()->GetLoadedScreen(screen)->GetTransform()->FindDescendant("window");
    return window.As<RectTransform>()->ScreenRect().Max().y;
  };
  EXPECT_NEAR(windowTop(ScreensNames::ConnectionErrorScreen), windowTop(ScreensNames::SettingsScreen), 1);
  Tap("reconnectButton");
  player.Wait(30);
  EXPECT_TRUE(player.CanTap("reconnectButton"));
  Tap("closeButton");
  EXPECT_TRUE(Get<ScreenManager>()->IsTopScreen(ScreensNames::SettingsScreen));

  // Escape leaves it as it leaves any dialog with a close button, and then closes the settings.
  Tap("changeNameButton");
  ASSERT_TRUE(player.CanTap("reconnectButton"));
  player.Key("escape");
  player.Wait(0.6f);
  EXPECT_TRUE(Get<ScreenManager>()->IsTopScreen(ScreensNames::SettingsScreen));
}

TEST_F(SettingsScreensTest, TheFirstNameChangeIsFreeAndTheNextCostsGems) {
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
  // The server has the new name at once, so the gems paid for it are written at once too: a game killed then came
  // back with them, and the name kept.
  EXPECT_EQ(StoredSave()->Consumables->Gems(), 50);
  Tap("changeNameButton");
  TypeName("Bravest");
  Tap("applyButton");
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Braver");
}

// The name stands whole under its row's word, down to the longest that the game makes of its widest letters: beside the
// word, the room left to it cut a generated name to its first eight letters.
TEST_F(SettingsScreensTest, TheSettingsShowALongGeneratedNameWhole) {
  OpenSettings();
  const Ref<Text> shown = Get<ScreenManager>()
                              ->GetLoadedScreen(ScreensNames::SettingsScreen)
                              ->GetTransform()
                              ->FindDescendant("playerName")
                              ->GetComponent<Text>();
  ASSERT_TRUE(shown);
  for (const std::string name : {"Spellweaver_mwmw", "Stormcaller_8888"}) {
    shown->SetText(name);
    player.Wait(0.1f);
    // Each glyph names the letter of the text that it draws; an ellipsis takes the place of those cut off.
    std::string drawn;
    for (const PlacedGlyph& glyph : shown->Layout().glyphs)
      drawn += glyph.character < std::ssize(name) ? name[glyph.character] : '?';
    EXPECT_EQ(drawn, name);
  }
}

// With too few gems for a change and no lot of them in the shop, the dialog's save does nothing: the bot closes it
// rather than tap that save for ever.
TEST_F(SettingsScreensTest, TheBotClosesANameChangeThatThePlayerCannotPayFor) {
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
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Braver");
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gems(), 50);
}

// The dialog says what is wrong with a name as it is typed, and lets only a good one be saved.
TEST_F(SettingsScreensTest, ATypedNameSaysWhatIsWrongWithIt) {
  OpenSettings("local");
  Tap("changeNameButton");
  const Ref<Transform> dialog =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::ChooseDisplayName)->GetSceneObject()->GetTransform();
  const Ref<Text> error = dialog->FindDescendant("errorText")->GetComponent<Text>();
  const Ref<Button> apply = dialog->FindDescendant("applyButton")->GetComponent<Button>();
  const struct {
    std::string name;
    std::string term;
  } cases[] = {
      {"Rob", ""},
      {"Ro", "client_server/incorrect_name_short"},
      {Get<IUserProfileInfo>()->DisplayName(), "client_server/incorrect_name_same"},
  };
  for (const auto& [name, term] : cases) {
    TypeName(name);
    EXPECT_EQ(error->GetText(), term.empty() ? "" : Helpers::TryGetTranslation(term)) << name;
    EXPECT_EQ(apply->IsInteractable(), term.empty()) << name;
  }
}

// The field takes as many characters as a name may have, and no more, so it never holds a name that it calls too long.
TEST_F(SettingsScreensTest, TheNameFieldStopsAtTheLongestName) {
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

TEST_F(SettingsScreensTest, ANameOfTwoWordsCanBeTypedKeyByKey) {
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
TEST_F(SettingsScreensTest, EnterSavesTheTypedName) {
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

TEST_F(SettingsScreensTest, CleaningTheNameLeavesTheCaretBetweenTheSameCharacters) {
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

TEST_F(SettingsScreensTest, TheFirstTapOnTheNameSelectsItSoThatTypingReplacesIt) {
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
