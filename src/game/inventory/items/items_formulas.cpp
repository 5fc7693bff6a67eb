/*
 * Works out an item's final parameters from its rarity and level, and the gems that cover missing
 * resources. CalculateAllParams runs each row of the formula table through
 * CalculateResultParamWithFormula, which finds the basic value and the modifier and has
 * ParameterScaleFormula add the growth. That growth comes from the parameter steps in
 * EquipForceConfig, so those tables must be loaded first. CalculateGemsCost stands apart from this
 * path.
 */
#include "game/inventory/items/items_formulas.h"

#include "engine/base/maths.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/data/tables/player_characteristics_container.h"
#include "game/inventory/items/equip_force_config.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

namespace ItemsFormulas {
namespace {

using namespace CharacteristicsNames;

// Each row names the result, the basic value and the modifier, in that order. Results come out in
// the order of the rows.
constexpr ParamsWithFormula kFormulas[] = {
    {WeaponDMG, BasicDMG, LModDMG},
    {FastWeaponDMG, BasicFastDMG, LModFastDMG},
    {HeavyWeaponDMG, BasicHeavyDMG, LModHeavyDMG},
    {MagicWeaponDMG, BasicMagicDMG, LModMagicDMG},
    {WeaponFireDMG, BasicFireDMG, LModFireDMG},
    {WeaponIceDMG, BasicIceDMG, LModIceDMG},
    {WeaponElectricDMG, BasicElectricDMG, LModElectricDMG},
    {WeaponPoisonDMG, BasicPoisonDMG, LModPoisonDMG},
    {BonusHP, BasicBonusHP, LModBonusHP},
    {EquipArmor, BasicArmor, LModArmor},
    {EquipHPMod, BasicEquipHPMod, LModEquipHPMod},
    {EquipModDMG, BasicEquipModDMG, LModEquipDMGMod},
    {EquipFastModDMG, BasicEquipFastModDMG, LModEquipFastModDMGMod},
    {EquipHeavyModDMG, BasicEquipHeavyModDMG, LModEquipHeavyModDMGMod},
    {EquipMagicModDMG, BasicEquipMagicModDMG, LModEquipModDMGMod},
    {EquipModFire, BasicEquipModFire, LModEquipFire},
    {EquipModIce, BasicEquipModIce, LModEquipIce},
    {EquipModElectric, BasicEquipModElectric, LModEquipElectric},
    {EquipModPoison, BasicEquipModPoison, LModEquipPoison},
    {EquipPetMod, BasicEquipPetMod, LModEquipPetMod},
    {EquipCritMod, BasicEquipCritMod, LModEquipCritMod},
    {EquipDex, BasicEquipDex, LModEquipDex},
    {NPCbaseHP, BasicNPChp, LModBasicNPChp},
    {PetBaseDMG, BasicPetDMG, LModPetDMG},
    {PetBaseFireDMG, BasicPetFireDMG, LModPetFireDMG},
    {PetBaseIceDMG, BasicPetIceDMG, LModPetIceDMG},
    {PetBaseElectricDMG, BasicPetElectricDMG, LModPetElectricDMG},
    {PetBasePoisonDMG, BasicPetPoisonDMG, LModPetPoisonDMG},
};

/// Each of the four pieces of armour stands in for this share of the hero's default health.
constexpr float kDefaultHealthShare = 0.25f;

}  // namespace

FloatParameters CalculateAllParams(const Ref<IItem>& item, const Ref<ItemCharacteristicsContainerElement>& itemInfo,
                                   const Ref<EquipForceConfig>& equipForceConfig,
                                   const Ref<PlayerCharacteristicsContainer>& playerCharacteristics) {
  FloatParameters results;
  for (const ParamsWithFormula& formula : kFormulas) {
    const Shared<ParameterFloat> result = CalculateResultParamWithFormula(formula, item, itemInfo, equipForceConfig);
    // The item has neither value of this row, so the parameter is left out rather than listed as
    // 0.
    if (!result) continue;
    if (result->Key == BonusHP) {
      // With a default health of 400, each piece gives up 100, so a result of 130 becomes 30. The
      // subtraction comes after scaling and isn't clamped, so a small bonus can end below 0.
      result->Value -= playerCharacteristics->Characteristics->MainParams->FloatOr(HealthDefault) * kDefaultHealthShare;
    }
    results.push_back(result);
  }
  return results;
}

Shared<ParameterFloat> CalculateResultParamWithFormula(const ParamsWithFormula& formula, const Ref<IItem>& item,
                                                       const Ref<ItemCharacteristicsContainerElement>& itemInfo,
                                                       const Ref<EquipForceConfig>& equipForceConfig) {
  const Ref<IMultiplyParamsItem> effective = item.As<IMultiplyParamsItem>();
  // An item without effective parameters gives no result for any row, so CalculateAllParams
  // returns an empty list for it.
  if (!effective) return nullptr;
  const auto find = [&](std::string_view name) {
    // The item's own value replaces the one in the table and isn't added to it. The test is for
    // presence, so an own value of 0 still wins.
    const Ref<ParameterFloat> own = effective->GetFloatValue(name);
    return own ? own : itemInfo->Characteristics->MainParams->GetFloat(name);
  };
  const Ref<ParameterFloat> basic = find(formula.BasicParamName);
  const Ref<ParameterFloat> mod = find(formula.ModParamName);
  // One of the two is enough, and the other then counts as 0: a modifier alone gives pure growth,
  // a basic value alone stays as it is.
  if (!basic && !mod) return nullptr;
  const float value = ParameterScaleFormula(basic ? basic->Value : 0, mod ? mod->Value : 0, item->Rarity, item->Level,
                                            equipForceConfig);
  return New<ParameterFloat>(formula.ResultParamName, value);
}

float ParameterScaleFormula(float basicValue, float modValue, int rarity, int level,
                            const Ref<EquipForceConfig>& equipForceConfig) {
  const OrderedMap<int, float>* steps = equipForceConfig->EquipParamForces.Find(rarity);
  int growth = 0;
  // Steps are summed from level 1 and stop at the first level that the table lacks, even if later
  // ones exist. A rarity without a table adds nothing, which leaves the basic value.
  for (int reached = 1; const float* step = steps ? steps->Find(reached) : nullptr; ++reached) {
    // Each step is rounded by itself, before the sum. With steps of 0.6, a modifier of 4 and level
    // 3, each 2.4 becomes 2 and the growth is 6, where rounding the total of 7.2 would give 7.
    growth += RoundToInt(*step * modValue);
    // Tested after the addition, so the step of the item's own level counts, and an item of level
    // 1 already has one step.
    if (reached == level) break;
  }
  // The basic value keeps its fraction: 10.5 with a growth of 6 gives 16.5.
  return growth + basicValue;
}

int CalculateGemsCost(const ConsumablesInfo& missing) {
  // The three kinds of rune are pooled and converted at one rate.
  const int runes = missing.WeaponRunes() + missing.ArmorRunes() + missing.PetRunes();
  // Rounded up once, over the sum: parts of 1.2, 0.5 and 0.1 cost 2 gems, where rounding each part
  // would cost 4.
  return CeilToInt(ConvertMissingGoldToGems(missing.Gold()) + ConvertMissingRunesToGems(runes) +
                   ConvertMissingAbyssCrystalsToGems(missing.AbyssCrystals()));
}

}  // namespace ItemsFormulas

}  // namespace torvane
