/*
 * Moves a HUD element to one of four serialized sets of anchors, position and size. UpdateSide
 * runs once at start and again whenever the settings raise their side event, asking
 * CurrentCoordinates each time which set applies.
 */
#include "game/ui/settings/ui_side_control_component.h"

#include "engine/serial/archive.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/ui/settings/settings_config.h"

namespace torvane {

TORVANE_TYPE(UISideControlComponent);

void ButtonCoordinates::Describe(Archive& archive) { TORVANE_FIELDS(archive, Position, AnchorMin, AnchorMax, Size); }

void UISideControlComponent::Describe(Archive& archive) {
  UiComponent::Describe(archive);
  TORVANE_FIELDS(archive, _leftCoordinates, _middleCoordinates, _rightCoordinates, _autoCoordinates);
}

void UISideControlComponent::Start() {
  if (_settings) _settings->OnChangeSideEvent.Subscribe(this, &UISideControlComponent::UpdateSide);
  UpdateSide();
}

const ButtonCoordinates* UISideControlComponent::CurrentCoordinates() {
  if (!_settings) return nullptr;
  // Automatic activation is tested before the chosen side, so with it on even a player set to Left
  // gets _autoCoordinates.
  if (_activationConfig->AutoActivation) return &_autoCoordinates;
  switch (_settings->SelectedControlSide()) {
    case ControlSide::Left:
      return &_leftCoordinates;
    case ControlSide::Middle:
      return &_middleCoordinates;
    case ControlSide::Right:
      return &_rightCoordinates;
    default:
      return nullptr;
  }
}

void UISideControlComponent::UpdateSide() {
  const ButtonCoordinates* coordinates = CurrentCoordinates();
  // With no set to apply, the element keeps the rect it already has.
  if (!coordinates) return;
  const Ref<RectTransform> rect = GetRectTransform();
  // The position and the size delta are both relative to the anchors, so all three are set
  // together.
  rect->SetAnchors(coordinates->AnchorMin, coordinates->AnchorMax);
  rect->SetAnchoredPosition(coordinates->Position);
  rect->SetSizeDelta(coordinates->Size);
}

}  // namespace torvane
