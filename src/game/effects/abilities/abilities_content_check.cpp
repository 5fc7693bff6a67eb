// The rules that the offers of abilities rely on: every card of a run is dealt once its room's fight is over, no
// two abilities that a card can name look alike, and a card's shares are its ability's.

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <ranges>
#include <regex>
#include <set>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/locale/localization.h"
#include "engine/serial/csv.h"
#include "engine/serial/field_walk.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/parameters/characteristics_names.h"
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

/// The classes whose shares the code works out from two numbers of theirs: Loyal Fury's full boost, at no health, is
/// its boost for each point of health lost over the share of health that a point is.
constexpr std::array<std::string_view, 1> kSharesWorkedOut = {"RageLowHpDamagePet"};

/// The shares, in percent, that an ability's numbers can be told as: a value added or a factor's change (0.25 or 1.25
/// as 25%), the cut that armour makes of a blow, and the share of his base health that a heal gives the hero. Its
/// effects go with it, owned, shared or named.
std::vector<float> SharesOf(const EffectsBook& book, const Ref<BaseEffect>& ability) {
  std::vector<float> shares;
  std::deque<Ref<BaseEffect>> effects{ability};
  std::set<const BaseEffect*> seen{ability.Get()};
  std::string lastText;
  while (!effects.empty()) {
    WalkFields(*effects.front(), [&](std::string_view name, ValueRef value) {
      const ValueKind kind = value.type->kind;
      if (kind == ValueKind::String) {
        lastText = value.As<std::string>();
        const Ref<BaseEffect> named = book.GetConfigByName(lastText);
        if (named && seen.insert(named.Get()).second) effects.push_back(named);
        return;
      }
      if (kind == ValueKind::Enum && name == "_healType" && value.type->names) {
        const std::string heal = value.type->names().NameOf(value.GetInteger());
        if (heal == "Potion") shares.push_back(HPFormulas::kPotionHealShare * 100);
        if (heal == "Shrine") shares.push_back(HPFormulas::kShrineHealShare * 100);
        return;
      }
      if (kind != ValueKind::Float && kind != ValueKind::Double && kind != ValueKind::Integer) return;
      const double number = kind == ValueKind::Float    ? value.As<float>()
                            : kind == ValueKind::Double ? value.As<double>()
                                                        : static_cast<double>(value.GetInteger());
      shares.push_back(static_cast<float>(std::abs(number) * 100));
      shares.push_back(static_cast<float>(std::abs(1 - number) * 100));
      if (lastText == CharacteristicsNames::PArmor || Contains(name, CharacteristicsNames::PArmor))
        shares.push_back((1 - ArmorFormulas::AfterArmor(1, static_cast<float>(number))) * 100);
    });
    effects.pop_front();
  }
  return shares;
}

/// The shares that a card's words name, each with the words: "25%", and "one shot in twenty" as 5%.
std::vector<std::pair<std::string, float>> SharesNamedIn(const std::string& text) {
  static const std::regex kPercent(R"((\d+(?:\.\d+)?)%)");
  static const std::regex kOneIn(R"(\b[Oo]ne\b[^.,:;]*?\bin (two|three|four|five|six|seven|eight|nine|ten|twenty)\b)");
  static const std::map<std::string, int, std::less<>> kCounts = {{"two", 2},  {"three", 3},  {"four", 4},  {"five", 5},
                                                                  {"six", 6},  {"seven", 7},  {"eight", 8}, {"nine", 9},
                                                                  {"ten", 10}, {"twenty", 20}};
  std::vector<std::pair<std::string, float>> shares;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), kPercent); match != std::sregex_iterator(); ++match)
    shares.emplace_back(match->str(), std::stof((*match)[1].str()));
  for (auto match = std::sregex_iterator(text.begin(), text.end(), kOneIn); match != std::sregex_iterator(); ++match)
    shares.emplace_back(match->str(), 100.f / static_cast<float>(kCounts.find((*match)[1].str())->second));
  return shares;
}

/// A card tells its ability by the shares that it names ("25% more damage", "one throw in four"): each must be one
/// that the ability's numbers give, or the card promises what the run never deals.
void CheckAbilitySharesMatchTheirCards(ContentCheck& check) {
  constexpr float kRounding = 0.01f;
  const auto book = Assets::Load<EffectsBook>(EffectsBook::kKey);
  for (const EffectsBook::Effects* list :
       {&book->PlayerPassiveEffects, &book->InstantEffects, &book->GunsmithEffects, &book->Debuffs}) {
    for (const Shared<BaseEffect>& ability : *list) {
      if (std::ranges::count(kSharesWorkedOut, ability->TypeName())) continue;
      const std::string term = fmt::format("{}/{}", LocalizationAliases::AbilitiesGroup,
                                           Format(LocalizationAliases::DescriptionEnding, ability->EffectTypeName()));
      const std::optional<std::string> text = Localization::GetTranslation(term);
      if (!text) continue;
      const std::vector<float> own = SharesOf(*book, ability);
      for (const auto& [words, share] : SharesNamedIn(*text)) {
        if (std::ranges::any_of(own, [&](float given) { return std::abs(given - share) < kRounding; })) continue;
        check.Report(term, fmt::format("its text names \"{}\", a share of {}%, which no number of the ability {} gives",
                                       words, share, ability->EffectTypeName()));
      }
    }
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckActivesOnOffer);
TORVANE_CONTENT_CHECK(CheckNamedAbilitiesLookApart);
TORVANE_CONTENT_CHECK(CheckAbilitySharesMatchTheirCards);

}  // namespace torvane
