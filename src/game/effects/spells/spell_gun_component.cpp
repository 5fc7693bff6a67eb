#include "game/effects/spells/spell_gun_component.h"

#include "game/core/helpers/parameter_helpers.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

SpellGunComponent::SpellGunComponent(std::span<const Shared<SerializableItem>> items) {
  for (const Shared<SerializableItem>& item : items) {
    const auto slot = New<SpellGunUsing>();
    slot->WeaponIndex = static_cast<int>(SpellGunUsings.size());
    slot->SpellAction = static_cast<SpellAction>(slot->WeaponIndex);
    slot->SpellGunItem = item;
    SpellGunUsings.push_back(slot);
    if (!item) continue;
    for (const std::string key : {"timeBeforeAttackMax", "timeAttackMax", "timeAfterAttackMax"}) {
      slot->Parameters[key] = Helpers::GetFloatOrDefault(item->MultiplyParams, key);
      slot->Parameters["current_" + key] = 0;
    }
  }
}

}  // namespace torvane
