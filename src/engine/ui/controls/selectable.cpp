/*
 * Pointer events, enabling and SetInteractable only change flags; UpdateState derives the one
 * state from them and announces it when it differs. Canvas groups count in IsInteractable, but do
 * not make the state Disabled.
 */
#include "engine/ui/controls/selectable.h"

#include "engine/async/time.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

constexpr float kRiseSeconds = 0.1f;

}  // namespace

void Selectable::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _interactable, sinks, greysOut);
  if (archive.IsReading()) UpdateState();
}

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  UpdateState();
}

bool Selectable::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  for (const Ref<CanvasGroup>& group : GetComponentsInParent<CanvasGroup>()) {
    if (!group->Enabled()) continue;
    if (!group->interactable) return false;
    // A group that ignores its parents still has its own say above, then ends the search.
    if (group->ignoreParentGroups) break;
  }
  return true;
}

float Selectable::PressDepth() const {
  if (!sinks) return 0;
  // After the press ends the depth falls evenly: 0.025 seconds later it is 0.75. The initial
  // release time of minus infinity gives 0.
  return _state == SelectionState::Pressed ? 1 : Clamp01(1 - (Time::UnscaledNow() - _releasedAt) / kRiseSeconds);
}

Ref<Image> Selectable::GetImage() const { return GetComponent<Image>(); }

void Selectable::OnPointerDown(const PointerEventData&) {
  // Decided once, when the finger lands: a control that becomes interactable under a resting
  // finger does not sink.
  _held = IsInteractable();
  _fingerLeft = false;
  UpdateState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  _held = false;
  UpdateState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  _fingerLeft = false;
  UpdateState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  _fingerLeft = true;
  UpdateState();
}

void Selectable::OnDisable() {
  _held = false;
  UpdateState();
}

void Selectable::UpdateState() {
  using enum SelectionState;
  const SelectionState state = !_interactable ? Disabled : _held && !_fingerLeft ? Pressed : Normal;
  if (state == _state) return;
  // Sliding off or being disabled counts as a release too. The state is already the new one when
  // listeners run.
  if (std::exchange(_state, state) == Pressed) _releasedAt = Time::UnscaledNow();
  StateChanged.Raise(state);
}

}  // namespace engine
