/*
 * Loads the item table in two passes over the same pages. OnLoaded first creates an entry for each
 * id, in the class that suits its type, and UpdateData then reads the parameter groups and hands
 * them to the entries by id. Lookups go through an index of positions that is built at the first
 * need, so it has to be cleared whenever the list of entries changes.
 */
#include "game/data/tables/item_characteristics_container.h"

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "engine/serial/clone.h"
#include "game/core/logging/log_facade.h"
#include "game/data/tables/page_data.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/item_kinds.h"

namespace torvane {

TORVANE_TYPE(ItemCharacteristics);
TORVANE_TYPE(ItemCharacteristicsContainerElement);
TORVANE_TYPE(ItemCharacteristicsContainer);

namespace {

// The class has to be chosen at creation, since UpdateData later replaces only the characteristics
// inside the entry. A type that matches none of the kinds gets the plain element.
Shared<ItemCharacteristicsContainerElement> NewEntryOfType(std::string_view type) {
  if (InventoryManager::IsWeaponBasic(type)) return New<WeaponItem>();
  if (InventoryManager::IsSpellGun(type)) return New<SpellGunItem>();
  if (InventoryManager::IsEquipSet(type)) return New<ArmorItem>();
  if (InventoryManager::IsPet(type)) return New<PetItem>();
  return New<ItemCharacteristicsContainerElement>();
}

Shared<ItemCharacteristics> ReadItem(PageData& page) {
  auto item = New<ItemCharacteristics>(page.Cell(PageData::kIdColumn));
  // Read before the loop, because advancing moves the page off the item's first row.
  const std::string type = page.Cell(PageData::kTypeColumn);
  while (page.Advance(PageData::kGroupColumn)) {
    const ParameterGroup group = page.ReadGroup([&](const std::string& name) {
      DebugLogger::LogError(fmt::format("{}: Unidentified parameter type: {}, row: {}",
                                        page.Where(PageData::kNameColumn), name, page.Row));
    });
    if (group.Name == "MainParams") {
      item->MainParams = group.Parameters;
    } else if (group.Name == "SecondParams") {
      // Each such group is one more candidate, while a repeated MainParams group replaces the one
      // before it.
      item->SecondParamsCollection.push_back(group.Parameters);
    } else if (group.Name == "MechParams") {
      for (const std::string& mechanic : group.Mechanics) item->MechParams->Add(mechanic);
    }
  }
  // Set after the loop: a MainParams group replaces the whole collection, and a type written
  // earlier would be lost with it.
  item->MainParams->SetString(CharacteristicsNames::ItemType, type);
  return item;
}

}  // namespace

void ItemCharacteristics::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Id, MainParams, MechParams, SecondParamsCollection);
}

// Clones each parameter group in turn, so that the copy has groups of its own. MechParams may be
// null and then keeps what the constructor gave it; MainParams must be present.
Shared<ItemCharacteristics> ItemCharacteristics::GetClone() const {
  auto clone = New<ItemCharacteristics>(Id);
  clone->MainParams = MainParams->GetClone();
  if (MechParams) clone->MechParams = MechParams->GetClone();
  for (const auto& candidate : SecondParamsCollection) clone->SecondParamsCollection.push_back(candidate->GetClone());
  return clone;
}

void ItemCharacteristicsContainerElement::Describe(Archive& archive) { TORVANE_FIELDS(archive, Id, Characteristics); }

// The characteristics made here hold little more than the id until UpdateData replaces them.
void ItemCharacteristicsContainerElement::Init(std::string_view id) {
  Id = id;
  Characteristics = New<ItemCharacteristics>(Id);
}

Shared<ItemCharacteristicsContainerElement> ItemCharacteristicsContainerElement::Clone() const {
  return CloneObject(*this).Cast<ItemCharacteristicsContainerElement>();
}

Shared<SerializableItem> ItemCharacteristicsContainerElement::ToSerializable(bool isNew) const {
  // The last two flags are opposites: a new item passes true and false, any other false and true.
  return New<SerializableItem>(Id, 0, Characteristics->GetItemType(), isNew, !isNew);
}

void ItemCharacteristicsContainer::Describe(Archive& archive) {
  BaseContainer::Describe(archive);
  TORVANE_FIELDS(archive, Items);
  // Reading can replace Items, and positions indexed before that would point at the wrong entries.
  if (archive.IsReading()) ClearCache();
}

void ItemCharacteristicsContainer::OnLoaded() {
  for (const int sheetId : SheetsId) {
    for (const auto& [id, type] : PageData(DocName, sheetId).Entries())
      Items.emplace_back(NewEntryOfType(type))->Init(id);
  }
  // UpdateData looks entries up by id, so the index must be rebuilt with the entries just added.
  ClearCache();
  UpdateData();
}

void ItemCharacteristicsContainer::UpdateData(Action<> callback) {
  for (const int sheetId : SheetsId) {
    PageData page(DocName, sheetId);
    while (page.Advance(PageData::kIdColumn)) {
      const Shared<ItemCharacteristics> item = ReadItem(page);
      // Entries are filled in place, so their positions and numeric ids stay as they were. When an
      // id is listed twice, both readings go to the same entry and the later one stays.
      if (const auto element = GetById(item->Id)) {
        element->Characteristics = item;
      } else {
        // The item is skipped and the reading goes on with the next one.
        LogError("The item table has no entry {}, pageID = {}", item->Id, sheetId);
      }
    }
    page.ExpectEnd();
  }
  callback();
}

Ref<ItemCharacteristicsContainerElement> ItemCharacteristicsContainer::GetById(std::string_view id) const {
  // Numeric ids start at 1, which leaves 0 to mean that there is no such item: the first entry has
  // id 1 and is read from position 0.
  const int numericId = id.empty() ? 0 : GetItemNumericId(id);
  if (numericId == 0) return nullptr;
  return At(Items, numericId - 1);
}

int ItemCharacteristicsContainer::GetItemNumericId(std::string_view id) const {
  if (_itemIndexes.empty()) FillCollections();
  return _itemIndexes.GetOr(id);
}

std::vector<Ref<ItemCharacteristicsContainerElement>> ItemCharacteristicsContainer::GetAllItemsOfSet(
    std::string_view setId) const {
  std::vector<Ref<ItemCharacteristicsContainerElement>> pieces;
  for (const auto& element : Items) {
    // Items that belong to no set have no such parameter and are passed over.
    const Ref<ParameterString> set = element->GetSetID();
    if (set && set->Value == setId) pieces.push_back(element);
  }
  return pieces;
}

void ItemCharacteristicsContainer::FillCollections() const {
  // A repeated id overwrites the earlier position, so lookups find its last entry.
  for (int position = 0; position < Count(Items); ++position) _itemIndexes[Items[position]->Id] = position + 1;
}

}  // namespace torvane
