#pragma once

#include "game/data/tables/item_characteristics_container.h"

namespace torvane {

/// Marks the entries of things that fire.
class ISpellItem {
 public:
  virtual ~ISpellItem() = default;
};

/// The entry of a main weapon.
class WeaponItem : public ItemCharacteristicsContainerElement, public virtual ISpellItem {};

/// The entry of a fast, heavy or magic spell gun.
class SpellGunItem : public ItemCharacteristicsContainerElement, public virtual ISpellItem {};

/// The entry of a piece of armour.
class ArmorItem : public ItemCharacteristicsContainerElement {
 public:
  void Describe(Archive& archive) override;

  std::vector<std::string> ClothesNames;
};

/// The entry of a pet.
class PetItem : public ItemCharacteristicsContainerElement {};

}  // namespace torvane
