// The rules that the offers of abilities rely on: every card of a run is dealt once its room's fight is over, no
// two abilities that a card can name look alike, a card's numbers are its ability's, and an item's text tells only
// the numbers of its weapon.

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
#include "game/battle/characters/hero/weapons_list.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/loadout/helpers_name.h"
#include "game/effects/spells/spell_gun_list.h"
#include "game/inventory/inventory_manager.h"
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

/// A share of 1 is told as 100%.
constexpr float kToPercent = 100;

/// The classes whose shares the code works out from two numbers of theirs: Loyal Fury's full boost, at no health, is
/// its boost for each point of health lost over the share of health that a point is.
constexpr std::array<std::string_view, 1> kSharesWorkedOut = {"RageLowHpDamagePet"};

/// What an ability's numbers can be told as on its card.
struct ToldNumbers {
  /// In percent: a value added or a factor's change (0.25 or 1.25 as 25%), the cut that armour makes of a blow, and
  /// the share of his base health that a heal gives the hero.
  std::vector<float> shares;
  /// As they stand, for its seconds.
  std::vector<float> plain;
};

/// The value of a field that holds a number.
std::optional<double> NumberIn(ValueRef value) {
  const ValueKind kind = value.type->kind;
  if (kind == ValueKind::Float) return value.As<float>();
  if (kind == ValueKind::Double) return value.As<double>();
  if (kind == ValueKind::Integer) return static_cast<double>(value.GetInteger());
  return std::nullopt;
}

/// A number as it stands, and as the shares that it can be told as: a value added, a factor's change and, for
/// armour, the cut that it makes of a blow.
void AddNumber(ToldNumbers& numbers, double number, bool armour) {
  numbers.plain.push_back(static_cast<float>(number));
  numbers.shares.push_back(static_cast<float>(std::abs(number) * kToPercent));
  numbers.shares.push_back(static_cast<float>(std::abs(1 - number) * kToPercent));
  if (armour) numbers.shares.push_back((1 - ArmorFormulas::AfterArmor(1, static_cast<float>(number))) * kToPercent);
}

/// The numbers of the effects given, of those that they own, share or name, and of the parameters of a sheet's row.
ToldNumbers NumbersOf(const EffectsBook& book, const std::vector<Ref<BaseEffect>>& given,
                      const Ref<ParametersDataCollection>& row = nullptr) {
  ToldNumbers numbers;
  std::deque<Ref<Object>> effects;
  std::set<const BaseEffect*> seen;
  for (const Ref<BaseEffect>& effect : given) {
    if (effect && seen.insert(effect.Get()).second) effects.push_back(effect);
  }
  if (row) effects.push_back(row);
  while (!effects.empty()) {
    // The last text that the walk has met in this effect, as the key of a parameter whose value follows it.
    std::string lastText;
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
        if (heal == "Potion") numbers.shares.push_back(HPFormulas::kPotionHealShare * kToPercent);
        if (heal == "Shrine") numbers.shares.push_back(HPFormulas::kShrineHealShare * kToPercent);
        return;
      }
      if (const std::optional<double> number = NumberIn(value))
        AddNumber(numbers, *number,
                  lastText == CharacteristicsNames::PArmor || Contains(name, CharacteristicsNames::PArmor));
    });
    effects.pop_front();
  }
  return numbers;
}

/// A number that a card's words tell: a share, "25%" or "one shot in twenty" as 5%, or seconds, "for 7 seconds".
struct ToldNumber {
  std::string words;
  float value;
  bool share;
};

std::vector<ToldNumber> NumbersToldIn(const std::string& text) {
  static const std::regex kPercent(R"((\d+(?:\.\d+)?)%)");
  static const std::regex kOneIn(R"(\b[Oo]ne\b[^.,:;]*?\bin (two|three|four|five|six|seven|eight|nine|ten|twenty)\b)");
  static const std::regex kSeconds(R"((\d+(?:\.\d+)?) seconds?\b)");
  static const std::map<std::string, int, std::less<>> kCounts = {{"two", 2},  {"three", 3},  {"four", 4},  {"five", 5},
                                                                  {"six", 6},  {"seven", 7},  {"eight", 8}, {"nine", 9},
                                                                  {"ten", 10}, {"twenty", 20}};
  std::vector<ToldNumber> told;
  const auto each = [&](const std::regex& pattern, const auto& add) {
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator(); ++match)
      add(*match);
  };
  each(kPercent, [&](const std::smatch& match) { told.push_back({match.str(), ParseFloat(match[1].str()), true}); });
  each(kOneIn, [&](const std::smatch& match) {
    told.push_back({match.str(), kToPercent / static_cast<float>(kCounts.find(match[1].str())->second), true});
  });
  each(kSeconds, [&](const std::smatch& match) { told.push_back({match.str(), ParseFloat(match[1].str()), false}); });
  return told;
}

/// Reports each share and count of seconds that a text names and that none of the numbers given is.
void ReportNumbersNotGiven(ContentCheck& check, const std::string& term, const std::string& text,
                           const ToldNumbers& own, const std::string& whose) {
  constexpr float kRounding = 0.01f;
  for (const ToldNumber& told : NumbersToldIn(text)) {
    const std::vector<float>& given = told.share ? own.shares : own.plain;
    if (std::ranges::any_of(given, [&](float number) { return std::abs(number - told.value) < kRounding; })) continue;
    check.Report(term, fmt::format("its text names \"{}\"{}, which no number of {} gives", told.words,
                                   told.share ? fmt::format(", a share of {}%", told.value) : "", whose));
  }
}

/// A card tells its ability by the shares and the seconds that it names ("25% more damage", "one throw in four",
/// "for 7 seconds"): each must be one that the ability's numbers give, or the card promises what the run never deals.
void CheckAbilityNumbersMatchTheirCards(ContentCheck& check) {
  const auto book = Assets::Load<EffectsBook>(EffectsBook::kKey);
  for (const EffectsBook::Effects* list :
       {&book->PlayerPassiveEffects, &book->InstantEffects, &book->GunsmithEffects, &book->Debuffs}) {
    for (const Shared<BaseEffect>& ability : *list) {
      if (std::ranges::count(kSharesWorkedOut, ability->TypeName())) continue;
      const std::string term = fmt::format("{}/{}", LocalizationAliases::AbilitiesGroup,
                                           Format(LocalizationAliases::DescriptionEnding, ability->EffectTypeName()));
      const std::optional<std::string> text = Localization::GetTranslation(term);
      if (!text) continue;
      ReportNumbersNotGiven(check, term, *text, NumbersOf(*book, {ability}),
                            fmt::format("the ability {}", ability->EffectTypeName()));
    }
  }
}

/// The attacks of an item's weapon or spell gun, either rarity's, and the effects that its mechanics wear.
std::vector<Ref<BaseEffect>> EffectsOfItem(const EffectsBook& book, const PrefabsConfig& catalogues,
                                           const ItemCharacteristicsContainerElement& row) {
  std::vector<Ref<BaseEffect>> effects;
  const auto& guns = catalogues.SpellGunList->SpellGunElements;
  if (const auto gun = std::ranges::find(guns, row.Id, &SpellGunElement::Id); gun != guns.end()) {
    effects.push_back((*gun)->DefaultSpell);
    effects.push_back((*gun)->CustomSpell);
  }
  if (const WeaponForItem* weapon = InventoryManager::IsWeaponBasic(row.Characteristics->GetItemType())
                                        ? catalogues.WeaponsList->GetWeaponConfigById(row.Id)
                                        : nullptr) {
    effects.push_back(weapon->DefaultSpell);
    effects.push_back(weapon->CustomSpell);
  }
  for (const MonsterMechParam& mechanic : row.Characteristics->MechParams->MechParams) {
    for (const HelpersName::NameEffectPair& worn : HelpersName::WearMechName_EffectName_Pairs) {
      if (worn.Name == mechanic.Mech) effects.push_back(book.GetConfigByName(worn.EffectName));
    }
  }
  return effects;
}

/// An item's text tells what it does from its first rarity and from the second up ("heals you 4% of your base
/// health", "for 5 seconds", "one enemy in ten"): each share and count of seconds must be one that the attacks of its
/// weapon give, either rarity's, or the mechanics and the numbers of its row.
void CheckItemNumbersMatchTheirTexts(ContentCheck& check) {
  const auto book = Assets::Load<EffectsBook>(EffectsBook::kKey);
  const auto catalogues = Assets::Load<PrefabsConfig>(PrefabsConfig::kKey);
  const auto table = Assets::Load<ItemCharacteristicsContainer>(ItemCharacteristicsContainer::kKey);
  for (const auto& row : table->Items) {
    const std::string term = fmt::format("{}/{}", LocalizationAliases::EquipmentGroup,
                                         Format(LocalizationAliases::DescriptionEnding, row->Id));
    const std::optional<std::string> text = Localization::GetTranslation(term);
    if (!text) continue;
    ReportNumbersNotGiven(check, term, *text,
                          NumbersOf(*book, EffectsOfItem(*book, *catalogues, *row), row->Characteristics->MainParams),
                          fmt::format("the item {}", row->Id));
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckActivesOnOffer);
TORVANE_CONTENT_CHECK(CheckNamedAbilitiesLookApart);
TORVANE_CONTENT_CHECK(CheckAbilityNumbersMatchTheirCards);
TORVANE_CONTENT_CHECK(CheckItemNumbersMatchTheirTexts);

}  // namespace torvane
