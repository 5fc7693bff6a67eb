// The rules that the code relies on in the tables of monsters, items and the hero.

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/locale/localization.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/data/tables/player_characteristics_container.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/items_second_params_config.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

Shared<MonsterCharacteristicsContainer> Monsters() {
  return Assets::Load<MonsterCharacteristicsContainer>("config/rules/monsters");
}

Shared<ItemCharacteristicsContainer> Items() {
  return Assets::Load<ItemCharacteristicsContainer>("config/items/table");
}

void CheckMonsters(ContentCheck& check) {
  for (const auto& monster : Monsters()->Items) {
    const std::string where = "monster " + monster->Id;
    if (Monsters()->GetById(monster->Id) != monster) check.Report(where, "is listed twice");
    if (!monster->Characteristics->MainParams->GetString(Names::MonsterType))
      check.Report(where, "was not read: a row above it is out of place");
  }
}

void CheckItem(ContentCheck& check, const ItemCharacteristics& item) {
  const std::string where = "item " + item.Id;
  if (std::ranges::count(Names::ItemTypes, item.MainParams->StringOr(Names::ItemType)) == 0)
    check.Report(where, "has no type that can be worn");
  if (!Localization::HasTerm("equipment/" + item.Id)) check.Report(where, "has no name in the group 'equipment'");
  ContentCheck::ExpectKey("monster", item.MainParams->StringOr(Names::PetID), where);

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
  for (const auto& item : Items()->Items) {
    CheckItem(check, *item->Characteristics);
    for (const auto& other : Items()->Items) {
      if (other != item && other->Id.find(item->Id) != other->Id.npos)
        check.Report("item " + item->Id, "lies inside the key " + other->Id);
    }
  }
  for (const ChansesRow& row : Assets::Load<ItemsSecondParamsConfig>("config/items/second_params")->Chances) {
    if (std::ranges::count_if(row.chances, [](float weight) { return weight != 0; }) != 1) {
      check.Report("sheets/items",
                   "secondary parameters are rolled at each load, so a chance row needs a single weight");
    }
  }
}

void CheckHero(ContentCheck& check) {
  const auto hero = Assets::Load<PlayerCharacteristicsContainer>("config/rules/player")->Characteristics->MainParams;
  for (const char* key : {Names::Health, Names::HealthDefault, Names::Experience, Names::MovementSpeedBase,
                          Names::EquipSpeedMod, Names::DeathMedicineChanceBoost}) {
    if (!hero->GetFloat(key)) check.Report("sheets/player", fmt::format("the hero needs {}", key));
  }
}

}  // namespace

TORVANE_KEY_KIND("monster", [](std::string_view key) { return Monsters()->GetById(key) != nullptr; });
TORVANE_KEY_KIND("item", [](std::string_view key) { return Items()->GetById(key) != nullptr; });
TORVANE_CONTENT_CHECK(CheckMonsters);
TORVANE_CONTENT_CHECK(CheckItems);
TORVANE_CONTENT_CHECK(CheckHero);

}  // namespace torvane
