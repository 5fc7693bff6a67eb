/*
 * Describes the skin assets to the archive and finds a skin's config by its key.
 */
#include "game/inventory/skins/character_skins_config.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(CharacterSkinConfig);
TORVANE_TYPE(CharacterSkinsConfig);
TORVANE_TYPE(CharacterSkins);

void CharacterSkinConfig::Describe(Archive& archive) {
  // The names and the members are matched by position, so both lists have to keep the same order.
  archive.Fields("_key, _mainParams, _mechParams", {Key, MainParams, MechParams});
}

void CharacterSkinsConfig::Describe(Archive& archive) { archive.Field("_skins", Skins); }

Ref<CharacterSkinConfig> CharacterSkinsConfig::GetItemConfigByKey(std::string_view key) const {
  // The first match wins if a key occurs twice. Entries are read without a check, so the list must
  // not hold an empty one.
  const auto found = std::ranges::find_if(Skins, [&](const auto& skin) { return skin->Key == key; });
  return found == Skins.end() ? nullptr : *found;
}

void CharacterSkins::Describe(Archive& archive) { TORVANE_FIELDS(archive, _characterSkins); }

}  // namespace torvane
