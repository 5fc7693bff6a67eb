/*
 * Keeps a map from set id to worn items, and finds the values that the texts of mechanics show.
 * The map is a cache: putting on, taking off or loading rebuilds it whole from the inventory, and
 * piece counts are read from it. The text of a mechanic starts at the effects book, whose effect
 * is given the number of worn pieces of its set; a mechanic without an effect there falls back to
 * the item's own spell or parameters.
 */
#include "game/inventory/equip_set_manager.h"

#include "engine/base/checked.h"
#include "game/battle/characters/hero/weapons_list.h"
#include "game/data/levels/prefabs_config.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/loadout/loadout_interfaces.h"
#include "game/effects/spells/spell_gun_list.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/item_kinds.h"
#include "game/save/i_save_game_manager.h"
#include "game/ui/inventory/item_params_to_localize.h"

namespace torvane {

namespace {

// Spell guns and other weapons keep their custom spells in separate lists, and an id absent from
// its list gives null, not an error.
Ref<BaseEffect> CustomSpellOf(const EquipSetManager::ItemConfig& itemInfo, const PrefabsConfig& prefabs) {
  if (itemInfo.Is<SpellGunItem>()) {
    const auto spellGun = prefabs.SpellGunList->GetSpellGunConfigById(itemInfo->Id);
    return spellGun ? spellGun->CustomSpell : nullptr;
  }
  const WeaponForItem* weapon = prefabs.WeaponsList->GetWeaponConfigById(itemInfo->Id);
  return weapon ? weapon->CustomSpell : nullptr;
}

}  // namespace

std::vector<std::string> EquipSetManager::GetSummonIdByEquipSetId(std::string_view equipSetId) {
  if (equipSetId == "king_set") return {"royal_squire"};
  return {};
}

// Floats are tried before integers and integers before strings, so a name present in more than one
// list resolves to the float.
std::optional<std::string> EquipSetManager::GetParamValue(ItemConfig itemInfo, std::string_view name) {
  const ParametersDataCollection& main = *itemInfo->Characteristics->MainParams;
  if (const auto number = main.GetFloat(name)) return number->ValueAsString();
  if (const auto integer = main.GetInt(name)) return integer->ValueAsString();
  if (const auto text = main.GetString(name)) return text->Value;
  return std::nullopt;
}

void EquipSetManager::OnInjected() {
  _inventoryManager->OnPutOnItem.Subscribe(this, &EquipSetManager::UpdateWornEquipSets);
  _inventoryManager->OnTakeOffItem.Subscribe(this, &EquipSetManager::UpdateWornEquipSets);
  // Reading an inventory fills the worn list directly and raises neither event above, so loading
  // needs its own subscription. The call below covers items that are worn already.
  _saveGameManager->OnLoaded().Subscribe(this, &EquipSetManager::UpdateWornEquipSets);
  UpdateWornEquipSets();
}

void EquipSetManager::UpdateWornEquipSets() {
  _wornEquipSets.clear();
  for (const auto& item : _inventoryManager->GetInventory()->WornItems) {
    if (const std::optional<std::string> setId = TryGetItemSetId(item)) _wornEquipSets[*setId].push_back(item);
  }
}

int EquipSetManager::GetEquipSetQuantity(std::string_view setId) const {
  // The cached list holds pieces of any rarity, so the filter runs here: three worn pieces of
  // which two pass `UsedAddMech` give 2.
  const ItemList* pieces = _wornEquipSets.Find(setId);
  if (!pieces) return 0;
  return static_cast<int>(
      std::ranges::count_if(*pieces, [](const auto& item) { return InventoryManager::UsedAddMech(item->Rarity); }));
}

std::vector<std::string> EquipSetManager::GetWornedAddMech() const {
  std::vector<std::string> mechanics;
  for (const auto& item : _inventoryManager->GetInventory()->WornItems) {
    const ItemConfig config = _inventoryManager->GetItemConfigByKey(item->Key);
    if (!config || !InventoryManager::UsedAddMech(item->Rarity)) continue;
    for (const MonsterMechParam& param : config->Characteristics->MechParams->MechParams)
      mechanics.push_back(param.Mech);
  }
  return mechanics;
}

std::optional<std::string> EquipSetManager::TryGetItemSetId(Ref<IItem> item) const {
  const ItemConfig config = _inventoryManager->GetItemConfigByKey(item->Key);
  const Ref<ParameterString> set = config ? config->GetSetID() : nullptr;
  return set ? std::optional(set->Value) : std::nullopt;
}

std::optional<TermParameters> EquipSetManager::GetMechParamsForLocalization(std::string_view mech,
                                                                            ItemConfig itemInfo) const {
  const Ref<BaseEffect> effect = _effectsBook->GetEffectByMech(mech);
  if (!effect) return GetLocalizationParams(mech, itemInfo);
  // The cast is used unchecked, so an effect filed under a mechanic has to implement
  // `IMechParameterEffect`.
  const std::string setName = effect.Cast<IMechParameterEffect>()->GetSetName();
  return EffectsBook::GetParametersByMech(effect, Count(_wornEquipSets.GetOr(setName)));
}

std::optional<TermParameters> EquipSetManager::GetLocalizationParams(std::string_view mech, ItemConfig itemInfo) const {
  if (!itemInfo.Is<ISpellItem>()) return std::nullopt;
  const Ref<BaseEffect> spell = CustomSpellOf(itemInfo, *_prefabsConfig);
  if (spell.Is<IMechParameterEffect>()) return EffectsBook::GetParametersByMech(spell, 0);
  // A named parameter that the item lacks still gives a result, with an empty value. Shell
  // quantity is tried only when the mechanic has no parameter name.
  if (const auto name = _itemParamsToLocalize->GetParamName(mech))
    return TermParameters{{"Value", GetParamValue(itemInfo, *name).value_or("")}};
  const auto shells = itemInfo->Characteristics->MainParams->GetInt(CharacteristicsNames::ShellQuantity);
  if (!shells) return std::nullopt;
  return TermParameters{{"Value", shells->ValueAsString()}};
}

}  // namespace torvane
