#pragma once

#include "engine/async/task.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

enum class ServiceType { Facebook, Platform };
TORVANE_ENUM(ServiceType, Facebook, Platform);

enum class ServiceAuthResult { Authenticated, Error, Cancelled, Disabled };
TORVANE_ENUM(ServiceAuthResult, Authenticated, Error, Cancelled, Disabled);

/// `Conflict`: the outside account belongs to another game account.
enum class ServiceLinkResult { Linked, Error, Cancelled, Conflict, Unlinked, Disabled };
TORVANE_ENUM(ServiceLinkResult, Linked, Error, Cancelled, Conflict, Unlinked, Disabled);

/// Attaches outside accounts to the game account, so that it can be opened on another device.
class IServiceLinker {
 public:
  virtual ~IServiceLinker() = default;

  virtual Task<ServiceLinkResult> LinkServiceAsync(ServiceType serviceType) = 0;
  /// Only signs this device out of the service; the link on the server stays.
  virtual Task<ServiceLinkResult> UnlinkServiceAsync(ServiceType serviceType) = 0;
  virtual bool IsServiceLinked(ServiceType serviceType) const = 0;
  virtual void SetServiceLinkedLocally(ServiceType serviceType, bool isLinked) = 0;
};

Task<> UnlinkAll(Ref<IServiceLinker> linker);
/// The preserved service is marked as linked on this device.
Task<> UnlinkAllExcept(Ref<IServiceLinker> linker, std::optional<ServiceType> serviceTypeToPreserve);
bool IsAnyServiceLinked(Ref<IServiceLinker> linker);

}  // namespace torvane
