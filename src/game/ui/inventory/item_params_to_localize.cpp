/*
 * Loads pairs of names from an archive and finds one name of a pair by the other.
 */
#include "game/ui/inventory/item_params_to_localize.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(ItemParamsToLocalize);

void LocalizationParam::Describe(Archive& archive) {
  archive.Field("_mechParam", MechParam);
  archive.Field("_paramName", ParamName);
}

void ItemParamsToLocalize::Describe(Archive& archive) { TORVANE_FIELDS(archive, _items); }

std::optional<std::string> ItemParamsToLocalize::GetParamName(std::string_view mech) const {
  // The first match wins, so a second entry for the same mechanic has no effect.
  const auto found = std::ranges::find(_items, mech, &LocalizationParam::MechParam);
  return found == _items.end() ? std::nullopt : std::optional(found->ParamName);
}

}  // namespace torvane
