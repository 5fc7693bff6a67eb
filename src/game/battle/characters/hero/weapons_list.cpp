/*
 * Finds a main weapon's record by its item name in a list read from an archive, and reports gaps
 * in that list to the log.
 */
#include "game/battle/characters/hero/weapons_list.h"

#include "engine/base/find_by.h"
#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "game/effects/base_effect.h"

namespace torvane {

TORVANE_TYPE(WeaponsList);

void WeaponForItem::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, itemName, DefaultWeaponRef, MenuPreviewWeaponRef, DefaultSpell, CustomSpell);
  TORVANE_KEYS(archive, "sound", EffectSound);
  // Filled in while reading, so that no lookup needs a fallback of its own.
  if (archive.IsReading() && MenuPreviewWeaponRef.IsEmpty()) MenuPreviewWeaponRef = DefaultWeaponRef;
}

void WeaponsList::Describe(Archive& archive) { TORVANE_FIELDS(archive, _weaponsForItems); }

const WeaponForItem* WeaponsList::GetWeaponConfigById(std::string_view id) const {
  const WeaponForItem* weapon = FindBy(_weaponsForItems, &WeaponForItem::itemName, id);
  if (!weapon) LogError("Need add weapon - {} to {}", id, Name());
  return weapon;
}

AssetReference WeaponsList::GetAssetReferenceGameObject(std::string_view id, bool menuPreviewWeaponRef) const {
  const WeaponForItem* weapon = FindBy(_weaponsForItems, &WeaponForItem::itemName, id);
  // An unknown id passes silently here, where GetWeaponConfigById logs it; the error below is for
  // a known weapon whose chosen reference is empty.
  if (!weapon) return {};
  const AssetReference& reference = menuPreviewWeaponRef ? weapon->MenuPreviewWeaponRef : weapon->DefaultWeaponRef;
  if (reference.IsEmpty()) LogError("Need set ref for: {} in {}", id, Name());
  return reference;
}

}  // namespace torvane
