/*
 * Builds the rich-text tag of an icon in two steps: the icon's position in a table goes into a
 * template, then the atlas name fills the template's placeholder. The common and small atlases
 * share one table, so both must keep their sprites in the same order.
 */
#include "game/shop/currency_glyphs.h"

#include "engine/base/format.h"
#include "game/prelude.h"

namespace torvane {

namespace CurrencyGlyphs {
namespace {

using enum CurrencyGlyph;

// In the order of the sprites in their atlases.
constexpr CurrencyGlyph kCurrencySprites[] = {Gold,          Gems,        Bought,          UpgradeItemPlus,
                                              RevivalPotion, GuildCoins,  BossLairPoints,  Ads,
                                              Timer,         NoAdsAmulet, SilverChestKeys, EpicChestKeys};
// The position is the sprite's index in the event tournament atlas, so reordering the names
// changes the icons.
constexpr std::string_view kEventTournamentSprites[] = {"battle_pass", "boss", "equip"};

// A negative index, for a name that is not in the table, gives an empty template and so an empty
// tag.
std::string TagTemplate(int spriteIndex) {
  return spriteIndex < 0 ? "" : "<sprite=\"{0}\" index=" + std::to_string(spriteIndex) + ">";
}

}  // namespace

std::string GetByName(CurrencyGlyph name, GlyphAsset glyphAsset) {
  // The index comes from the table, not from the enum's value: Ads has the value 4 but stands at
  // position 7, so its tag says index=7.
  return FormatGlyph(TagTemplate(IndexOf(kCurrencySprites, name)), glyphAsset);
}

std::string GetByName(std::string_view name, GlyphAsset glyphAsset) {
  if (const auto glyph = TryParseEnum<CurrencyGlyph>(name)) return GetByName(*glyph, glyphAsset);
  throw std::invalid_argument(std::string(name) + " is not an underlying value of the CurrencyGlyph enumeration.");
}

std::string FormatGlyph(std::string_view glyph, GlyphAsset glyphAsset) {
  return Format(glyph, glyphAsset == GlyphAsset::Small ? SmallSpriteAsset : CommonSpriteAsset);
}

std::string GetEventTournamentByName(std::string_view name) {
  return Format(TagTemplate(IndexOf(kEventTournamentSprites, name)), EventTournamentSpriteAsset);
}

}  // namespace CurrencyGlyphs

}  // namespace torvane
