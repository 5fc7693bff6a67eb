#include "support/game/settings_screens_test.h"

#include "engine/assets/prefabs.h"
#include "engine/base/strings.h"
#include "engine/input/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/modal_screen_base.h"
#include "game/ui/settings/settings_config.h"
#include "game/ui/tooltips/tooltip_panel.h"
#include "game/ui/tooltips/tooltip_screen.h"
#include "support/game/game_test.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

TEST_F(SettingsScreensTest, ClosingSavesWhatWasTapped) {
  OpenSettings();
  for (const char* target : {"soundButton", "Medium", "languageButton", "English", "closeButton"}) Tap(target);
  const Shared<SettingsConfig> stored = SettingsConfig::LoadCopy();
  EXPECT_FALSE(stored->Sound());
  EXPECT_TRUE(stored->Music());
  EXPECT_EQ(stored->QualitySettings(), 2);
}

// Once the chosen language is in, the dialog fades out with its close button and without the spinner of the load.
TEST_F(SettingsScreensTest, TheLanguageDialogFadesOutWithoutTheSpinnerOfItsLoad) {
  OpenSettings();
  Tap("languageButton");
  const auto dialog = Get<ScreenManager>()->GetLoadedScreen<ModalScreenBase>(ScreensNames::LanguageSelectScreen);
  const Ref<SceneObject> spinner = dialog->GetTransform()->FindDescendant("loadingGO")->GetSceneObject();
  player.Tap("English");
  int fadingFrames = 0, spinningFrames = 0;
  ASSERT_TRUE(player.WaitUntil([&] {
    if (dialog->LastSequence().IsActive()) {
      ++fadingFrames;
      if (spinner->ActiveSelf()) ++spinningFrames;
    }
    return !dialog->IsActive();
  }));
  EXPECT_GT(fadingFrames, 0) << "the dialog closed without its fade";
  EXPECT_EQ(spinningFrames, 0);
}

// The controls' button names the side that is chosen, as the graphics' and the language's name theirs, and follows a
// choice made on the control screen, in a word of that choice's own label there: one choice, one name.
TEST_F(SettingsScreensTest, TheControlsButtonNamesTheChosenSide) {
  OpenSettings();
  const Ref<Transform> settings = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::SettingsScreen)->GetTransform();
  const Ref<Text> label = settings->FindDescendant("controlsButton")->GetComponentInChildren<Text>();
  Get<SettingsConfig>()->SetSelectedControlSide(ControlSide::Auto);
  EXPECT_EQ(label->GetText(), "Auto-cast");
  const struct {
    const char* panel;
    int side;
  } choices[] = {{"left", ControlSide::Left},
                 {"middle", ControlSide::Middle},
                 {"right", ControlSide::Right},
                 {"automatic", ControlSide::Auto}};
  for (const auto& choice : choices) {
    Tap("controlsButton");
    const std::string offered = Get<ScreenManager>()
                                    ->GetLoadedScreen(ScreensNames::ChangeSideControlScreen)
                                    ->GetTransform()
                                    ->FindDescendant(choice.panel)
                                    ->GetComponentInChildren<Text>()
                                    ->GetText();
    for (const char* target : {choice.panel, "continueButton"}) Tap(target);
    EXPECT_EQ(Get<SettingsConfig>()->SelectedControlSide(), choice.side) << choice.panel;
    EXPECT_NE(ToLower(offered).find(ToLower(label->GetText())), std::string::npos)
        << "the settings say \"" << label->GetText() << "\" of \"" << offered << "\"";
  }
  EXPECT_EQ(label->GetText(), "Auto-cast");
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

  // Escape takes the bubble away and leaves the settings open: the settings' close button beneath must not take it too.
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

// The copy leaves no mark of its own, so it says so: a player who saw nothing happen would tap again, or copy the id
// out by hand.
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

// The settings are kept between two showings, and a sign-in between them can change the account: after the server lost
// its records, the player's profile goes to the account that it makes anew, whose id the next showing gives.
TEST_F(SettingsScreensTest, EachShowingGivesThePlayerIdOfTheAccountAsItIsThen) {
  OpenSettings("local");
  Tap("closeButton");
  Get<IUserProfileInfoStorage>()->SetUsername("madeAnew42");
  Get<ScreenManager>()->ShowScreen(ScreensNames::SettingsScreen);
  player.Wait(1);
  EXPECT_EQ(SceneObject::Find("usernameText")->GetComponent<Text>()->PlainText(), "madeAnew42");
  Tap("usernameText");
  EXPECT_EQ(Device::Clipboard(), "madeAnew42");
}

// The name stands whole under its row's word, down to the longest that the game makes of its widest letters: beside the
// word, the room left to it would cut a generated name to its first eight letters.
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

}  // namespace
}  // namespace torvane
