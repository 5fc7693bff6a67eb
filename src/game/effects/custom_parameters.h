#pragma once

#include "game/prelude.h"

namespace torvane {

class InventoryManager;

/// An effect that takes its parameters from the hero's items, not from a mechanic's arguments.
class ICustomParameters {
 public:
  virtual ~ICustomParameters() = default;
  virtual std::vector<std::string> GetParameters(const Ref<InventoryManager>& inventoryManager) const = 0;
};

}  // namespace torvane
