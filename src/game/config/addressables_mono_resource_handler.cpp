/*
 * Gathers asset handles on a scene object, so that they can be polled together and are released
 * together in OnDestroy.
 */
#include "game/config/addressables_mono_resource_handler.h"

#include "engine/scene/scene_object.h"
#include "game/core/assets/addressables_utils.h"

namespace torvane {

TORVANE_TYPE(AddressablesMonoResourceHandler);

// The object must not be null. Repeated calls share one handler, so handles from different callers
// end up in the same list.
Ref<AddressablesMonoResourceHandler> AddressablesMonoResourceHandler::GetFromGameObject(const Ref<SceneObject>& go) {
  return go->GetOrAddComponent<AddressablesMonoResourceHandler>();
}

bool AddressablesMonoResourceHandler::IsLoadedAsyncContent() const {
  return AddressablesUtils::IsCompletedHandles(_handledResources);
}

void AddressablesMonoResourceHandler::OnDestroy() { AddressablesUtils::ReleaseHandles(_handledResources); }

}  // namespace torvane
