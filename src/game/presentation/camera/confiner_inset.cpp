#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/virtual_camera.h"
#include "engine/inject/inject.h"
#include "engine/physics/collider.h"
#include "engine/render/screen.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "game/battle/input/joystick_controller.h"
#include "game/core/game_constants.h"
#include "game/prelude.h"
#include "game/presentation/camera/camera_settings_config.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

/// Keeps the game camera showing the room between the HUD's top row and the stick, in any window. It sets the
/// confining box on its object so that the camera goes no nearer than where the room's near edge shows at
/// `_nearEdgeAboveBottom`, or just above the resting stick where the player's side puts it higher, and no farther than
/// where its far edge shows at `_farEdgeBelowTop`, all in units of the canvas that the HUD is laid
/// out on (1080 by 1920 in a tall window; a wide one draws it larger). A room longer than the near line and
/// `_wholeRoomBelowTop` frame from the camera's height, as one of 17 or 21 rows in a 9 by 16 window, lifts the camera
/// until it fits: the whole room then shows at once, and nothing that starts at its far end waits under the top bar.
/// One that does not fit even so scrolls as the hero goes up it, its near edge still above the stick as he starts. A
/// window as wide as it is tall or wider lifts the camera as far as the room needs, since it shows only a strip of
/// the room's length from the follow height. In a boss's room both far lines stand no higher than
/// `_bossRoomFarEdgeBelowTop`, under his bar, which would otherwise hide him where he stands by the far wall.
class ConfinerInset : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _virtualCamera, _nearEdgeAboveBottom, _aboveStick, _farEdgeBelowTop, _wholeRoomBelowTop,
                   _bossRoomFarEdgeBelowTop, _longestShownWhole, _highestLift, _nearKerbDepth);
  }

 private:
  void Awake() override {
    const BoxCollider& box = *_virtualCamera->confiner;
    _height = {box.Center().y, box.Size().y};
  }

  void LateUpdate() override {
    const Transform& transform = *GetTransform();
    if (transform.LocalScale().z <= 0 || !_virtualCamera->follow) return;
    const std::optional<Sight> sight = Look();
    if (!sight) return;
    const float roof =
        transform.Position().y + (_height.x + _height.y / 2) * transform.LossyScale().y - sight->follow.y;
    // The kerb in front of the near edge shows above the stick, whose ring would touch it.
    const Room room = MeasureRoom(transform, _nearKerbDepth);
    const float needed = Needed(room, *sight);
    float lifted = Lift(sight->height, roof, needed);
    // In a tall window, a room that does not show whole with the kerb, as one of 21 rows, or one of 13 over the stick
    // that rests higher over the spell buttons in the middle, lifts the camera past the highest lift by as much as the
    // kerb's depth takes, rather than leave the kerb under the ring or as much of its far end, with its gate, under the
    // top bar: it shows as much of the room beyond the kerb as it would without it, whole or scrolled. Lifted at all,
    // the camera shows the far edge up to the line of a room shown whole, higher than where it follows the hero.
    if (TallWindow() && !ShowsWhole(room, *sight, lifted)) {
      const float bare = Lift(sight->height, roof, Needed(MeasureRoom(transform, 0), *sight));
      const float aHair = std::nextafter(sight->height, std::numeric_limits<float>::max());
      lifted = std::max({lifted, aHair, std::min(needed, bare + _nearKerbDepth / (sight->whole - sight->near))});
    }
    FitBox(transform, room, *sight, roof, lifted, Stands(room, *sight, lifted, needed));
  }

  /// The box along the room, in world units of Z, and the ends of the room that the camera must show.
  struct Room {
    float middle = 0, length = 0;
    float nearEdge = 0, farEdge = 0;
    /// How much of that is the kerb in front of the near edge.
    float kerb = 0;
  };

  /// The camera as it would follow the hero, at its own height over his ground: how far ahead of it the lines of the
  /// screen meet that ground, per unit of height, where the near edge, the far edge and a room shown whole should show.
  struct Sight {
    Vector3 follow;
    float height = 0;
    float near = 0, far = 0, whole = 0;
  };

  /// The span of Z in which the camera may stand.
  struct Range {
    float nearest = 0, farthest = 0;
  };

  /// With the `kerb` that stands out in front of its near edge.
  Room MeasureRoom(const Transform& transform, float kerb) const {
    const CameraSettings& settings = _settings->Settings;
    Room room{transform.Position().z, transform.LocalScale().z};
    // The room builder measures the box's ends from the middle of the room's first row.
    constexpr float kHalfCell = GameConstants::CellSizeMultiplier / 2;
    room.nearEdge = room.middle - room.length / 2 - settings.CameraStartOffset - kHalfCell - kerb;
    room.kerb = kerb;
    room.farEdge = room.middle + room.length / 2 - settings.CameraEndOffset - kHalfCell;
    return room;
  }

  /// The camera's height at which the room, up to the length of `_longestShownWhole` and its kerb, shows whole.
  float Needed(const Room& room, const Sight& sight) const {
    return std::min(room.farEdge - room.nearEdge, _longestShownWhole + room.kerb) / (sight.whole - sight.near);
  }

  /// Whether the room shows whole from the `lifted` height: from where the camera follows, between the near line and
  /// the far one; lifted, up to the line of a room shown whole.
  static bool ShowsWhole(const Room& room, const Sight& sight, float lifted) {
    const float reach = lifted > sight.height ? sight.whole : sight.far;
    return lifted * (reach - sight.near) >= room.farEdge - room.nearEdge;
  }

  /// None where the camera stands at or under the ground, or looks so flat that the lines never part.
  std::optional<Sight> Look() const {
    // The lines of the screen meet the ground ahead of the camera by its height times a ratio that depends on the
    // pitch alone.
    const Transform& camera = *_virtualCamera->GetTransform();
    Sight sight{_virtualCamera->follow->Position()};
    sight.height =
        (sight.follow + _virtualCamera->trackedObjectOffset - camera.Forward() * _virtualCamera->cameraDistance).y -
        sight.follow.y;
    const float pitch = camera.EulerAngles().x * Deg2Rad;
    const float lens = std::tan(_virtualCamera->fieldOfView * Deg2Rad / 2);
    const float share = CanvasScale() / static_cast<float>(Screen::Height());
    const auto ahead = [&](float fromTop) {
      const float slope = lens * (1 - 2 * fromTop);
      return (std::cos(pitch) + slope * std::sin(pitch)) / (std::sin(pitch) - slope * std::cos(pitch));
    };
    const float nearLine = std::max(_nearEdgeAboveBottom * share, StickTop() + _aboveStick * share);
    sight.near = ahead(1 - nearLine);
    sight.far = ahead(FarLine(_farEdgeBelowTop) * share);
    sight.whole = ahead(FarLine(_wholeRoomBelowTop) * share);
    if (sight.height <= 0 || sight.far <= sight.near || sight.whole <= sight.near) return std::nullopt;
    return sight;
  }

  /// How far below the top the room's far edge shows at most: in a boss's room, under his bar.
  float FarLine(float line) const {
    const Ref<HPBarsManager>& bars = _hpBarsManager.Value();
    return bars && bars->RoomHasABoss() ? std::max(line, _bossRoomFarEdgeBelowTop) : line;
  }

  /// The camera's height over the ground once lifted, from `height` where it follows to the `needed` one at which the
  /// room shows whole. In a tall window, lifted no higher than the box's `roof` reaches, nor by more than
  /// `_highestLift`: a room that would need more scrolls instead. A window as wide as it is tall or wider keeps the
  /// room's width, which leaves it a strip of the room's length from the follow height; there the camera climbs as high
  /// as the room needs (up to the length of `_longestShownWhole`), so that what waits at the far end, a gate, an angel
  /// or a shooter, shows as the hero starts, and raises the box's top with it.
  float Lift(float height, float roof, float needed) const {
    const float highest = TallWindow() ? std::min(height * _highestLift, std::max(roof, height)) : needed;
    return std::min(std::max(height, needed), highest);
  }

  /// Where the camera stands from the `lifted` height. A room that shows whole leaves it where it shows the room's two
  /// ends, or in the middle of the two. A lifted camera still stands where it would follow the hero from its own
  /// height, which puts it at the far end of its range as the fight begins, the near end under the stick. One that
  /// lifts but cannot show the room whole goes along its range as far as the hero has come along the room instead: the
  /// near end shows above the stick while he starts there, and the far end under the top bar once he reaches it.
  static Range Stands(const Room& room, const Sight& sight, float lifted, float needed) {
    Range range{room.nearEdge - lifted * sight.near, room.farEdge - lifted * sight.far};
    const bool lifts = lifted > sight.height;
    if (lifts && lifted >= needed) range.farthest = range.nearest;
    if (range.nearest > range.farthest) range.nearest = range.farthest = (range.nearest + range.farthest) / 2;
    if (lifts && lifted < needed) {
      range.nearest = range.farthest =
          range.nearest + (range.farthest - range.nearest) * HowFarAlong(room, sight.follow.z);
    }
    return range;
  }

  /// How far the hero has come along the room, from 0 to 1, counted from the row where he starts, the second, to the
  /// one before the gate.
  static float HowFarAlong(const Room& room, float z) {
    constexpr float kEndRows = 1.5f * GameConstants::CellSizeMultiplier;
    const float reach = room.farEdge - room.nearEdge - 2 * kEndRows;
    return reach > 0 ? std::clamp((z - room.nearEdge - kEndRows) / reach, 0.f, 1.f) : 0.5f;
  }

  /// Sets the confining box to the range along the room and, for a lifted camera, to the heights it climbs between.
  void FitBox(const Transform& transform, const Room& room, const Sight& sight, float roof, float lifted,
              Range range) const {
    BoxCollider& box = *_virtualCamera->confiner;
    const float scaleY = transform.LossyScale().y;
    float centreY = _height.x, sizeY = _height.y;
    if (lifted > sight.height && scaleY > 0) {
      const float ground = sight.follow.y;
      const float top = ground + std::max(roof, lifted), bottom = ground + lifted;
      centreY = ((top + bottom) / 2 - transform.Position().y) / scaleY;
      sizeY = (top - bottom) / scaleY;
    }
    box.SetCenter({box.Center().x, centreY, ((range.nearest + range.farthest) / 2 - room.middle) / room.length});
    box.SetSize({box.Size().x, sizeY, (range.farthest - range.nearest) / room.length});
  }

  /// The stick's screen, or null where there is none.
  Ref<JoystickController> Stick() const {
    const Ref<ScreenManager>& screens = _screenManager.Value();
    return screens ? screens->GetLoadedScreen<JoystickController>(ScreensNames::Joystick) : nullptr;
  }

  /// Taller than it is wide, as a phone held upright: a window that is not climbs as far as the room needs.
  static bool TallWindow() { return Screen::Width() < Screen::Height(); }

  /// Screen pixels to a canvas unit of the battle's screens. A wide window draws them larger than the default
  /// scale does, and its top row reaches lower: the lines are measured on the canvas that the HUD is drawn on.
  float CanvasScale() const {
    const Ref<JoystickController> stick = Stick();
    const Ref<Canvas> canvas = stick ? stick->GetComponentInParent<Canvas>() : nullptr;
    return canvas ? canvas->ScaleFactor() : CanvasScaler::DefaultScaleFor(Screen::Size().ToVector2());
  }

  /// The share of the screen's height under the resting stick's top, or 0 without a stick.
  float StickTop() const {
    const Ref<JoystickController> stick = Stick();
    const std::optional<Rect> resting = stick ? stick->RestingScreenRect() : std::nullopt;
    return resting ? resting->YMax() / static_cast<float>(Screen::Height()) : 0;
  }

  Ref<VirtualCamera> _virtualCamera;
  float _nearEdgeAboveBottom = 0;
  /// How far over the resting stick's top the near edge shows at least.
  float _aboveStick = 24;
  float _farEdgeBelowTop = 0;
  /// A room shown whole reaches up to here, still below the top bar, with its gate.
  float _wholeRoomBelowTop = 0;
  /// The far edge of a boss's room shows no higher than this, so that he shows whole under his bar by the far wall.
  float _bossRoomFarEdgeBelowTop = 0;
  /// In units: a longer room, as the benchmarks' hall, lifts the camera only as far as one this long, and scrolls.
  float _longestShownWhole = 42;
  /// The most that a lift multiplies the camera's height by.
  float _highestLift = 1.8f;
  /// In units: how far the kerb along the room's near edge (`models/scenery/kerb`) stands out in front of the floor.
  float _nearKerbDepth = 0;
  /// The centre and size of the box's height as the prefab sets them, which a lift narrows.
  Vector2 _height;
  Inject<CameraSettingsConfig> _settings;
  /// The battle's screens, which the scenario scenes have none of.
  InjectLazy<ScreenManager> _screenManager;
  /// Knows whether the room holds a boss; the scenario scenes have none.
  InjectLazy<HPBarsManager> _hpBarsManager;
};
TORVANE_TYPE(ConfinerInset);

}  // namespace torvane
