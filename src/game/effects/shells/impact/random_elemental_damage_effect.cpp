/*
 * Gives each shell an element at random when its view is made, and inflicts it on the enemies that
 * the shell hits, on top of the normal damage. The draw is kept by view in ElementalEffectIndexes
 * from TryCreateShellView until RemoveShell or DestroySelf, so a subclass can read it meanwhile to
 * choose the shell's look.
 */
#include "game/effects/shells/impact/random_elemental_damage_effect.h"

#include "engine/serial/archive.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {

TORVANE_TYPE(RandomElementalDamageEffect);

void RandomElementalDamageEffect::Describe(Archive& archive) {
  ShellEffect::Describe(archive);
  TORVANE_FIELDS(archive, _effectsList);
}

void RandomElementalDamageEffect::RandomElementalEffect::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, ElementalEffect, DamageCoef);
}

PrewarmData RandomElementalDamageEffect::GetGamePoolPrewarmData(int enemyCount,
                                                                std::span<const std::string> parameters) {
  PrewarmData data = ShellEffect::GetGamePoolPrewarmData(enemyCount, parameters);
  // The statuses come only with a hit, so they are announced here for the pools to prepare.
  for (const RandomElementalEffect& element : _effectsList) data.AddOtherEffect(element.ElementalEffect, enemyCount);
  return data;
}

void RandomElementalDamageEffect::DestroySelf() {
  ShellEffect::DestroySelf();
  ElementalEffectIndexes = {};
}

Ref<ShellView> RandomElementalDamageEffect::TryCreateShellView(const Shared<ShellElement>& shell) {
  const Ref<ShellView> view = ShellEffect::TryCreateShellView(shell);
  // A view that already has an element keeps it, and an empty list draws none.
  if (view && !_effectsList.empty() && !ElementalEffectIndexes.contains(view))
    ElementalEffectIndexes[view] = CashedRandomGenerator::RangeInt(0, static_cast<int>(_effectsList.size()) - 1);
  return view;
}

void RandomElementalDamageEffect::RemoveShell(const Ref<ShellView>& view) {
  ShellEffect::RemoveShell(view);
  // Erased after the base call, so the element can still be looked up while the shell is being
  // removed.
  ElementalEffectIndexes.erase(view);
}

void RandomElementalDamageEffect::DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) {
  ShellEffect::DamageEnemies(enemy, view);
  if (const int* index = ElementalEffectIndexes.Find(view)) {
    const RandomElementalEffect& element = _effectsList.at(*index);
    // Heavy weapon damage of 80 and a coefficient of 0.25 make 20.
    CreateElementalEffect(enemy, element.ElementalEffect,
                          Parameter(CharacteristicsNames::HeavyWeaponDMG) * element.DamageCoef);
  }
}

int RandomElementalDamageEffect::ElementIndexOf(const Ref<ShellView>& view) const {
  const int* index = ElementalEffectIndexes.Find(view);
  // 0 is also a real index, so a caller can't tell a missing draw from the first element.
  return index ? *index : 0;
}

void RandomElementalDamageEffect::CreateElementalEffect(const Ref<Entity>& enemy, const Ref<BaseEffect>& element,
                                                        float damage) const {
  // The null test must come first, because the enemy's parameters are read right after it.
  if (!enemy || ParametersDataCollectionReader::GetParametersDataCollection(enemy)->IntOr(
                    CharacteristicsNames::IgnoreBadEffects) >= 1)
    return;
  EffectLauncher(_links, _entityManager).Inflict(element, enemy, damage, WeaponTypeName);
}

}  // namespace torvane
