/*
 * Behaviours added to UI buttons: locking with an explanation, opening a web address, and an
 * image's shine that follows whether the button can be pressed. Lock and Unlock set the same three
 * things to opposite values: the overlay's visibility, the button's interactability and the listed
 * images. A change to one therefore needs its counterpart in the other. The link and shine
 * components find their neighbours on the same object in Start.
 */
#include "game/ui/widgets/small_buttons.h"

#include "engine/input/device.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/visuals/visual_widgets.h"

namespace torvane {

TORVANE_TYPE(LockableButton);
TORVANE_TYPE(LinkButton);
TORVANE_TYPE(UIShinyButton);

void LockableButton::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _button, _lockButton, _lockedTextTerm);
  TORVANE_OPTIONAL_FIELDS(archive, _lockedGroupTerm, _grauscaledElements, _clearOf);
}

void LockableButton::Lock() {
  _lockButton->GetSceneObject()->SetActive(true);
  // Replacing the listener, not adding one, keeps repeated calls of Lock from showing several
  // tooltips for one tap.
  _lockButton->RemoveAllAndAddListener(Action<>(this, &LockableButton::ShowTooltip));
  _button->SetInteractable(false);
  // The flag is the image's, not the greying's: off is grey.
  for (const Ref<ImageDisablerAsGrayscaled>& element : _grauscaledElements) element->SetEnabled(false);
}

void LockableButton::Unlock(Action<> onClick) {
  _lockButton->GetSceneObject()->SetActive(false);
  _button->SetInteractable(true);
  // The lambda holds its own copy of the action, and a later Unlock replaces it. An empty action
  // leaves a button that can be pressed and does nothing.
  _button->RemoveAllAndAddListener(Action<>(this, [onClick] {
    if (onClick) onClick();
  }));
  for (const Ref<ImageDisablerAsGrayscaled>& element : _grauscaledElements) element->SetEnabled(true);
}

void LockableButton::ShowTooltip() {
  const std::string text = _lockedGroupTerm.empty() ? Helpers::TryGetTranslation(_lockedTextTerm)
                                                    : Helpers::TryGetTranslation(_lockedTextTerm, _lockedGroupTerm);
  // The text is translated above, hence the variant that doesn't translate again.
  _tooltipHelper->ShowToolTipNotTranslate(GetSceneObject(), text, ScreensNames::Tooltip, TooltipType::Message, nullptr,
                                          _clearOf);
}

void LinkButton::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _urlToOpen);
}

void LinkButton::Start() {
  if (const Ref<Button> button = GetComponent<Button>()) button->OnClick.Subscribe(this, &LinkButton::OnButtonClick);
}

void LinkButton::OnButtonClick() { Device::OpenUrl(_urlToOpen); }

void UIShinyButton::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _button, _stopPlayIfNotInteractable);
}

void UIShinyButton::Start() {
  // A button named in the serialized data wins; the object's own is the fallback.
  if (!_button) _button = GetComponent<Selectable>();
  _image = GetComponent<Image>();
}

void UIShinyButton::StartPlay(bool play) {
  if (_image) _image->shine = play;
}

void UIShinyButton::Update() {
  // While the flag is on, this overrides StartPlay: after StartPlay(false) on a pressable button,
  // the next Update turns the shine back on.
  if (!_stopPlayIfNotInteractable || !_button || !_image) return;
  const bool interactable = _button->IsInteractable();
  if (_image->shine != interactable) StartPlay(interactable);
}

}  // namespace torvane
