#include "game/ui/widgets/layout/wide_window_placement.h"

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {
namespace {

/// A place that the prefab leaves out has no anchors.
bool IsGiven(const ButtonCoordinates& place) { return place.AnchorMax != Vector2::Zero; }

/// The place that stands as far from the other side.
ButtonCoordinates Mirrored(const ButtonCoordinates& place) {
  return {.Position = {-place.Position.x, place.Position.y},
          .AnchorMin = {1 - place.AnchorMax.x, place.AnchorMin.y},
          .AnchorMax = {1 - place.AnchorMin.x, place.AnchorMax.y},
          .Size = place.Size};
}

}  // namespace

void WideWindowPlacement::Describe(Archive& archive) {
  UiComponent::Describe(archive);
  TORVANE_FIELDS(archive, _aspect, _wide);
  TORVANE_OPTIONAL_FIELDS(archive, _squareAspect, _square, _narrowAspect, _narrow, _wideFontSize,
                          _squareBesideTheMiddleStick, _mirroredAspect, _broadAspect, _broad);
}

void WideWindowPlacement::SetMirrored(bool mirrored) {
  if (mirrored == _mirrored) return;
  _mirrored = mirrored;
  if (GetSceneObject()->ActiveInHierarchy()) Place();
}

void WideWindowPlacement::Awake() {
  const Ref<RectTransform> rect = GetRectTransform();
  _tall = {rect->AnchoredPosition(), rect->AnchorMin(), rect->AnchorMax(), rect->SizeDelta()};
  if (_wideFontSize > 0) {
    for (const Ref<Text>& text : GetSceneObject()->GetComponentsInChildren<Text>(true))
      _fontSizes.emplace_back(text, text->FontSize());
  }
}

void WideWindowPlacement::Place() {
  const Vector2 screen = Screen::Size().ToVector2();
  // The stick rests in a corner only on a side chosen for spells cast by hand, and in the middle otherwise.
  const bool stickInTheMiddle = !_squareBesideTheMiddleStick || _activationConfig->AutoActivation ||
                                _settings->SelectedControlSide() == ControlSide::Middle;
  const bool square = IsGiven(_square) && screen.x >= screen.y * _squareAspect;
  const bool broad = IsGiven(_broad) && screen.x >= screen.y * _broadAspect;
  const bool narrow = IsGiven(_narrow) && screen.x < screen.y * _narrowAspect;
  const bool wide = screen.x >= screen.y * _aspect || (square && !stickInTheMiddle);
  ButtonCoordinates place = wide ? _wide : broad ? _broad : square ? _square : narrow ? _narrow : _tall;
  for (const auto& [text, size] : _fontSizes) {
    if (text) text->SetFontSize(wide ? _wideFontSize : size);
  }
  _placedTall = !wide && !broad && !square && !narrow;
  if (_mirrored && screen.x >= screen.y * _mirroredAspect) place = Mirrored(place);
  const Ref<RectTransform> rect = GetRectTransform();
  rect->SetAnchors(place.AnchorMin, place.AnchorMax);
  rect->SetAnchoredPosition(place.Position);
  // A zero length leaves that side as it is, so that a column that fits its words keeps the height that it was fitted
  // to: the prefab's own, taken before the fitting, is nothing.
  const Vector2 size = rect->SizeDelta();
  rect->SetSizeDelta({place.Size.x != 0 ? place.Size.x : size.x, place.Size.y != 0 ? place.Size.y : size.y});
}

TORVANE_TYPE(WideWindowPlacement);

}  // namespace torvane
