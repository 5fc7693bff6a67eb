/*
 * Checks how the player's settings survive saving, loading and a relaunch, and how they drive the
 * sound and the graphics. The storage tests call Save or put JSON straight at the settings path,
 * then judge by what LoadCopy makes of it and by the log. The later ones work on live state:
 * objects from the root container and the static graphics setup.
 */
#include "engine/audio/audio.h"
#include "engine/base/files.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/ui/settings/graphics/adaptive_graphics.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"
#include "game/ui/settings/graphics/resolution_resizer.h"
#include "game/ui/settings/settings_config.h"
#include "support/full_disk.h"
#include "support/game/screens_test.h"

namespace torvane {
namespace {

using SettingsTest = ScreensTest;

TEST_F(SettingsTest, AFirstLaunchIsAutomaticAndChoicesSurviveARelaunch) {
  Shared<SettingsConfig> settings = SettingsConfig::LoadCopy();
  EXPECT_EQ(settings->SelectedControlSide(), ControlSide::Auto);
  // No line sets this activation type directly: it goes from 2 to 0 by the relaunch, along with
  // the change of side from Auto to Middle.
  EXPECT_EQ(settings->AutoActivationType, 2);
  settings->SetSound(false);
  settings->SetSelectedControlSide(ControlSide::Middle);
  CustomGraphicsSetup::ApplyCustomAndDefaultGraphics(2);
  settings->Save();
  settings = nullptr;

  Restart();
  settings = SettingsConfig::LoadCopy();
  EXPECT_FALSE(settings->Sound());
  EXPECT_TRUE(settings->Music());
  EXPECT_EQ(settings->SelectedControlSide(), ControlSide::Middle);
  EXPECT_EQ(settings->AutoActivationType, 0);
  EXPECT_EQ(QualitySettings::QualityLevel(), 2);
}

TEST_F(SettingsTest, AFailedWriteLeavesTheOldFile) {
  const Shared<SettingsConfig> settings = SettingsConfig::LoadCopy();
  settings->SetMusic(false);
  settings->Save();
  {
    const FullDisk disk(10);
    EXPECT_THROW(settings->Save(), FileError);
  }
  // Music is on unless switched off, so a lost or half-written file would give true; false shows
  // that the first save is still there.
  EXPECT_FALSE(SettingsConfig::LoadCopy()->Music());
}

TEST_F(SettingsTest, ABrokenFileOrOldGraphicsGiveTheDefaults) {
  // The text breaks off inside its second key. The sound value before the break is dropped with
  // the rest, so Sound comes back true.
  WriteFileAtomically(SettingsConfig::GetPath(), R"({"_sound":false,"_mus)");
  EXPECT_TRUE(SettingsConfig::LoadCopy()->Sound());
  EXPECT_EQ(CountLogged("The settings could not be read"), 1) << "the reason and the copy kept aside are told";
  WriteFileAtomically(SettingsConfig::GetPath(),
                      R"({"_customGraphics":{"GraphicsQuality":3,"_currentConfigVersion":2}})");
  EXPECT_EQ(SettingsConfig::LoadCopy()->QualitySettings(), 1);
}

// A side that the settings don't offer gives the default, rather than put the joystick over the first spell button.
TEST_F(SettingsTest, AControlSideThatTheSettingsDontOfferGivesTheDefault) {
  // The file's own default side comes first where it is offered: a selected 4 with default 2 gives
  // Right. Where that default is absent, or is 77 itself, Auto is given.
  const struct {
    const char* file;
    int side;
  } cases[] = {
      {R"({"_selectedControlSide":77,"_autoActivationType":0})", ControlSide::Auto},
      {R"({"_selectedControlSide":-2,"_autoActivationType":0})", ControlSide::Auto},
      {R"({"_defaultControlSide":2,"_selectedControlSide":4,"_autoActivationType":0})", ControlSide::Right},
      {R"({"_defaultControlSide":77,"_autoActivationType":0})", ControlSide::Auto},
  };
  for (const auto& entry : cases) {
    WriteFileAtomically(SettingsConfig::GetPath(), entry.file);
    // The log adds up over the loop, so the count is taken before the load. The four cases leave
    // the total of 4 that is checked at the end.
    const int logged = CountLogged("is none that the settings offer");
    EXPECT_EQ(SettingsConfig::LoadCopy()->SelectedControlSide(), entry.side) << entry.file;
    EXPECT_EQ(CountLogged("is none that the settings offer"), logged + 1) << entry.file;
  }
  WriteFileAtomically(SettingsConfig::GetPath(), R"({"_selectedControlSide":1,"_autoActivationType":0})");
  EXPECT_EQ(SettingsConfig::LoadCopy()->SelectedControlSide(), ControlSide::Middle);
  EXPECT_EQ(CountLogged("is none that the settings offer"), 4) << "a side that the settings offer was told of";
}

TEST_F(SettingsTest, MusicThatWasAskedForWhileOffStartsWhenSwitchedOn) {
  StartScreens();
  const Ref<SettingsConfig> settings = Container::Root()->Resolve<SettingsConfig>();
  const Ref<ISoundManager> sound = Container::Root()->Resolve<ISoundManager>();
  settings->SetMusic(false);
  // Asked for while the music is off, so nothing plays yet; the request has to be remembered, for
  // SetMusic(true) below starts it without a second one.
  sound->PlayBackGround(SoundsVariables::MenuMusic);
  EXPECT_EQ(Audio::CurrentMusic(), "");
  settings->SetMusic(true);
  EXPECT_EQ(Audio::CurrentMusic(), SoundsVariables::MenuMusic);
  EXPECT_TRUE(sound->PlayOneShotWithFallback("event:/None", SoundsVariables::Click));
}

TEST_F(SettingsTest, AMaliScoreGoesByItsCores) {
  Screen::SetSize({1080, 2400});
  EXPECT_EQ(CustomGraphicsSetup::GetDefaultsSettingsOnThisGPU("Other", "Desktop"), CustomGraphicsSetup::kNoLevel);
  EXPECT_EQ(CustomGraphicsSetup::GetDefaultsSettingsOnThisGPU("ARM", "Mali-G72 MC3"), 0);
  EXPECT_EQ(CustomGraphicsSetup::GetGraphicsQualityBasedOnBenchResult(4500), 2);
}

TEST_F(SettingsTest, SlowRoomsLowerTheResolutionThenTheLevelAndFastOnesOnlyRestoreTheChoice) {
  Screen::SetSize({1080, 2400});
  CustomGraphicsSetup::ApplyUserGraphicsSetup(GraphicsUserSetup(2));
  AdaptiveGraphicsOnLevels& adaptation = CustomGraphicsSetup::GetAdaptiveGraphicsOnLevels();
  const auto levelAfterRoomsAt = [&](float rate) {
    for (int room = 0; room < 2; ++room) adaptation.PushLastLevelAvgFPS(rate);
    adaptation.NotifyAndTryChangeGraphicsLevel();
    return QualitySettings::QualityLevel();
  };
  // The steps build on one another. With 2 chosen, 20 FPS first cuts the resolution and keeps
  // level 2; 35 leaves the level alone; 20 again drops it to 1; 60 brings back 2, and another 60
  // goes no higher.
  EXPECT_EQ(levelAfterRoomsAt(20), 2);
  EXPECT_LT(CustomGraphicsSetup::GetCurrentCustomGraphics().RenderResolution, 0.6f);
  // Half of 1080 is 540, but the width comes out as 640, and the height keeps the screen's shape:
  // 2400 * 640 / 1080 = 1422.2, cut to 1422.
  EXPECT_EQ(ResolutionResizer::GetDisplayRenderResolution(0.5f), Vector2Int(640, 1422));
  EXPECT_EQ(levelAfterRoomsAt(35), 2);
  EXPECT_EQ(levelAfterRoomsAt(20), 1);
  EXPECT_EQ(levelAfterRoomsAt(60), 2);
  EXPECT_EQ(levelAfterRoomsAt(60), 2);
}

}  // namespace
}  // namespace torvane
