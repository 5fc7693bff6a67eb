#include "drive/game_access.h"
#include "engine/navigation/nav_mesh.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/save/save_game.h"
#include "game/ui/screens/screens_names.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// A new player, who has only touches. He stands and shoots, takes the first card, and walks on.
class FirstLaunchTest : public RoomTest {
 protected:
  /// Plays until the menu is open.
  void PlayToMenu() {
    constexpr int kPatience = 12000;
    for (int turn = 0; turn < kPatience && !player.CanTap("startButton"); ++turn) {
      if (!Answer()) Move();
    }
    ASSERT_TRUE(player.CanTap("startButton")) << drive::GameState().Dump();
  }

  void StartRun() {
    for (const char* button : {"startButton", "playNormalGame"}) {
      player.Wait(2);
      player.Tap(button);
    }
    player.WaitScreen(ScreensNames::Joystick);
  }

 private:
  static constexpr float kStepSeconds = 0.1f;

  bool Answer() {
    for (const char* button : {"card1", "continueButton", "negativeButton", "adsButton", "okButton", "acceptButton",
                               "openButton", "slot1", "button"}) {
      if (!player.CanTap(button)) continue;
      player.Tap(button);
      player.Wait(kStepSeconds);
      return true;
    }
    return false;
  }

  void Move() {
    const bool isFree = player.IsScreenOpen(ScreensNames::Joystick) && Hero() && Hero()->GameObjectController;
    // He is no dodger, and these rooms are not about his health.
    if (isFree) Toughen(Hero());
    const std::optional<Vector3> goal = isFree ? Goal() : std::nullopt;
    if (goal && IsStuck()) {
      Steer(std::array{'a', 's', 'd', 'w'}[_sidesteps++ % 4], 3 * kStepSeconds);
      return;
    }
    NavMeshPath path;
    if (!goal || !NavMesh::CalculatePath(PositionOf(Hero()), *goal, NavMesh::kAllAreas, path) ||
        path.corners.size() < 2) {
      goal ? Steer('w', kStepSeconds) : player.Wait(kStepSeconds);
      return;
    }
    Vector3 way = *goal - PositionOf(Hero());
    for (const Vector3& corner : path.corners) {
      if (Vector3::Distance(corner, PositionOf(Hero())) < 0.6f) continue;
      way = corner - PositionOf(Hero());
      break;
    }
    // He favours each axis in turn, which takes him round corners.
    Steer(std::abs(way.x) * (++_steps % 2 == 0 ? 3.0f : 0.33f) > std::abs(way.z) ? (way.x > 0 ? 'd' : 'a')
                                                                                 : (way.z > 0 ? 'w' : 's'),
          kStepSeconds);
  }

  /// A finger on the stick, pushed towards a side of the screen as the keys would be.
  void Steer(char side, float seconds) {
    constexpr Vector2 kCentre{540, 1400};
    constexpr float kReach = 150;
    const Vector2 push = side == 'w' ? Vector2(0, -1) : side == 's' ? Vector2(0, 1) : Vector2(side == 'd' ? 1 : -1, 0);
    player.Drag(kCentre, kCentre + push * kReach, seconds + kStepSeconds / 2);
  }

  /// None while he should stand and shoot. Now and then he closes in, in case a wall is in the way.
  std::optional<Vector3> Goal() {
    constexpr int kCycle = 60, kApproach = 6;
    const std::vector<Ref<Entity>> enemies = Enemies();
    if (!enemies.empty())
      return ++_turns % kCycle < kApproach ? std::optional(PositionOf(enemies.front())) : std::nullopt;
    return CellCenter(4, Get<LocalDataBase>()->RoomModel->GridSize.y + 1);
  }

  bool IsStuck() {
    constexpr int kStepsBetweenLooks = 8;
    if (++_looks % kStepsBetweenLooks != 0) return false;
    return Vector3::Distance(std::exchange(_lastPlace, PositionOf(Hero())), PositionOf(Hero())) < 1;
  }

  Vector3 _lastPlace;
  int _looks = 0;
  size_t _sidesteps = 0;
  int _turns = 0;
  int _steps = 0;
};

TEST_F(FirstLaunchTest, LeadsThroughTheTutorialAndThePrologueAndWinsTheFirstChapter) {
  wearsSpellGuns = true;
  BootToUiScene("local");
  PlayToMenu();
  EXPECT_TRUE(Get<SaveGame>()->TutorialStates.TutorialLevelsWereFinished);
  EXPECT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Prologue);

  StartRun();
  PlayToMenu();
  EXPECT_EQ(Get<LocalDataBase>()->GameModeStates, GameModeState::Normal);

  player.WaitScreen(ScreensNames::ChooseDisplayName);
  player.Wait(1);
  player.Tap("nameInputField");
  player.Type("Wren");
  player.Tap("applyButton");
  ASSERT_TRUE(player.WaitUntil([this] { return player.CanTap("startButton"); }));

  StartRun();
  PlayToMenu();
  EXPECT_EQ(Get<SaveGame>()->LastUnlockedChapterIndex(), 1);
}

}  // namespace
}  // namespace torvane
