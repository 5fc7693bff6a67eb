/*
 * Reads single values out of a parameter collection, and sorts, translates and names items and
 * their parameters for panels and analytics. The readers turn an empty collection into a default,
 * so `GetCountedParameter` can hand its own on unchecked. Both analytics overloads build their
 * names in `NameForAnalytics`, which keeps an item and a loot key in the same form.
 */
#include "game/core/helpers/parameter_helpers.h"

#include "engine/base/checked.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

namespace Helpers {
namespace {

namespace Names = CharacteristicsNames;

// Doubled braces print as single ones. The rarity comes in counted from 0, so 2 is written as
// "{Rarity=3}", while the level is written as it is.
std::string NameForAnalytics(std::string_view key, int rarity, int level) {
  return fmt::format("{}{{Rarity={}}}{{Level={}}}", key, rarity + 1, level);
}

}  // namespace

float GetFloatOrDefault(const Ref<ParametersDataCollection>& collection, std::string_view key) {
  return collection ? collection->FloatOr(key) : 0;
}

int GetIntOrDefault(const Ref<ParametersDataCollection>& collection, std::string_view key) {
  return collection ? collection->IntOr(key) : 0;
}

std::optional<std::string> GetStringOrDefault(const Ref<ParametersDataCollection>& collection, std::string_view key) {
  // A missing parameter gives an empty optional, which a caller can tell from one that holds an
  // empty string.
  const Ref<ParameterString> text = collection ? collection->GetString(key) : nullptr;
  return text ? std::optional(text->Value) : std::nullopt;
}

std::array<Shared<SerializableItem>, 4> GetEquippedSpellGuns(const Ref<InventoryManager>& inventoryManager) {
  const auto worn = [&](std::string_view type) { return inventoryManager->GetWornItemByType(type); };
  return {worn(Names::WeaponFast), worn(Names::WeaponHeavy), worn(Names::WeaponMagic), worn(Names::WeaponBasic)};
}

std::string GetItemNameForAnalytics(const Ref<SerializableItem>& item) {
  if (!item) return {};
  return item->IsConsumable() ? item->Key : NameForAnalytics(item->Key, item->Rarity, item->Level);
}

std::string GetItemNameForAnalytics(std::string_view itemKey) {
  if (ConsumablesInfo::IsStringConsumable(itemKey)) return std::string(itemKey);
  const auto parsed = LootValueCalculatorService::ParseParametrizedFunction(itemKey);
  // A key that doesn't parse is reported unchanged, so this overload returns a name for plain keys
  // too.
  if (!parsed) return std::string(itemKey);
  // A key without a level counts as level 1.
  return NameForAnalytics(parsed->FunctionName, parsed->IntParams.GetOr("Rarity"), parsed->IntParams.GetOr("Level", 1));
}

FloatParameters SortedItemMuliplyParams(FloatParameters multiplyParams) {
  // Sorts by the negated rank, then by name: ranks 3, 1 and 0 become -3, -1 and 0, so the highest
  // rank comes first and the unranked come last. Ranked parameters get an empty name, and the
  // stable sort leaves equal ranks in their incoming order.
  std::ranges::stable_sort(multiplyParams, {}, [](const Shared<ParameterFloat>& parameter) {
    const int rank = Names::ParamsToShow.GetOr(parameter->Key);
    return std::pair(-rank, rank == 0 ? TryGetSecondParamTranslation(parameter->Key) : "");
  });
  return multiplyParams;
}

std::string TryGetSecondParamTranslation(std::string_view key) {
  return TryGetTranslation(key, LocalizationAliases::ParametersGroup);
}

bool IsPercentageParameter(const ParameterFloat& parameter) {
  return IndexOf(Names::PercentageParameterNames, parameter.Key) >= 0;
}

int GetCountedParameter(std::string_view parameterKey, const Ref<ParametersDataCollection>& collection) {
  const int shells = GetIntOrDefault(collection, Names::ShellQuantity);
  // Five shells give 5 for a listed parameter and 0 for any other. Exactly one shell also gives 0,
  // so the caller has a single value that means there is no count to show.
  return shells != 1 && IndexOf(Names::CountedParameterNames, parameterKey) >= 0 ? shells : 0;
}

}  // namespace Helpers

}  // namespace torvane
