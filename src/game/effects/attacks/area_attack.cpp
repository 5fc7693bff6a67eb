/*
 * Lands a blow on a set of enemies that a derived attack has already picked. The attack gets its
 * operations from CreateOperations, packs enemies, damage and epicentre with PrepareStrike, and
 * the virtual DealDamage passes that bundle to StrikeInTurn. The hits are spread over frames and
 * can outlast the DoAction that began them, so the strike travels by value. The remaining helpers
 * show a scaled effect or leave a lasting damage zone.
 */
#include "game/effects/attacks/area_attack.h"

#include "engine/async/waits.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

// Operations without a parameter collection count as none, so one null check on the result lets
// callers dereference the collection straight away.
Shared<DamageInRangeOperations> AreaAttack::CreateOperations(const Ref<Entity>& caster) const {
  const auto operations = _links->DamageInRangeOperationsFactory->Create(caster);
  return operations && operations->GetParametersDataCollection() ? operations : nullptr;
}

ElementalDamageConfig AreaAttack::GetElementalConfig(DamageInRangeOperations& operations) const {
  return operations.SubWeaponReadElementalDamage();
}

AreaStrike AreaAttack::PrepareStrike(std::vector<Ref<Entity>> enemies,
                                     const Shared<DamageInRangeOperations>& operations,
                                     const Ref<EntityManager>& entityManager, Vector3 epicenter) const {
  // Braced values are evaluated left to right, so GetElementalConfig runs before the damage is
  // calculated, and an override that writes into the parameters has done so by then. The order
  // must match the fields of AreaStrike. UseScaleDamage is left out and stays false until a caller
  // raises it.
  return {std::move(enemies),
          operations,
          GetElementalConfig(*operations),
          operations->SubWeaponCalculatedDamage(entityManager),
          entityManager,
          epicenter,
          WeaponTypeName};
}

// The coroutine frame owns the strike, and with it the list that the loop walks. With five
// standing enemies the last is hit four frames after the first; one who is passed over costs no
// frame.
Task<> AreaAttack::StrikeInTurn(AreaStrike strike, std::function<void(const Ref<Entity>&)> afterHit) {
  for (const Ref<Entity>& enemy : strike.Enemies) {
    // One who fell since the blow began is passed over: its frost or its element would settle on his corpse.
    if (!DamageInRangeOperations::IsStanding(enemy, strike.Entities)) continue;
    strike.Operations->SetUseScaleDamage(strike.UseScaleDamage);
    strike.Operations->SubWeaponSetElementalDamage(enemy, strike.ElementalConfig, strike.WeaponTypeName,
                                                   strike.Entities);
    strike.Operations->SubWeaponSetDamage(strike.DamageConfig, enemy, strike.WeaponTypeName, strike.Entities,
                                          strike.Epicenter);
    // The operations are shared, so the flag is lowered before the wait and does not stay raised
    // between frames.
    strike.Operations->SetUseScaleDamage(false);
    if (afterHit) afterHit(enemy);
    co_await NextFrame();
  }
}

// With neither a key of its own nor a "ShellType" in the parameters, the result is an empty
// string.
std::string AreaAttack::VfxKeyOr(const std::string& ownKey, const Ref<ParametersDataCollection>& parameters) {
  return ownKey.empty() ? Helpers::GetStringOrDefault(parameters, CharacteristicsNames::ShellType).value_or("")
                        : ownKey;
}

void AreaAttack::ShowScaledVfx(std::string_view key, Vector3 position, Quaternion rotation, float scale) const {
  constexpr float kSeconds = 2;
  const auto start = [this, scale](const Ref<VFXView>& vfx) {
    vfx->GetTransform()->SetLocalScale(Vector3::One * scale);
    vfx->PlaySound(_links->SoundManager);
  };
  _links->GamePool->VFXPool->SpawnAndDestroy(key, kSeconds, position, rotation, nullptr, {this, start});
}

void AreaAttack::PlaceDamageArea(const Ref<BaseEffect>& asset, const Shared<DamageInRangeOperations>& operations,
                                 Vector3 point, const Ref<EntityManager>& entityManager,
                                 std::string_view weaponTypeName) const {
  EffectLauncher(_links, entityManager).PlaceDamageArea(asset, operations, point, weaponTypeName);
}

}  // namespace torvane
