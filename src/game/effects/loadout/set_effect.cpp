/*
 * Ties an effect to a set by its id, taking its strength from the number of pieces worn when it is
 * initialised.
 */
#include "game/effects/loadout/set_effect.h"

#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/inventory/equip_set_manager.h"

namespace torvane {

void SetEffect::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  TORVANE_FIELDS(archive, _equipSetId);
  TORVANE_KEYS(archive, "sound", _activationSound);
}

void SetEffect::InitEffect(const Ref<Entity>& entity) {
  SetQuantity(_links->EquipSetManager->GetEquipSetQuantity(_equipSetId));
}

// Works for any amount, not just the pieces worn now; a negative value is shown as 0.
std::string SetEffect::GetCurrentValue(int amount) const {
  return Helpers::FloatToString(std::max(GetParamValueByQuantity(amount), 0.f));
}

}  // namespace torvane
