#pragma once

#include "game/prelude.h"

namespace torvane {

/// What a screen is shown with. Each screen has a record type of its own, and ignores any other.
class IScreenData : public Object {};

/// For a screen that wants a record but no content.
class EmptyScreenData : public IScreenData {};

/// Where the shop tab is to scroll: to a consumable's block, or else to a product's, or else to the top.
struct MoveToShopData {
  std::string ConsumableName;
  std::string ProductId;
  bool Glow = false;
};

}  // namespace torvane
