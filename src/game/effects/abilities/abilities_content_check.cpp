// The rules that the offers of abilities rely on: every card of a run is dealt once its room's fight is over, and no
// two abilities that a card can name look alike.

#include <algorithm>
#include <array>
#include <map>
#include <ranges>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/locale/localization.h"
#include "engine/serial/csv.h"
#include "game/core/text/localization_aliases.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/loot/chests/directional_lootbox_config.h"

namespace torvane {
namespace {

constexpr std::string_view kAbilityChests = "config/loot/AbilitiesLootboxConfig";
constexpr std::string_view kAbilityIcons = "sprites/abilities.csv";
constexpr std::string_view kAbilityIconPrefix = "ability/";
/// The active abilities that do their work after a fight as well as in one: they heal, or add time to a timed run.
constexpr std::array<std::string_view, 2> kActivesForAnyMoment = {"InstantHeal", "ExtraTime"};

/// Level-ups, shrines, the devil and the sharpers all deal their cards once no monster stands, and an active ability
/// acts at once and ends with its room: one that strikes monsters, or lasts a few seconds, would do nothing.
void CheckActivesOnOffer(ContentCheck& check) {
  const auto book = Assets::Load<EffectsBook>(EffectsBook::kKey);
  const auto chests = Assets::Load<DirectionalLootboxConfig>(std::string(kAbilityChests));
  for (const Shared<LootChest>& chest : chests->GetList()) {
    for (const Shared<LootRow>& row : chest->GetList()) {
      for (const Shared<BaseEffect>& active : book->InstantEffects) {
        if (active->EffectTypeName() != row->ID || std::ranges::count(kActivesForAnyMoment, active->TypeName()))
          continue;
        check.Report(fmt::format("sheets/abilities: chest {}, row {}", chest->ID(), row->ID),
                     "an active ability on a card acts once the room's fight is over, on nothing");
      }
    }
  }
}

/// A card shows an ability by its icon and its name, and the player reads the icon first: two abilities of a name of
/// their own under one icon read as one, or as a card dealt twice. Those without a name, which no card names, may
/// share one.
void CheckNamedAbilitiesLookApart(ContentCheck& check) {
  std::map<std::string, std::vector<std::string>, std::less<>> abilitiesByIcon;
  for (const CsvRow& row : ParseCsv(Content::ReadText(kAbilityIcons), kAbilityIcons) | std::views::drop(1)) {
    if (row.cells.size() != 2 || !row.cells[0].starts_with(kAbilityIconPrefix)) continue;
    const std::string ability = row.cells[0].substr(kAbilityIconPrefix.size());
    if (Localization::HasTerm(fmt::format("{}/{}", LocalizationAliases::AbilitiesGroup, ability)))
      abilitiesByIcon[row.cells[1]].push_back(ability);
  }
  for (const auto& [icon, abilities] : abilitiesByIcon) {
    if (abilities.size() < 2) continue;
    check.Report(fmt::format("{}: {}", kAbilityIcons, icon),
                 fmt::format("the abilities {} wear one icon, and read as one on a card", fmt::join(abilities, ", ")));
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckActivesOnOffer);
TORVANE_CONTENT_CHECK(CheckNamedAbilitiesLookApart);

}  // namespace torvane
