#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// How one main weapon looks and fires.
struct WeaponForItem {
  void Describe(Archive& archive);

  std::string itemName;
  /// In the hero's hand.
  AssetReferenceGameObject DefaultWeaponRef;
  /// Shown by itself; the hand's, if a file leaves it out.
  AssetReferenceGameObject MenuPreviewWeaponRef;
  Shared<BaseEffect> DefaultSpell;
  /// From the second rarity up.
  Shared<BaseEffect> CustomSpell;
  std::string EffectSound;
};

/// The records of all main weapons.
class WeaponsList : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Null, with an error in the log, for an unknown id.
  const WeaponForItem* GetWeaponConfigById(std::string_view id) const;
  /// Empty for an unknown id.
  AssetReference GetAssetReferenceGameObject(std::string_view id, bool menuPreviewWeaponRef) const;

 private:
  std::vector<WeaponForItem> _weaponsForItems;
};

}  // namespace torvane
