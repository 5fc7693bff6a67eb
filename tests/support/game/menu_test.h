#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/render/screen.h"
#include "engine/serial/json.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "support/game/game_test.h"
#include "support/window_shapes.h"

namespace torvane {

/// The menu of a player who is through the prologue, settled once the map has flown to his chapter, with the window
/// shapes that its layout must hold in and finders for what the driver sees of it.
class MenuTest : public GameTest {
 protected:
  /// Long enough for the map's camera to fly between two places and for a screen to open or close.
  static constexpr float kFlightSeconds = 1.5f;
  /// Tall, squat, square and wide.
  static constexpr std::array<Vector2Int, 11> kWindowShapes{{{360, 780},
                                                             {540, 960},
                                                             {800, 1280},
                                                             {700, 1000},
                                                             {800, 1000},
                                                             {600, 600},
                                                             {1000, 1000},
                                                             {1440, 900},
                                                             {1366, 768},
                                                             {1920, 1080},
                                                             {2560, 1080}}};

  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
    player.Wait(kFlightSeconds);
  }

  void TapAndWait(const std::string& target) {
    player.Tap(target);
    player.Wait(kFlightSeconds);
  }

  /// Starts the game again on the save as it stands now, in memory, and waits until the menu has settled.
  void ReopenOnTheSave() {
    Get<ISaveGameManager>()->Save();
    ReopenOnTheFiles();
  }
  /// As `ReopenOnTheSave`, on the files as they stand, such as a save that the driver has just put in place.
  void ReopenOnTheFiles() {
    RelaunchToMenu();
    player.Wait(kFlightSeconds);
  }
  /// As for a player who has yet to play the prologue's second chapter.
  void ReopenInThePrologue() {
    Get<SaveGame>()->TutorialStates.PrologueChaptersFinished = false;
    ReopenOnTheSave();
  }

  static bool IsOpen(const char* screen) { return Get<ScreenManager>()->GetLoadedScreen(screen)->IsActive(); }

  /// The canvas rectangle of an element of the driver's `ui`.
  static Rect CanvasRect(const Json& element) {
    const auto& rect = element["rect"].Items();
    return Rect(rect[0].AsFloat(), rect[1].AsFloat(), rect[2].AsFloat(), rect[3].AsFloat());
  }
  /// That of the first element of `ui` that `matches`.
  template <typename Matches>
  static Rect RectWhere(const Json& ui, const Matches& matches) {
    const auto found = std::ranges::find_if(ui.Items(), matches);
    if (found == ui.Items().end()) throw std::runtime_error("Not on screen");
    return CanvasRect(*found);
  }
  /// That of the first element of `ui` with that name.
  static Rect RectOf(const Json& ui, std::string_view name) {
    return RectWhere(ui, [name](const Json& element) { return element["name"].AsString() == name; });
  }

  /// Runs the check with the menu settled in each of the shapes, and gives the window its shape back.
  void InEveryWindowShape(const std::function<void(Vector2Int)>& check) {
    const WindowSizeScope windowSize;
    for (const Vector2Int window : kWindowShapes) {
      Screen::SetSize(window);
      player.Wait(kFlightSeconds);
      check(window);
    }
  }
};

}  // namespace torvane
