#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/inventory/skins/serializable_character_skin.h"

namespace torvane {

/// One look of the hero.
class CharacterSkinConfig : public Object {
 public:
  void Describe(Archive& archive) override;
  /// A record by which a screen can show the skin, owned or not.
  Shared<SerializableCharacterSkin> ToSerializableCharacterSkin() const {
    return New<SerializableCharacterSkin>(Key, MainParams->IntOr("rarity"));
  }

  std::string Key;
  Shared<ParametersDataCollection> MainParams = New<ParametersDataCollection>();
  /// The first names an effect that the skin brings into every run.
  Shared<MechParamsCollection> MechParams = New<MechParamsCollection>();
};

/// Every skin, in the order in which they are shown.
class CharacterSkinsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Empty for an unknown key.
  Ref<CharacterSkinConfig> GetItemConfigByKey(std::string_view key) const;

  std::vector<Shared<CharacterSkinConfig>> Skins;
};

/// The models that make up each skin.
class CharacterSkins : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Null for an unknown key.
  const std::vector<AssetReferenceGameObject>* GetCharacterSkin(std::string_view key) const {
    return _characterSkins.Find(key);
  }

 private:
  OrderedMap<std::string, std::vector<AssetReferenceGameObject>> _characterSkins;
};

}  // namespace torvane
