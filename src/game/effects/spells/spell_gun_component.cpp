/*
 * Builds the hero's slots from his worn items and works out what his parameters do to their
 * cooldowns. A slot's place in the list is its index, its action and the choice of its parameter
 * keys, so empty places are kept too.
 */
#include "game/effects/spells/spell_gun_component.h"

#include "engine/scene/scene_object.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/vfx/switch_components.h"

namespace torvane {
namespace {

// Keeps a cooldown above zero at one end and below double at the other.
constexpr float kMaxCooldownChange = 0.99f;
// In slot order. A slot past the end of this list gets no keys.
constexpr std::array kSlotKinds{"Fast", "Heavy", "Magic"};

}  // namespace

void SpellGunUsing::SetVisibilityOnPlayer(bool visible) const {
  // Without a gun model there is nothing to swap, and the main weapon stays as it is.
  if (!SpellGunOnPlayer) return;
  if (MainWeaponOnPlayer) MainWeaponOnPlayer->GetSceneObject()->SetActive(!visible);
  if (const auto& vfx = SpellGunOnPlayer->SwitchVFX) visible ? vfx->Enable() : vfx->Disable();
  SpellGunOnPlayer->GetSceneObject()->SetActive(visible);
}

void SpellGunUsing::SetWeaponCdModKey() {
  if (WeaponIndex >= std::ssize(kSlotKinds)) return;
  WeaponCdModKey = fmt::format("{}WeaponCdMod", kSlotKinds[WeaponIndex]);
  WeaponInstantCdModKey = fmt::format("{}WeaponInstantCd", kSlotKinds[WeaponIndex]);
}

float SpellGunUsing::RemainingCooldown() const {
  return Parameters.GetOr(SpellGunComponent::CurrentTimeAfterAttackMax);
}

float SpellGunComponent::GetRealTimeAfterAttackMax(const SpellGunUsing& slot) const {
  const float cooldown = slot.Parameters.GetOr(CharacteristicsNames::TimeAfterAttackMax);
  const float modifier = Helpers::GetFloatOrDefault(_parametersDataCollection, slot.WeaponCdModKey);
  // A positive modifier shortens: 10 seconds with 0.2 give 8, and with -0.5 give 15. A modifier of
  // 2 is cut to 0.99 and leaves 0.1 seconds.
  return cooldown - std::clamp(modifier, -kMaxCooldownChange, kMaxCooldownChange) * cooldown;
}

bool SpellGunComponent::CheckInstantCd(const SpellGunUsing& slot) const {
  const float chance = Helpers::GetFloatOrDefault(_parametersDataCollection, slot.WeaponInstantCdModKey);
  // The first test matters when the draw is exactly 0, which a chance of 0 would otherwise match.
  return chance > 0 && chance >= CashedRandomGenerator::RangeFloat(0, 1);
}

SpellGunComponent::SpellGunComponent(std::span<const Shared<SerializableItem>> items,
                                     Ref<ParametersDataCollection> heroParameters)
    : _parametersDataCollection(std::move(heroParameters)) {
  for (const Shared<SerializableItem>& item : items) {
    const auto slot = New<SpellGunUsing>();
    // Read before the push, so it is the position that the slot is about to take.
    slot->WeaponIndex = static_cast<int>(SpellGunUsings.size());
    slot->SpellAction = static_cast<SpellAction>(slot->WeaponIndex);
    slot->SpellGunItem = item;
    slot->SetWeaponCdModKey();
    SpellGunUsings.push_back(slot);
    // An empty slot is already in the list by now, so the later ones keep their indexes. It just
    // gets no phase lengths.
    if (!item) continue;
    for (const std::string key : {CharacteristicsNames::TimeBeforeAttackMax, CharacteristicsNames::TimeAttackMax,
                                  CharacteristicsNames::TimeAfterAttackMax}) {
      slot->Parameters[key] = Helpers::GetFloatOrDefault(item->MultiplyParams, key);
      // The prefixed key must match the CurrentTime constants of the component, through which the
      // rest is read.
      slot->Parameters["current_" + key] = 0;
    }
  }
}

}  // namespace torvane
