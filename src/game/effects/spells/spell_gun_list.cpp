/*
 * Reads the table of spell guns and finds an entry by its id. While reading, it fills the gun
 * models that were left out from those that were given.
 */
#include "game/effects/spells/spell_gun_list.h"

#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "game/effects/base_effect.h"

namespace torvane {

TORVANE_TYPE(SpellGunElement);
TORVANE_TYPE(SpellGunList);

void SpellGunElement::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Id, DefaultSpell, CustomSpell, DefaultGunRef, CustomGunRef, DefaultMenuCraftGunRef,
                 CustomMenuCraftGunRef);
  TORVANE_KEYS(archive, "sound", EffectSound);
  // Writing must not fill the gaps, or it would change the element it saves.
  if (!archive.IsReading()) return;
  // Most guns look the same at every rarity and in the menu.
  if (CustomGunRef.IsEmpty()) CustomGunRef = DefaultGunRef;
  if (DefaultMenuCraftGunRef.IsEmpty()) DefaultMenuCraftGunRef = DefaultGunRef;
  // Relies on CustomGunRef being filled by now. If only the default A is given, all four are A;
  // with a custom B, this one is B.
  if (CustomMenuCraftGunRef.IsEmpty()) CustomMenuCraftGunRef = CustomGunRef;
}

void SpellGunList::Describe(Archive& archive) { TORVANE_FIELDS(archive, SpellGunElements); }

Ref<SpellGunElement> SpellGunList::GetSpellGunConfigById(std::string_view id) const {
  for (const Shared<SpellGunElement>& element : SpellGunElements) {
    // The match is exact, and the first of several equal ids wins.
    if (element->Id == id) return element;
  }
  LogError("Need add weapon - {} to {}", id, Name());
  return nullptr;
}

}  // namespace torvane
