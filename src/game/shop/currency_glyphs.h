#pragma once

#include <string>
#include <string_view>

#include "engine/serial/enum_names.h"

namespace torvane {

enum class CurrencyGlyph {
  Gold,
  Gems,
  Bought,
  UpgradeItemPlus,
  Ads,
  Timer,
  NoAdsAmulet,
  SilverChestKeys,
  EpicChestKeys,
  RevivalPotion,
  GuildCoins,
  BossLairPoints,
};
TORVANE_ENUM(CurrencyGlyph, Gold, Gems, Bought, UpgradeItemPlus, Ads, Timer, NoAdsAmulet, SilverChestKeys,
             EpicChestKeys, RevivalPotion, GuildCoins, BossLairPoints);

enum class GlyphAsset { Common, Small };
TORVANE_ENUM(GlyphAsset, Common, Small);

/// The rich-text tags that put a currency's icon into a price or a counter.
namespace CurrencyGlyphs {

inline constexpr char CommonSpriteAsset[] = "curr_tmp_atlas_v2";
inline constexpr char SmallSpriteAsset[] = "curr_tmp_atlas_small";
inline constexpr char EventTournamentSpriteAsset[] = "curr_tmp_atlas_event_tournament";

std::string GetByName(CurrencyGlyph name, GlyphAsset glyphAsset = GlyphAsset::Common);
/// Throws `std::invalid_argument` for a name that is no `CurrencyGlyph`.
std::string GetByName(std::string_view name, GlyphAsset glyphAsset = GlyphAsset::Common);
/// Fills the atlas name into a tag template.
std::string FormatGlyph(std::string_view glyph, GlyphAsset glyphAsset);
/// Knows "battle_pass", "boss" and "equip"; empty for any other.
std::string GetEventTournamentByName(std::string_view name);

}  // namespace CurrencyGlyphs

}  // namespace torvane
