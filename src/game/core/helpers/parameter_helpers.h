#pragma once

#include <optional>

#include "game/data/parameters/parameter.h"

namespace torvane {

class InventoryManager;
class ParametersDataCollection;
class SerializableItem;

/// Reading parameters, and showing and naming items.
namespace Helpers {

/// These also take an empty collection.
float GetFloatOrDefault(const Ref<ParametersDataCollection>& collection, std::string_view key);
int GetIntOrDefault(const Ref<ParametersDataCollection>& collection, std::string_view key);
std::optional<std::string> GetStringOrDefault(const Ref<ParametersDataCollection>& collection, std::string_view key);

/// The worn fast, heavy, magic and basic weapon, each empty when its slot is.
std::array<Shared<SerializableItem>, 4> GetEquippedSpellGuns(const Ref<InventoryManager>& inventoryManager);

/// "sword{Rarity=3}{Level=5}", with rarities counted from 1; just the key for a consumable.
std::string GetItemNameForAnalytics(const Ref<SerializableItem>& item);
/// The same from a loot key.
std::string GetItemNameForAnalytics(std::string_view itemKey);

/// The order of an item's panel: ranked parameters first, then the others by their translated names.
FloatParameters SortedItemMuliplyParams(FloatParameters multiplyParams);
std::string TryGetSecondParamTranslation(std::string_view key);
bool IsPercentageParameter(const ParameterFloat& parameter);
/// The number of shells to show beside a damage parameter; 0 for a single one, and for other parameters.
int GetCountedParameter(std::string_view parameterKey, const Ref<ParametersDataCollection>& collection);

}  // namespace Helpers

}  // namespace torvane
