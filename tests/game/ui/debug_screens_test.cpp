/*
 * Opens the run's debug screens in a quiet room and checks what they show by reading the Text
 * components under them. The fixture first starts the room, then shows a screen by name, waits
 * briefly and hands back the loaded screen for the test to drive. One overlay is fed by direct
 * calls and the other by the run's data, while the enemy panels are only looked up among the HP
 * bars.
 */
#include "game/ui/run/debug/debug_screens.h"

#include "engine/base/format.h"
#include "engine/ui/text.h"
#include "game/analytics/stage_level_presets_collection.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

class DebugScreensTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    PlayQuietRoom();
  }

  template <class T>
  Ref<T> Show(const char* name, Shared<IScreenData> data = nullptr) {
    Get<ScreenManager>()->ShowScreen(name, std::move(data));
    player.Wait(0.1f);
    return Get<ScreenManager>()->GetLoadedScreen<T>(name);
  }

  static std::vector<std::string> Lines(const Ref<ScreenBase>& screen) {
    std::vector<std::string> lines;
    for (const Ref<Text>& text : screen->GetComponentsInChildren<Text>()) lines.push_back(text->GetText());
    return lines;
  }
};

TEST_F(DebugScreensTest, TheValuesOverlayKeepsOneLinePerValueAndOnlyTheLastRemoval) {
  const auto overlay = Show<DebugVisualScreen>(names::DebugVisualScreen);
  overlay->UpdateScreenValue("fps", "60");
  // The second value under "fps" replaces the first, so the overlay ends with two lines, not
  // three, and keeps "fps" ahead of "room".
  overlay->UpdateScreenValue("fps", "58", Color::Hex(0xef4d4d));
  overlay->UpdateScreenValue("room", "2");
  int frames = 0;
  // The value of "room" never changes again, so a count above ten in half a second shows that the
  // action runs repeatedly, not once per change.
  overlay->AddUpdateAction("room", {overlay, [&frames](Ref<Text>) { ++frames; }});
  player.Wait(0.5f);
  EXPECT_EQ(Lines(overlay), (std::vector<std::string>{"fps : 58", "room : 2"}));
  EXPECT_GT(frames, 10);

  // The removal due at 0.5 s gives way to the one due at 2 s: the value is still there after 1 s
  // and gone after 2.5 s.
  overlay->RemoveScreenValueWithDelay("fps", 0.5f);
  overlay->RemoveScreenValueWithDelay("fps", 2);
  player.Wait(1);
  EXPECT_TRUE(overlay->HasScreenValue("fps")) << "the later removal replaced the earlier";
  player.Wait(1.5f);
  EXPECT_FALSE(overlay->HasScreenValue("fps"));

  overlay->ClearScreen();
  // Taken after the clearing, so that any later call of the room's action would show as a
  // difference.
  const int before = frames;
  player.Wait(0.5f);
  EXPECT_TRUE(Lines(overlay).empty());
  EXPECT_EQ(frames, before);
}

TEST_F(DebugScreensTest, TheLevelOverlayFollowsTheRoom) {
  const Ref<LocalDataBase> run = Get<LocalDataBase>();
  const auto overlay = Show<DebugScreen>(
      names::DebugScreen, New<DebugScreenData>(run, DiResolve::ResolveDependency<StageLevelPresetsCollection>()));
  player.Wait(0.1f);
  const std::string room = "Room name = " + run->LevelModel()->GetCurrentLevelName();
  ASSERT_TRUE(Lines(overlay).front().ends_with(room)) << Lines(overlay).front();
  const int index = run->LevelModel()->CurrentLevelIndex;
  EXPECT_TRUE(Lines(overlay).front().starts_with(Format("Level index = {0};", index)));

  // Only the model is told of the new index; the overlay has to pick it up by itself within a
  // tenth of a second.
  run->LevelModel()->SetCurrentLevelIndex(index + 1);
  player.Wait(0.1f);
  EXPECT_TRUE(Lines(overlay).front().starts_with(Format("Level index = {0};", index + 1)));
}

TEST_F(DebugScreensTest, WithTheSwitchesOffTheEnemyPanelsStayHiddenAndEmpty) {
  player.Wait(1);
  const auto bars = Get<ScreenManager>()->GetLoadedScreen(names::HPBars);
  const auto viewers = bars->GetComponentsInChildren<CheatEnemyViewer>(true);
  // Without a viewer the loops below would check nothing and still pass.
  ASSERT_FALSE(viewers.empty());
  for (const Ref<CheatEnemyViewer>& viewer : viewers) {
    for (const Ref<Text>& text : viewer->GetComponentsInChildren<Text>(true)) {
      EXPECT_FALSE(text->IsActiveAndEnabled());
      EXPECT_EQ(text->GetText(), "");
    }
  }
}

}  // namespace
}  // namespace torvane
