#pragma once

#include "game/inventory/items/serializable_item.h"

namespace torvane {

/// One owned look of the hero. Item views can show it like an item.
class SerializableCharacterSkin : public IItem {
 public:
  static constexpr char DefaultCharacterSkin[] = "boy";
  static constexpr int kDefaultRarity = 2;

  explicit SerializableCharacterSkin(std::string_view key = {}, int rarity = kDefaultRarity, int level = 1,
                                     bool useCharacterSkin = true);

  void Describe(Archive& archive) override;
  Shared<SerializableCharacterSkin> Clone() const;
  bool IsConsumable() const override { return false; }

  /// Whether the skin's own look is worn instead of the armour's. The default skin has none.
  bool UseCharacterSkin() const { return _useCharacterSkin && IsNotDefaultCharacterSkin(); }
  void SetUseCharacterSkin(bool value) { _useCharacterSkin = value; }

  bool IsNotDefaultCharacterSkin() const { return IsNotDefaultCharacterSkin(Key); }
  static bool IsNotDefaultCharacterSkin(std::string_view key) { return key != DefaultCharacterSkin; }

 private:
  bool _useCharacterSkin;
};

}  // namespace torvane
