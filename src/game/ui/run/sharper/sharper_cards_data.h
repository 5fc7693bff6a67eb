#pragma once

#include <variant>

#include "engine/base/ordered_map.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

class ConsumablesInfo;

/// On what terms a sharper offers his game.
enum class PanelType { JustPlay, ForAds, AcceptDecline, ForCurrency, OnlyForAds };
TORVANE_ENUM(PanelType, JustPlay, ForAds, AcceptDecline, ForCurrency, OnlyForAds);

/// A card that is a chest.
struct LootBoxCardInfo {
  std::string Key;
  /// The keys of its picture and of its title.
  std::string KeyModel;
  std::string Localization;
};

/// Nothing, an ability's name, a bundle of consumables or a chest.
using SharperCard = std::variant<std::monostate, std::string, Shared<ConsumablesInfo>, LootBoxCardInfo>;

/// How a card game ended.
struct SharperCardsData {
  SharperCard SelectedCard;
  /// The deal's true ability cards.
  std::vector<std::string> Passives;
  std::vector<std::string> RerollPassives;
  OrderedMap<std::string, int> AbilityTokens;
};

}  // namespace torvane
