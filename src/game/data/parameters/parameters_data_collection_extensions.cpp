/*
 * Folds three sources of bonuses into one collection of the hero's parameters: worn items, learned
 * talents and the effects of equipment sets. The functions share nothing but that collection,
 * which is changed in place. Items and talents add to what is already there, so a second run over
 * the same collection would count their bonuses twice; each calculation has to start from a fresh
 * copy.
 */
#include "game/data/parameters/parameters_data_collection_extensions.h"

#include "game/core/logging/log_facade.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/parameters_type_identifier.h"
#include "game/effects/effects_book.h"
#include "game/effects/loadout/helpers_name.h"
#include "game/effects/loadout/loadout_interfaces.h"
#include "game/inventory/equip_set_manager.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/talents/talents_manager.h"
#include "game/save/save_game.h"

namespace torvane {

namespace ParametersDataCollectionExtensions {

void ApplyParamsFromInventoryItems(ParametersDataCollection& parameters, const Ref<SaveGame>& saveGame,
                                   const Ref<InventoryManager>& inventoryManager) {
  for (const auto& item : saveGame->Inventory->WornItems) {
    // Comes before the floats are read, so that the sums below hold the newly rolled values rather
    // than the former ones.
    inventoryManager->RefreshDerivedValues(item);
    const bool isMainWeapon = InventoryManager::IsWeaponBasic(inventoryManager->GetItemType(item->Key));
    for (const auto& parameter : item->MultiplyParams->Floats()) {
      // Every weapon has timings, but only the main one's are the hero's.
      const bool isTiming = parameter->Key == CharacteristicsNames::TimeAfterAttackMax ||
                            parameter->Key == CharacteristicsNames::TimeBeforeAttackMax;
      if (!isTiming) {
        parameters.AddToFloat(parameter->Key, parameter->Value);
      } else if (isMainWeapon) {
        // Replaces instead of adding: with 0.5 stored and 0.3 on the main weapon the result is
        // 0.3, not 0.8.
        parameters.SetFloat(parameter->Key, parameter->Value);
      }
    }
  }
}

void ApplyParamsFromTalents(ParametersDataCollection& parameters, const Ref<SaveGame>& saveGame,
                            const Ref<TalentsManager>& talentsManager) {
  for (const auto& talent : saveGame->TalentsInfo.Talents) {
    for (const TalentParameter& parameter : talentsManager->GetTalentParameters(talent)) {
      // `AddToFloat` takes a key of any name and appends a missing one, so without this test a
      // text or integer name would end up among the floats.
      if (ParametersTypeIdentifier::IsFloat(parameter.Key)) {
        parameters.AddToFloat(parameter.Key, parameter[talent->Level]);
      } else {
        DebugLogger::LogWarning("parameter is not float: " + parameter.Key);
      }
    }
  }
}

void ApplyParamsFromInventoryItemEffects(ParametersDataCollection& parameters,
                                         const Ref<EquipSetManager>& equipSetManager,
                                         const Ref<EffectsBook>& effectsBook) {
  constexpr int kPiecesOfActiveSet = 2;
  for (const HelpersName::NameEffectPair& set : HelpersName::EquipSetName_EffectName_Pairs) {
    const int quantity = equipSetManager->GetEquipSetQuantity(set.Name);
    // One piece gives nothing; from two on, the effect is told the number worn and can depend on
    // it.
    if (quantity < kPiecesOfActiveSet) continue;
    if (const auto effect = effectsBook->GetConfigByName<IEquipSetUpdatePlayerParams>(set.EffectName)) {
      effect->ApplyEquipSetEffectToPlayerParams(quantity, parameters);
    }
  }
}

}  // namespace ParametersDataCollectionExtensions

}  // namespace torvane
