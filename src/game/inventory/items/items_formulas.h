#pragma once

#include "game/data/parameters/parameter.h"

namespace torvane {

class ConsumablesInfo;
class EquipForceConfig;
class IItem;
class ItemCharacteristicsContainerElement;
class PlayerCharacteristicsContainer;

/// How an item's parameters grow with its rarity and level, and what missing resources cost in gems.
namespace ItemsFormulas {

/// A parameter that is computed from a base and a growth.
struct ParamsWithFormula {
  std::string_view ResultParamName;
  std::string_view BasicParamName;
  std::string_view ModParamName;
};

/// Every computed parameter that the item has a base or a growth for.
FloatParameters CalculateAllParams(const Ref<IItem>& item, const Ref<ItemCharacteristicsContainerElement>& itemInfo,
                                   const Ref<EquipForceConfig>& equipForceConfig,
                                   const Ref<PlayerCharacteristicsContainer>& playerCharacteristics);
/// Empty when the item has neither.
Shared<ParameterFloat> CalculateResultParamWithFormula(const ParamsWithFormula& formula, const Ref<IItem>& item,
                                                       const Ref<ItemCharacteristicsContainerElement>& itemInfo,
                                                       const Ref<EquipForceConfig>& equipForceConfig);
/// The base, plus for each level up to `level` its step times `modValue`, rounded to a whole number.
float ParameterScaleFormula(float basicValue, float modValue, int rarity, int level,
                            const Ref<EquipForceConfig>& equipForceConfig);

inline float ConvertMissingGoldToGems(int missingGold) { return missingGold * 0.030303f; }
inline float ConvertMissingRunesToGems(int missingRunes) { return missingRunes * 0.08547f; }
inline float ConvertMissingAbyssCrystalsToGems(int missingAbyssCrystals) { return missingAbyssCrystals * 1.111f; }
/// Rounded up.
int CalculateGemsCost(const ConsumablesInfo& missingConsumables);

}  // namespace ItemsFormulas

}  // namespace torvane
