#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;

/// What one spell gun fires.
class SpellGunElement : public Object {
 public:
  void Describe(Archive& archive) override;

  std::string Id;
  Shared<BaseEffect> DefaultSpell;
  /// Fired instead once the item has its added mechanic.
  Shared<BaseEffect> CustomSpell;
  /// In the hero's hand. Each of the other three that a file leaves out is the one before it: the custom gun is the
  /// default one, the menu's default is the hand's, and the menu's custom is the hand's custom.
  AssetReferenceGameObject DefaultGunRef;
  AssetReferenceGameObject CustomGunRef;
  /// Shown by itself.
  AssetReferenceGameObject DefaultMenuCraftGunRef;
  AssetReferenceGameObject CustomMenuCraftGunRef;
  std::string EffectSound;
};

/// The spells of all spell guns.
class SpellGunList : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Empty, with an error in the log, for an unknown id.
  Ref<SpellGunElement> GetSpellGunConfigById(std::string_view id) const;

  std::vector<Shared<SpellGunElement>> SpellGunElements;
};

}  // namespace torvane
