// The rule that the offers of abilities rely on: every card of a run is dealt once its room's fight is over.

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/loot/chests/directional_lootbox_config.h"

namespace torvane {
namespace {

constexpr std::string_view kAbilityChests = "config/loot/AbilitiesLootboxConfig";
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

}  // namespace

TORVANE_CONTENT_CHECK(CheckActivesOnOffer);

}  // namespace torvane
