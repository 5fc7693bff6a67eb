#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/pause/change_control_side_data.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_play_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

/// A room so many rows long, seen in a window of that size.
struct Framing {
  int rows;
  Vector2Int window;
};

void PrintTo(const Framing& framing, std::ostream* out) {
  *out << framing.rows << " rows in " << ShapeName(framing.window);
}

/// Names a row of framings as `13RowsIn540x960`.
std::string FramingName(const testing::TestParamInfo<Framing>& info) {
  return fmt::format("{}RowsIn{}", info.param.rows, ShapeName(info.param.window));
}

/// A room of the framing's length, in its window, with two slimes by the far wall and the hero on his start on the
/// second row.
class FramedRoomTest : public RoomPlayTest, public testing::WithParamInterface<Framing> {
 protected:
  ~FramedRoomTest() override { Screen::SetSize(_before); }

  /// Plays until its fight has begun.
  void PlayFramedRoom() {
    Screen::SetSize(GetParam().window);
    std::string grid = ".s.....s.\n";
    for (int row = 1; row < GetParam().rows; ++row) grid += row == GetParam().rows - 2 ? "....@....\n" : ".........\n";
    PlayRoom(grid);
    StepSeconds(1);
  }

 private:
  Vector2Int _before = Screen::Size();
};

class WholeRoomTest : public FramedRoomTest {};

// As the fight begins, with the hero at the near end, the camera shows the whole room: its far edge below the HUD's top
// row with its gate, even for a room of 21 rows in the default window, or of 17 in a squat one, whose far rows lie
// nearest under it.
TEST_P(WholeRoomTest, AsTheFightBeginsTheWholeRoomShowsBelowTheTopBar) {
  PlayFramedRoom();
  const int rows = GetParam().rows;

  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  const std::optional<Rect> top =
      Get<ScreenManager>()->GetLoadedScreen<HUDScreen>(ScreensNames::GameHud())->TopPanelScreenRect();
  ASSERT_TRUE(top);
  const Vector3 farEdge = CellCenter(4, rows - 1) + Vector3::Forward, nearEdge = CellCenter(4, 0) + Vector3::Back;
  EXPECT_LT(camera->WorldToScreenPoint(farEdge).y, top->y) << "The far edge lies under the top bar";
  // The gate stands over the far edge: room for it is measured on the HUD's canvas, which a wide window draws larger.
  const float canvasScale =
      Get<ScreenManager>()->GetLoadedScreen<HUDScreen>(ScreensNames::GameHud())->GetComponent<Canvas>()->ScaleFactor();
  EXPECT_GT((top->y - camera->WorldToScreenPoint(farEdge).y) / canvasScale, 115)
      << "The gate over the far edge reaches under the top bar";
  EXPECT_GT(camera->WorldToScreenPoint(nearEdge).y, 0) << "The near edge lies below the window";
  // The camera that climbs for a wide window stands far from the far end, and draws nothing past its far plane.
  const Vector3 farCorner = CellCenter(0, rows - 1) + Vector3::Forward + Vector3::Left;
  EXPECT_LT(camera->WorldToScreenPoint(farCorner).z, camera->farClipPlane) << "The far corner lies past the far plane";
}

INSTANTIATE_TEST_SUITE_P(Windows, WholeRoomTest,
                         testing::Values(Framing{13, {540, 960}}, Framing{17, {540, 960}}, Framing{21, {540, 960}},
                                         Framing{17, {540, 720}}, Framing{21, {540, 720}}, Framing{21, {540, 1170}}),
                         FramingName);

// A wide window keeps the room's width, so the camera climbs higher to show its length: a tutorial's angel or a
// chapter's gate at the far end is in view as the hero starts, with whatever shoots at him from there.
INSTANTIATE_TEST_SUITE_P(WideWindows, WholeRoomTest,
                         testing::Values(Framing{13, {960, 540}}, Framing{17, {960, 540}}, Framing{21, {960, 540}},
                                         Framing{17, {1280, 720}}, Framing{17, {1000, 1000}},
                                         Framing{21, {1000, 1000}}),
                         FramingName);

class WideSceneryTest : public FramedRoomTest {};

// A square or wide window, whose camera climbs to show the whole room, sees far to either side of it: the biome's props
// stand out to the window's sides at every height on the screen, rather than stop a few strides from the room and leave
// bare ground beyond.
TEST_P(WideSceneryTest, TheSceneryReachesTheWindowsSides) {
  PlayFramedRoom();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  // The scenery is the mesh that is cut into squares, the props' squares those that stand taller than a fence.
  std::vector<Bounds> props;
  for (const Ref<MeshRenderer>& renderer : SceneManager::FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->mesh || renderer->mesh->Squares().size() < 2) continue;
    for (const Bounds& square : renderer->mesh->Squares()) {
      const Bounds placed = square.Transformed(renderer->GetTransform()->LocalToWorldMatrix());
      if (placed.Max().y > 2) props.push_back(placed);
    }
  }
  ASSERT_FALSE(props.empty());
  const Vector2 window = Screen::Size().ToVector2();
  for (const float up : {0.02f, 0.2f, 0.5f, 0.8f}) {
    for (const float across : {0.f, 1.f}) {
      const Ray ray = camera->ScreenPointToRay({across * window.x, up * window.y});
      ASSERT_LT(ray.direction.y, 0);
      const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
      const bool reached = std::ranges::any_of(props, [&](const Bounds& prop) {
        return std::abs(prop.center.z - ground.z) < 4 &&
               (across == 0 ? prop.Min().x <= ground.x : prop.Max().x >= ground.x);
      });
      EXPECT_TRUE(reached) << "Bare ground at the " << (across == 0 ? "left" : "right") << " side, " << up
                           << " of the way up, at " << ground.x << ", " << ground.z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WideSceneryTest,
                         testing::Values(Framing{13, {960, 540}}, Framing{21, {960, 540}}, Framing{17, {1280, 720}},
                                         Framing{13, {1000, 1000}}, Framing{21, {540, 960}}, Framing{13, {2560, 1080}},
                                         Framing{21, {2560, 1080}}, Framing{13, {3840, 1080}},
                                         Framing{21, {3840, 1080}}),
                         FramingName);

class WideGroundTest : public FramedRoomTest {};

// The camera that climbs to show a long room in a window wider than 16:9 sees far beyond it: the ground reaches the
// window's top, where past its end and past the far plane a band of empty night would show over the room.
TEST_P(WideGroundTest, TheGroundReachesTheWindowsTop) {
  PlayFramedRoom();
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  // The scenery is the mesh that is cut into squares.
  std::optional<Bounds> scenery;
  for (const Ref<MeshRenderer>& renderer : SceneManager::FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->mesh || renderer->mesh->Squares().size() < 2) continue;
    const Bounds placed = renderer->mesh->GetBounds().Transformed(renderer->GetTransform()->LocalToWorldMatrix());
    if (!scenery) scenery = placed;
    scenery->Encapsulate(placed);
  }
  ASSERT_TRUE(scenery);
  const Vector2 window = Screen::Size().ToVector2();
  for (const float across : {0.f, 0.5f, 1.f}) {
    const Ray ray = camera->ScreenPointToRay({across * window.x, window.y});
    ASSERT_LT(ray.direction.y, 0);
    const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
    EXPECT_LT(camera->WorldToScreenPoint(ground).z, camera->farClipPlane)
        << "Past the far plane, " << across << " of the way across the top";
    EXPECT_TRUE(ground.x >= scenery->Min().x && ground.x <= scenery->Max().x && ground.z <= scenery->Max().z)
        << "Past the ground, " << across << " of the way across the top, at " << ground.x << ", " << ground.z;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WideGroundTest,
                         testing::Values(Framing{21, {1920, 1080}}, Framing{13, {2560, 1080}},
                                         Framing{21, {2560, 1080}}, Framing{21, {3840, 1080}},
                                         Framing{21, {1000, 1000}}),
                         FramingName);

class StickRestTest : public FramedRoomTest {
 protected:
  /// Neither the hero's feet nor the room's near edge and its kerb lie under the resting stick, nor does that edge
  /// stand so far above it that the room's near rows go to waste.
  void ExpectTheHeroAndTheNearEdgeAboveTheStick(const std::string& side) const {
    const Ref<ScreenBase> joystick = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Joystick);
    ASSERT_TRUE(joystick && joystick->GetTransform()->Find("panel"));
    const Rect stick = RectTransform::Of(*joystick->GetTransform()->Find("panel"))->ScreenRect();
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    EXPECT_GT(camera->WorldToScreenPoint(PositionOf(Hero())).y, stick.YMax()) << side << ": his feet lie under it";
    for (const int column : {0, 4, 8}) {
      const float edge = camera->WorldToScreenPoint(CellCenter(column, 0) + Vector3::Back).y;
      EXPECT_GE(edge, stick.YMax()) << side << ": the near edge lies under it in column " << column;
      EXPECT_LT(edge, stick.YMax() + stick.height) << side << ": the near edge stands a stick's height above it";
      // The kerb in front of the edge, 0.7 deep, shows clear above it too, by a thirtieth of the stick's height, 10 of
      // the canvas's units.
      const float kerb = camera->WorldToScreenPoint(CellCenter(column, 0) + Vector3::Back * 1.7f).y;
      EXPECT_GT(kerb, stick.YMax() + stick.height / 30) << side << ": the kerb touches it in column " << column;
    }
  }
};

// The stick rests where the thumb does, below the room: as the fight begins, with the hero on his start by the near
// edge, neither his feet nor that edge lie under it, even in a room that the camera lifts to show it whole.
TEST_P(StickRestTest, AsTheFightBeginsTheHeroAndTheNearEdgeShowAboveTheRestingStick) {
  PlayFramedRoom();
  ExpectTheHeroAndTheNearEdgeAboveTheStick("automatic");
}

// A room of 21 rows in a portrait window, which shows whole only just or scrolls, lifts the camera a little further for
// the kerb, its gate still under the top bar (`WholeRoomTest`).
INSTANTIATE_TEST_SUITE_P(Windows, StickRestTest,
                         testing::Values(Framing{13, {540, 960}}, Framing{17, {540, 960}}, Framing{21, {540, 960}},
                                         Framing{13, {540, 720}}, Framing{17, {540, 720}}, Framing{21, {540, 720}},
                                         Framing{17, {960, 540}}, Framing{21, {960, 540}}, Framing{13, {1280, 720}}),
                         FramingName);

class MiddleStickRestTest : public StickRestTest {};

// With the spell buttons in the middle the stick rests higher, just over them, and the room's near edge with it. Only
// in a portrait window: a landscape one follows the hero as he stands on his start, which leaves a little of the near
// row under the corner of that stick's square.
TEST_P(MiddleStickRestTest, WithTheSpellButtonsInTheMiddleTheRoomShowsAboveTheStickToo) {
  PlayFramedRoom();
  Get<ScreenManager>()->ShowScreen(ScreensNames::ChangeSideControlScreen,
                                   New<ChangeControlSideData>(ScreensNames::ChangeSideControlScreen));
  StepSeconds(2);
  player.Tap("middle");
  player.Tap("continueButton");
  StepSeconds(2);
  ExpectTheHeroAndTheNearEdgeAboveTheStick("middle");
}

// Over the stick that rests higher, a room of 13 rows in the default window, a little too long to show whole with the
// kerb from where the camera follows the hero, lifts it a little.
INSTANTIATE_TEST_SUITE_P(PortraitWindows, MiddleStickRestTest,
                         testing::Values(Framing{13, {540, 960}}, Framing{17, {540, 960}}, Framing{21, {540, 960}},
                                         Framing{13, {540, 720}}, Framing{17, {540, 720}}, Framing{21, {540, 720}}),
                         FramingName);

// A window resized in a pause frames the room for its new shape at once, under the pause's dim, rather than keep the
// old window's view until the game goes on and then glide to the new one: wide to tall, the old view would show the
// road beyond the gate over the room, its near rows under the stick.
TEST_F(RoomPlayTest, AWindowResizedInAPauseFramesTheRoomAtOnce) {
  const WindowSizeScope windowSize;
  Screen::SetSize({2560, 1080});
  PlayWithDummies(R"(
    .s.....s.
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    ....@....
    .........)");
  StepSeconds(1);
  Input::PostKey(KeyCode::Escape, KeyPhase::Down);
  Step();
  Input::PostKey(KeyCode::Escape, KeyPhase::Up);
  ASSERT_TRUE(StepUntil([] { return Get<ScreenManager>()->IsScreenOpen(ScreensNames::Pause); }, 2));
  StepSeconds(1);
  const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
  Screen::SetSize({720, 1280});
  StepSeconds(0.5f);
  const Vector3 paused = camera->GetTransform()->Position();
  player.Tap("resumeButton");
  StepSeconds(3);
  const Vector3 playing = camera->GetTransform()->Position();
  // The stick, which the pause hides, is laid out for the new window only once it shows again: until then the near
  // edge stands a hair off, a tenth of a cell. The old window's view would stand 60 units higher.
  EXPECT_LT(Vector3::Distance(paused, playing), 0.5f) << "Paused at " << paused << ", playing at " << playing;
}

}  // namespace
}  // namespace torvane
