/*
 * Builds, serializes and copies the record of one skin.
 */
#include "game/inventory/skins/serializable_character_skin.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(SerializableCharacterSkin);

SerializableCharacterSkin::SerializableCharacterSkin(std::string_view key, int rarity, int level, bool useCharacterSkin)
    : _useCharacterSkin(useCharacterSkin) {
  // These three are inherited, so the initializer list cannot set them.
  Key = key;
  Rarity = rarity;
  Level = level;
}

void SerializableCharacterSkin::Describe(Archive& archive) {
  archive.Field("_key", Key);
  archive.Field("_rarity", Rarity);
  archive.Field("_level", Level);
  TORVANE_FIELDS(archive, _useCharacterSkin);
}

Shared<SerializableCharacterSkin> SerializableCharacterSkin::Clone() const {
  // Passes the stored flag rather than `UseCharacterSkin()`, which is false for the default skin
  // whatever the flag says.
  return New<SerializableCharacterSkin>(Key, Rarity, Level, _useCharacterSkin);
}

}  // namespace torvane
