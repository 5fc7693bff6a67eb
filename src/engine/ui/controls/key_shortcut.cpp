/*
 * Awake resolves the key's name once; LateUpdate then turns a press of that key into a click on
 * the button of the same object, provided that a raycast finds it reachable.
 */
#include "engine/ui/controls/key_shortcut.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"

namespace engine {

TORVANE_TYPE(KeyShortcut);

void KeyShortcut::Awake() {
  _code = FindKey(_key);
  if (!_code) LogError("KeyShortcut on {}: no key is called \"{}\"", GetTransform()->Path(), _key);
}

void KeyShortcut::LateUpdate() {
  // The press is taken last, because taking it uses it up: a button that is covered or not
  // interactable has to leave it for another shortcut. A key name that was not found ends here
  // too.
  if (!_code || !Input::GetKeyDown(*_code) || !IsReachable() || !Input::TakeKeyDown(*_code)) return;
  GetComponent<Button>()->OnPointerClick({});
}

bool KeyShortcut::IsReachable() const {
  const Ref<Button> button = GetComponent<Button>();
  if (!button || !button->IsInteractable()) return false;
  const Ref<RectTransform> rect = GetTransform().As<RectTransform>();
  if (!rect) return false;
  const Rect area = rect->ScreenRect();
  const Ref<SceneObject> hit = EventSystem::Raycast(area.Min() + area.Size() * _at);
  return hit && (hit == GetSceneObject() || hit->GetTransform()->IsChildOf(GetTransform()));
}

void KeyShortcut::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _key);
  TORVANE_OPTIONAL_FIELDS(archive, _at);
}

}  // namespace engine
