#pragma once

#include <utility>
#include <vector>

#include "engine/inject/inject.h"
#include "game/ui/settings/ui_side_control_component.h"
#include "game/ui/widgets/layout/square_screen_resizer.h"

namespace engine {
class Text;
}  // namespace engine

namespace torvane {

class AbilitiesActivationConfig;
class SettingsConfig;

/// Puts its element elsewhere in a window at least `_aspect` times as wide as it is tall, where the room stands in a
/// column in the middle and leaves its sides bare: words that run across the top of a tall window would hide there
/// the gate or the angel at the room's far end that they send the hero to. The canvas's resizer moves it as the
/// window changes its shape, and it finds its place again each time it shows. An element can have a place of its own
/// for a window nearly square too, whose room stands in a column as well but whose top row leaves no room beside it.
class WideWindowPlacement : public UiComponent, public virtual ISquareResize {
 public:
  void Describe(Archive& archive) override;

  void ResizeToSquareLayout(float scaleCoefficient) override { Place(); }
  void ResizeSquareLayoutToDefault() override { Place(); }
  /// Mirrored, each place stands as far from the other side: for a map whose road ahead runs to the side it was on.
  void SetMirrored(bool mirrored);
  /// Whether it stands where the prefab puts it, and where that is.
  bool PlacedTall() const { return _placedTall; }
  Vector2 TallPosition() const { return _tall.Position; }

 private:
  void Awake() override;
  void OnEnable() override { Place(); }
  void Place();

  float _aspect = 1.7f;
  /// A zero length keeps the element's own, as that of a row that fits its words.
  ButtonCoordinates _wide;
  /// Above 0, the size that the words under it take in `_wide`, where the sides beside the room leave them more room
  /// than a band across the top does; they still shrink to fit.
  float _wideFontSize = 0;
  /// From this shape up to `_aspect`, the place in `_square`, where one is given.
  float _squareAspect = 1;
  ButtonCoordinates _square;
  /// From this shape up to `_aspect`, the place in `_broad`, where one is given: in a window nearly square but broad
  /// enough, the element can stand beyond what it keeps clear of in `_square`, leaving clear what stands there.
  float _broadAspect = 1;
  ButtonCoordinates _broad;
  /// Whether `_square` lies beside the stick where it rests in the middle of the bottom: on a control side that puts
  /// it in a corner, the element keeps its wide place there instead.
  bool _squareBesideTheMiddleStick = false;
  /// Below this shape, the place in `_narrow`, where one is given.
  float _narrowAspect = 0;
  ButtonCoordinates _narrow;
  /// Where the prefab puts it.
  ButtonCoordinates _tall;
  // Asked for only by an element with a place beside the stick, as the tutorial's words have: the other screens that
  // wear this need neither.
  InjectLazy<SettingsConfig> _settings;
  InjectLazy<AbilitiesActivationConfig> _activationConfig;
  bool _mirrored = false;
  /// Below this shape it stays where it is though mirrored, as the other side holds something that it must keep clear
  /// of there.
  float _mirroredAspect = 0;
  bool _placedTall = true;
  /// The words' own sizes, as the prefab gives them, for every other place.
  std::vector<std::pair<Ref<Text>, float>> _fontSizes;
};

}  // namespace torvane
