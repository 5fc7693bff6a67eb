#pragma once

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

class EffectsBook;
class EquipSetManager;
class InventoryManager;
class ParametersDataCollection;
class SaveGame;
class TalentsManager;

/// Adds what the player wears and has learned to a fresh copy of the hero's parameters.
namespace ParametersDataCollectionExtensions {

/// Also rolls the worn items' secondary parameters anew.
void ApplyParamsFromInventoryItems(ParametersDataCollection& parameters, const Ref<SaveGame>& saveGame,
                                   const Ref<InventoryManager>& inventoryManager);
void ApplyParamsFromTalents(ParametersDataCollection& parameters, const Ref<SaveGame>& saveGame,
                            const Ref<TalentsManager>& talentsManager);
void ApplyParamsFromInventoryItemEffects(ParametersDataCollection& parameters,
                                         const Ref<EquipSetManager>& equipSetManager,
                                         const Ref<EffectsBook>& effectsBook);

}  // namespace ParametersDataCollectionExtensions

}  // namespace torvane
