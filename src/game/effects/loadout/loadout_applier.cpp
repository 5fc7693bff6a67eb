/*
 * Turns what the hero wears into running effects at the start of a room. Apply goes through the
 * sets, the worn mechanics, the mechanics that are always active, the shell kinds of the weapons
 * and at last the skin. Effects are copied from the effects book by name, initialised, and then
 * announced through OnAddEffect. Sets and skins are initialised on a tick entity of their own, the
 * other mechanics on the hero himself. ApplyEffect starts a single effect by name along the same
 * paths.
 */
#include "game/effects/loadout/loadout_applier.h"

#include "game/battle/components/characteristics_component.h"
#include "game/core/ecs/entity.h"
#include "game/core/logging/log_facade.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/effects_book.h"
#include "game/effects/loadout/helpers_name.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/equip_set_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/skins/character_skins_config.h"

namespace torvane {

namespace Names = CharacteristicsNames;

void LoadoutApplier::Apply(const Ref<Entity>& player, const Ref<EntityManager>& entityManager) {
  for (const auto& set : HelpersName::EquipSetName_EffectName_Pairs) {
    // A set counts from two pieces on; a single piece starts nothing.
    if (_links->EquipSetManager->GetEquipSetQuantity(set.Name) > 1)
      ApplyClothEffect(set.EffectName, player, entityManager);
  }
  const std::vector<std::string> worn = _links->EquipSetManager->GetWornedAddMech();
  for (const auto& mech : HelpersName::WearMechName_EffectName_Pairs) {
    // The table says for each mechanic whether it needs ticks. One that does not is initialised on
    // the hero and gets no tick entity.
    if (Contains(worn, mech.Name)) ApplyPlayerEffect(mech.EffectName, player, mech.Tickable, entityManager);
  }
  for (const std::string_view name : HelpersName::AddMechAlwaysActive)
    ApplyPlayerEffect(name, player, false, entityManager);
  ApplyMechShells(player);
  ApplyCharacterSkinEffects(player, entityManager);
}

// Looks through the tables in the order that Apply uses, and the first that names the effect
// decides how it is started. Whether the piece is worn is not checked, and skins are not looked
// up.
Shared<BaseEffect> LoadoutApplier::ApplyEffect(std::string_view effectName, const Ref<Entity>& player,
                                               const Ref<EntityManager>& entityManager) {
  const auto named = [&](const HelpersName::NameEffectPair& pair) { return pair.EffectName == effectName; };
  if (std::ranges::any_of(HelpersName::EquipSetName_EffectName_Pairs, named))
    return ApplyClothEffect(effectName, player, entityManager);
  if (const auto mech = std::ranges::find_if(HelpersName::WearMechName_EffectName_Pairs, named);
      mech != std::end(HelpersName::WearMechName_EffectName_Pairs))
    return ApplyPlayerEffect(effectName, player, mech->Tickable, entityManager);
  if (std::ranges::count(HelpersName::AddMechAlwaysActive, effectName))
    return ApplyPlayerEffect(effectName, player, false, entityManager);
  return nullptr;
}

// An effect that the book does not hold is logged and gives null. The callers then return null as
// well, so one missing asset does not stop the rest of the loadout.
Shared<BaseEffect> LoadoutApplier::CreateCopy(std::string_view kind, std::string_view effectName) const {
  if (const Ref<BaseEffect> asset = _effectsBook->GetConfigByName(effectName))
    return _links->BaseEffectFactory->Create(asset);
  FirebaseAnalyticsWrapper::LogError(fmt::format("{}{} haven't null reference in effect configs", kind, effectName));
  return nullptr;
}

Shared<BaseEffect> LoadoutApplier::ApplyClothEffect(std::string_view effectName, const Ref<Entity>& player,
                                                    const Ref<EntityManager>& entityManager) {
  const Shared<BaseEffect> effect = CreateCopy("Cloth Effect : ", effectName);
  if (!effect) return nullptr;
  // The tick entity is created first, because the effect is initialised on it and not on the hero.
  effect->InitEffect(_links->EffectFactory->CreateTickableEntity(effect, player->Id), entityManager);
  // Raised after InitEffect, so listeners receive an effect that is already initialised.
  _links->EquipSetManagerGame->OnAddEffect.Raise(effect);
  return effect;
}

// Here the effect is initialised on the hero, before it gets a tick entity. An effect that reads
// the hero's parameters from the entity given to InitEffect depends on this path.
Shared<BaseEffect> LoadoutApplier::ApplyPlayerEffect(std::string_view effectName, const Ref<Entity>& player,
                                                     bool isTickable, const Ref<EntityManager>& entityManager) {
  const Shared<BaseEffect> effect = CreateCopy("Player Effect : ", effectName);
  if (!effect) return nullptr;
  effect->InitEffect(player, entityManager);
  if (isTickable) _links->EffectFactory->CreateTickableEntity(effect, player->Id);
  _links->EquipSetManagerGame->OnAddEffect.Raise(effect);
  return effect;
}

Ref<ParametersDataCollection> LoadoutApplier::FiredParameters(const Ref<Entity>& player, std::string_view type) const {
  // The main weapon has no separate numbers here: its volleys read the hero's own parameters.
  if (type == Names::WeaponBasic)
    return Ref<ParametersDataCollection>(CharacteristicsComponent::Of(player)->MainParams);
  const Shared<SerializableItem> worn = _links->InventoryManager->GetWornItemByType(type);
  return worn ? Ref<ParametersDataCollection>(worn->MultiplyParams) : nullptr;
}

void LoadoutApplier::ApplyMechShells(const Ref<Entity>& player) {
  constexpr std::pair<std::string_view, std::string_view> kShellMechs[] = {
      {Names::MechAddSecondShellType, Names::GeneratedSecondShellType},
      {Names::MechAddThirdShellType, Names::GeneratedThirdShellType}};
  // A slot with nothing worn has no entry and is skipped.
  for (const char* type : {Names::WeaponBasic, Names::WeaponFast, Names::WeaponHeavy, Names::WeaponMagic}) {
    const auto entry = _links->InventoryManager->GetItemConfigByTypeOfWornItem(type);
    if (!entry) continue;
    // The numbers that the weapon's volleys read were copied from its entry when the run began, before this room, so
    // they are told too.
    const Ref<ParametersDataCollection> fired = FiredParameters(player, type);
    for (const auto& [prefix, key] : kShellMechs) {
      const std::string shell = MechParamsCollection::ParseMechParamWithBracketsParams(
          entry->Characteristics->MechParams->GetByNamePart(prefix));
      // A weapon without such a mechanic keeps whatever its entry holds under this key. The second
      // and third shells are handled apart, so one may be present without the other.
      if (shell.empty()) continue;
      entry->Characteristics->MainParams->SetString(key, shell);
      if (fired) fired->SetString(key, shell);
    }
  }
}

void LoadoutApplier::ApplyCharacterSkinEffects(const Ref<Entity>& player, const Ref<EntityManager>& entityManager) {
  const std::string key = _characterSkinManager->SelectedCharacterSkinKey();
  const auto skin = key.empty() ? nullptr : _characterSkinManager->CharacterSkinsConfig->GetItemConfigByKey(key);
  // Only the first mechanic of a skin is started, on a tick entity as for a set. No selected skin,
  // or one without mechanics, starts nothing.
  if (skin && skin->MechParams && skin->MechParams->Count() > 0)
    ApplyClothEffect(skin->MechParams->Get(0).Mech, player, entityManager);
}

}  // namespace torvane
