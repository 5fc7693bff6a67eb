/*
 * Taps and calls meet in Set, which switches the others of the group off before it reports its own
 * change. Groups hold the list of their toggles, and SetGroup maintains it.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace engine {

TORVANE_TYPE(Toggle);
TORVANE_TYPE(ToggleGroup);

void ToggleGroup::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, allowSwitchOff);
}

void Toggle::Describe(Archive& archive) {
  Selectable::Describe(archive);
  TORVANE_FIELDS(archive, _isOn);
  TORVANE_OPTIONAL_FIELDS(archive, _group, _whenOn, _whenOff);
}

void Toggle::OnEnable() {
  SetGroup(_group ? _group : GetComponentInParent<ToggleGroup>());
  Show();
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
  // Removing itself first keeps a toggle from being listed twice, as OnEnable joins the same group
  // again each time.
  if (_group) std::erase_if(_group->_toggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle == this; });
  _group = group;
  if (_group) _group->_toggles.push_back(this);
  if (_isOn) TurnOthersOff(true);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable() && !(_isOn && _group && !_group->allowSwitchOff)) SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
  // `_isOn` changes before anything is called, so a listener that sets the same value again ends
  // here.
  if (std::exchange(_isOn, on) == on) return;
  if (on) TurnOthersOff(notify);
  Show();
  if (notify) OnValueChanged.Raise(on);
}

void Toggle::TurnOthersOff(bool notify) {
  if (!_group) return;
  // Goes over a copy, since a listener may move toggles between groups and so change the list.
  for (const Ref<Toggle>& other : std::vector(_group->_toggles)) {
    if (other && other != this) other->Set(false, notify);
  }
}

void Toggle::Show() {
  if (_whenOn) _whenOn->SetActive(_isOn);
  if (_whenOff) _whenOff->SetActive(!_isOn);
}

}  // namespace engine
