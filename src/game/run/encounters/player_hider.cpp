/*
 * Switches the hero's child objects and the extra listed ones off and on again. Hiding records
 * what it turned off in _hiddenObjects, and showing revives just that record and then empties it.
 * Whatever was inactive before the meeting therefore stays inactive.
 */
#include "game/run/encounters/player_hider.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/scene_helpers.h"

namespace torvane {

TORVANE_TYPE(PlayerHider);

void PlayerHider::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _ignoredObjects, _hideObjects);
}

std::vector<Ref<Transform>> PlayerHider::HideableParts() const {
  std::vector<Ref<Transform>> parts = GetTransform()->Children();
  // Empty references are left out because SetHide calls through each part unchecked.
  std::ranges::copy_if(_hideObjects, std::back_inserter(parts),
                       [](const auto& part) { return static_cast<bool>(part); });
  return parts;
}

void PlayerHider::SetHide(bool value) {
  for (const Ref<Transform>& part : HideableParts()) {
    const Ref<SceneObject> object = part->GetSceneObject();
    if (!value) {
      if (Contains(_hiddenObjects, object)) object->SetActive(true);
    } else if (object->ActiveSelf() && std::ranges::count(_ignoredObjects, object) == 0) {
      object->SetActive(false);
      _hiddenObjects.push_back(object);
    }
  }
  if (!value) _hiddenObjects.clear();

  Helpers::SetActive(RuntimeGeneratedObjects, !value);
  if (const Ref<NavMeshAgent> agent = GetComponent<NavMeshAgent>()) agent->SetEnabled(!value);
}

}  // namespace torvane
