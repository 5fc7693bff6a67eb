// The rules that the code relies on in the tables of monsters, items and the hero.

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/assets/sheets.h"
#include "engine/base/strings.h"
#include "engine/locale/localization.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/tables/boss_scenario_container.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/data/tables/page_data.h"
#include "game/data/tables/player_characteristics_container.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/items_second_params_config.h"
#include "game/save/save_game.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

Shared<MonsterCharacteristicsContainer> Monsters() {
  return Assets::Load<MonsterCharacteristicsContainer>(MonsterCharacteristicsContainer::kKey);
}

Shared<ItemCharacteristicsContainer> Items() {
  return Assets::Load<ItemCharacteristicsContainer>(ItemCharacteristicsContainer::kKey);
}

/// The save that a new player starts with.
constexpr char kNewPlayersSave[] = "config/save/default";

/// The telegraph of a blow that falls on a whole disc.
constexpr char kCircleTelegraph[] = "feedRedAOEScale";

void CheckMonsterId(ContentCheck& check, const std::string& where, std::string_view id) {
  for (const std::string& word : Split(id, '_')) {
    for (const std::string_view variant : Helpers::VariantWords) {
      if (word != variant && word.find(variant) != word.npos)
        check.Report(where,
                     fmt::format("has \"{}\" inside the word \"{}\": it would be taken for a variant", variant, word));
    }
  }
}

void CheckAreas(ContentCheck& check, const std::string& where, const UnitCharacteristics& unit) {
  // A phase keeps what the main parameters give and it does not replace.
  const ParametersDataCollection& main = *unit.MainParams;
  std::vector<Ref<ParametersDataCollection>> groups{unit.MainParams};
  groups.insert(groups.end(), unit.PhasesParamsCollection.begin(), unit.PhasesParamsCollection.end());
  for (const auto& group : groups) {
    const bool marked =
        group->StringOr(Names::AttackFeedback, main.StringOr(Names::AttackFeedback)) == kCircleTelegraph &&
        group->FloatOr(Names::DmgAreaMeters, main.FloatOr(Names::DmgAreaMeters)) > 0;
    if (JumpAttackState::IsJump(group->StringOr(Names::AttackType)) && !marked)
      check.Report(where, fmt::format("jumps with no mark where it lands: give it AttackFeedback {} and DmgAreaMeters",
                                      kCircleTelegraph));
    // A lobbed shell flies over the hero's head and hurts where it comes down, which nothing but its circle shows.
    if (Contains(AttackTypes::Lobs, group->StringOr(Names::AttackType)) && !marked)
      check.Report(where, fmt::format("lobs with no mark where its shells come down: give it AttackFeedback {} and "
                                      "DmgAreaMeters",
                                      kCircleTelegraph));
    if (group->StringOr(Names::AttackFeedback) != kCircleTelegraph || !group->GetFloat(Names::DmgAreaMeters)) continue;
    if (group->FloatOr(Names::DmgAreaDegrees) != 360)
      check.Report(where, "a circular area needs DmgAreaDegrees 360, or it hurts only a slice of what it shows");
  }
}

/// A boss's entrance names him by his id without its variant words, so a tougher form of him that is met as a boss of
/// its own (the dread ones) needs an id, and a name, of its own: two bosses that are introduced alike read as one.
void CheckBossName(ContentCheck& check, const std::string& where, std::string_view id,
                   std::map<std::string, std::string>& bossesByName) {
  const std::string term =
      fmt::format("{}/{}_name", LocalizationAliases::EnemyPresentation, Helpers::GetEnemyKeyWithoutLevelDifficulty(id));
  const std::optional<std::string> name = Localization::GetTranslation(term);
  if (!name) return check.Report(where, fmt::format("is a boss with no name for his entrance: add the term {}", term));
  const auto [named, isNew] = bossesByName.try_emplace(*name, id);
  if (!isNew) check.Report(where, fmt::format("is introduced as \"{}\", as {} is", *name, named->second));
}

/// The chill of an ice hit lasts the row's FreezeTime, which the damage reads as 0 where the row has none: a chill that
/// ends as it starts, on a weapon or a pet that promises ice.
void CheckFreezeTime(ContentCheck& check, const std::string& where, const ParametersDataCollection& parameters,
                     std::initializer_list<std::string_view> iceKeys) {
  for (const std::string_view key : iceKeys) {
    if (parameters.FloatOr(key) != 0 && !parameters.FindFloat(Names::FreezeTime)) {
      check.Report(where, fmt::format("deals ice ({}) with no FreezeTime: its chill would last 0 seconds", key));
      return;
    }
  }
}

void CheckMonsters(ContentCheck& check) {
  std::map<std::string, std::string> bossesByName;
  std::map<std::string, int, std::less<>> seen;
  for (const auto& monster : Monsters()->Items) {
    const int occurrence = seen[monster->Id]++;
    const std::string where = Monsters()->Place(monster->Id, occurrence);
    if (occurrence > 0) check.Report(where, "is listed again: the game reads his last rows only");
    // The game reads the last listing of an id, and leaves the others empty.
    if (Monsters()->GetById(monster->Id) != monster) continue;
    if (!monster->Characteristics->MainParams->GetString(Names::MonsterType))
      check.Report(where, "was not read: a row above it is out of place");
    CheckMonsterId(check, where, monster->Id);
    CheckAreas(check, where, *monster->Characteristics);
    // An ally's ice hits chill for his own row's time.
    CheckFreezeTime(check, where, *monster->Characteristics->MainParams, {Names::BasicPetIceDMG, Names::PetBaseIceDMG});
    if (Helpers::EnemyIsBoss(monster->Characteristics)) CheckBossName(check, where, monster->Id, bossesByName);
  }
}

/// The AI finds a boss's scenario by his exact id, and a step that names no phase of his changes nothing of him.
void CheckBossScenarios(ContentCheck& check) {
  const auto scenarios = Assets::Load<BossScenarioContainer>(BossScenarioContainer::kKey);
  std::map<std::string, int, std::less<>> seen;
  for (const auto& scenario : scenarios->Items()) {
    const int occurrence = seen[scenario->Id]++;
    const std::string where = scenarios->Place(scenario->Id, occurrence);
    if (occurrence > 0) check.Report(where, "is a second scenario of his, which replaces the one before it");
    const auto boss = Monsters()->GetById(scenario->Id);
    if (!boss) {
      check.Report(where, "names no monster");
      continue;
    }
    for (const ScenarioItem& step : scenario->Scenarios) {
      for (const int phase : step.PhaseIndexes) {
        if (!boss->Characteristics->GetPhaseByIndex(phase))
          check.Report(where, fmt::format("names phase {}, which the boss's rows do not have", phase));
      }
    }
  }
}

void CheckItem(ContentCheck& check, const std::string& where, const ItemCharacteristics& item) {
  if (std::ranges::count(Names::ItemTypes, item.MainParams->StringOr(Names::ItemType)) == 0)
    check.Report(where, "has no type that can be worn");
  if (!Localization::HasTerm("equipment/" + item.Id)) check.Report(where, "has no name in the group 'equipment'");
  // Its cell on the reward and pause screens would show a question mark, with an error in the log.
  if (!Assets::Load<StringSpriteRefPairContainer>("config/icons/ItemIcons")->Lists(item.Id))
    check.Report(where, fmt::format("has no icon: content/sprites lists neither item/{0} nor {0}", item.Id));
  ContentCheck::ExpectKey("monster", item.MainParams->StringOr(Names::PetID), where);
  if (item.MainParams->StringOr(Names::ItemType) == Names::WeaponBasic) {
    // The main weapon's shot deals its damage alone: an element on its card would be a promise that it never keeps.
    for (const std::string_view element :
         {Names::BasicFireDMG, Names::BasicIceDMG, Names::BasicElectricDMG, Names::BasicPoisonDMG}) {
      if (item.MainParams->FloatOr(element) != 0)
        check.Report(where, fmt::format("has {}, which a main weapon's shot never deals", element));
    }
  }

  // A weapon's ice hits chill for its own row's time; a pet's, for his row among the allies.
  if (item.MainParams->StringOr(Names::ItemType) != Names::Pet)
    CheckFreezeTime(check, where, *item.MainParams, {Names::BasicIceDMG});

  const auto& candidates = item.SecondParamsCollection;
  if (!candidates.empty() && std::ssize(candidates) < InventoryManager::MaxSecondParamsCount)
    check.Report(where, "needs three secondary parameters, or none");
  const auto values = Assets::Load<ItemsSecondParamsConfig>("config/items/second_params");
  for (const auto& candidate : candidates) {
    if (candidate->Floats().empty() || !values->Contains(candidate->Floats().front()->Key))
      check.Report(where, "has a secondary parameter without a row of values");
  }
}

void CheckItems(ContentCheck& check) {
  std::vector<std::string> ids;
  for (const auto& item : Items()->Items) {
    CheckItem(check, Items()->Place(item->Id), *item->Characteristics);
    ids.push_back(item->Id);
  }
  for (const auto& [id, other] : ContentCheck::KeysInsideOthers(ids))
    check.Report(Items()->Place(id), fmt::format("lies inside the key {}: a draw takes the one for the other", other));
}

void CheckHero(ContentCheck& check) {
  const auto save = Assets::Load<SaveGame>(kNewPlayersSave);
  // The hero is built from the table that the new player's save names.
  const Shared<PlayerCharacteristicsContainer>& player = save->PlayerCharacteristicsConfig;
  const auto& hero = player->Characteristics->MainParams;
  const std::string sheet = Sheets::Page(player->DocName, player->SheetsId.at(0)).Where(PageData::kHeadingRow);
  for (const char* key : {Names::Health, Names::HealthDefault, Names::Experience, Names::MovementSpeedBase,
                          Names::EquipSpeedMod, Names::DeathMedicineChanceBoost}) {
    if (!hero->GetFloat(key)) check.Report(sheet, fmt::format("the hero needs a row {}", key));
  }
  const bool armed = std::ranges::any_of(save->Inventory->WornItems, [](const auto& worn) {
    const auto item = Items()->GetById(worn->Key);
    return item && item->Characteristics->MainParams->StringOr(Names::ItemType) == Names::WeaponBasic;
  });
  if (!armed) check.Report(kNewPlayersSave, "the hero needs a worn WeaponBasic, or he has no main weapon");
}

}  // namespace

TORVANE_KEY_KIND("monster", [](std::string_view key) { return Monsters()->GetById(key) != nullptr; });
TORVANE_KEY_KIND("item", [](std::string_view key) { return Items()->GetById(key) != nullptr; });
TORVANE_CONTENT_CHECK(CheckMonsters);
TORVANE_CONTENT_CHECK(CheckBossScenarios);
TORVANE_CONTENT_CHECK(CheckItems);
TORVANE_CONTENT_CHECK(CheckHero);

}  // namespace torvane
