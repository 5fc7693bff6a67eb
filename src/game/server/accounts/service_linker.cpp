/*
 * Goes through the services one after another, awaiting each sign-out before the next begins, and
 * asks the linker itself for their state.
 */
#include "game/server/accounts/service_linker.h"

namespace torvane {

// An empty optional equals no service type, so the loop preserves none.
Task<> UnlinkAll(Ref<IServiceLinker> linker) { return UnlinkAllExcept(linker, std::nullopt); }

Task<> UnlinkAllExcept(Ref<IServiceLinker> linker, std::optional<ServiceType> serviceTypeToPreserve) {
  for (const ServiceType type : EnumValues<ServiceType>()) {
    if (type == serviceTypeToPreserve) {
      linker->SetServiceLinkedLocally(type, true);
    } else {
      co_await linker->UnlinkServiceAsync(type);
    }
  }
}

bool IsAnyServiceLinked(Ref<IServiceLinker> linker) {
  return std::ranges::any_of(EnumValues<ServiceType>(),
                             [&](ServiceType type) { return linker->IsServiceLinked(type); });
}

}  // namespace torvane
