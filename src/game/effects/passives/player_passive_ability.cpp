/*
 * Implements passive abilities of two sorts: those that change a target's characteristics
 * themselves, and those that wrap another effect, of an equipment set or a weapon. The first sort
 * finds the affected parameter collections by tag, then adds, multiplies and reports health
 * changes. The set wrapper creates its inner effect in OnCreateInFactory and starts it in
 * InitEffect, so the calls must come in that order. The prewarm methods estimate the shells and
 * visual effects that the pools should hold ready.
 */
#include "game/effects/passives/player_passive_ability.h"

#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/core/helpers/math_helpers.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/loadout/set_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"

namespace torvane {

namespace Names = CharacteristicsNames;

TORVANE_TYPE(PlayerPassiveAbility);
TORVANE_TYPE(SimpleEffectWithBulletCollisionEvent);
TORVANE_TYPE(CharacteristicsPassiveAbility);
TORVANE_TYPE(InstantCdPassiveAbility);
TORVANE_TYPE(EquipSetAbilitieEffect);
TORVANE_TYPE(WeaponAbilitieEffect);

void CharacteristicsPassiveAbility::Describe(Archive& archive) {
  PlayerPassiveAbility::Describe(archive);
  TORVANE_FIELDS(archive, _parametersToAdd, _parametersToMultiply, _applyToBothConfigs);
  TORVANE_OPTIONAL_FIELDS(archive, _wholeShares);
}

PrewarmData CharacteristicsPassiveAbility::GetGamePoolPrewarmData(int enemyCount,
                                                                  std::span<const std::string> parameters) {
  constexpr int kShellsPerStep = 3;
  PrewarmData data = PlayerPassiveAbility::GetGamePoolPrewarmData(enemyCount, parameters);
  // Takes the first entry for the weapon's cooldown modifier, rounded up, so 0.2 counts as 1.
  // Empty means that the list has no such entry, which differs from an entry of 0.
  const auto fireRateIn = [](const std::vector<CharacteristicsParameter>& list) {
    const auto found = std::ranges::find(list, Names::BasicWeaponCdMod, &CharacteristicsParameter::Key);
    return found == list.end() ? std::nullopt : std::optional(CeilToInt(found->Value));
  };
  if (const auto added = fireRateIn(_parametersToAdd)) data.IncreasePlayerShellsCount(*added * kShellsPerStep);
  if (const auto factor = fireRateIn(_parametersToMultiply)) {
    // Must follow the additions, because it reads the shells counted so far. A factor of 0.2
    // rounds up to 1, and with 3 further shells already counted it asks for (1 + 3 + 1) * 3 = 15
    // more.
    data.IncreasePlayerShellsCount((*factor + data.PlayerAdditionalShellsCount() + 1) * kShellsPerStep);
  }
  return data;
}

std::vector<Ref<ParametersDataCollection>> CharacteristicsPassiveAbility::AffectedParameters(
    const Ref<Entity>& target) const {
  // Tag::None fits every target. For a target with another tag the list is empty, so the callers'
  // loops do nothing and need no check of their own.
  if (_effectTag != Tag::None && _effectTag != TagComponent::Of(target)) return {};
  const auto& unit = target->GetComponent<CharacteristicsComponent>()->data;
  // The current characteristics are always changed; the config's are changed too only when the
  // flag is set.
  if (!_applyToBothConfigs) return {unit.Characteristics->MainParams};
  return {unit.Characteristics->MainParams, unit.CharacteristicsConfig->MainParams};
}

void CharacteristicsPassiveAbility::InitCharacteristics(const Ref<Entity>& targetEntity,
                                                        const Ref<EntityManager>& entityManager, bool isStart) {
  for (const auto& parameters : AffectedParameters(targetEntity)) Apply(*parameters, targetEntity, isStart);
}

void CharacteristicsPassiveAbility::Apply(ParametersDataCollection& parameters, const Ref<Entity>& target,
                                          bool isStart) const {
  // Additions come first, so the shares below are taken from the raised values: 100 with 20 added
  // and a share of 0.1 ends at 132, not 130.
  parameters.ApplyParams(ConvertCharacteristicsParameterToParameterFloat(_parametersToAdd));
  float bestGain = 0;
  for (const auto& [key, share] : _parametersToMultiply) {
    const Ref<ParameterFloat> parameter = parameters.GetFloat(key);
    // A characteristic that the target doesn't have is skipped, not created.
    if (!parameter) continue;
    const float before = parameter->Value;
    if (_wholeShares) {
      // Rounds the gain, not the result: a share of 0.15 on 105 is 15.75, so 16 is added and the
      // value stays whole. The other branch would give 120.75.
      parameter->Value += Round(parameter->Value * share);
    } else {
      parameter->Value *= 1 + share;
    }
    // At a room's start the shares are applied without any report, and outside it only the two
    // health values are reported.
    if (isStart || (key != Names::HealthMax && key != Names::Health)) continue;
    // Takes the larger gain, not the sum. When health and maximum health both rise by 20, the
    // label reads +20, not +40. Losses are negative and never lift it above 0.
    bestGain = std::max(bestGain, parameter->Value - before);
    // Unlike the label, this is told of losses too, and of each of the two health values
    // separately.
    _links->EquipSetManagerGame->OnHPChange(parameter->Value - before);
  }
  if (!isStart) KeepHealthWithinMaximum(parameters);
  // The threshold keeps a tiny float difference from showing as +1, since the label rounds up.
  if (bestGain > Helpers::Eps) {
    _links->ShowDamageFactory->CreateMessageDamage(PositionOf(target), fmt::format("+{0}", CeilToInt(bestGain)),
                                                   DamageLabels::HealDamage);
  }
}

// A price in maximum health, picked in a room, takes the health above the new maximum with it. At a room's start the
// carried health is written back after every ability has been applied.
void CharacteristicsPassiveAbility::KeepHealthWithinMaximum(ParametersDataCollection& parameters) {
  const Ref<ParameterFloat> health = parameters.GetFloat(Names::Health);
  const Ref<ParameterFloat> healthMax = parameters.GetFloat(Names::HealthMax);
  // Only ever lowers health: 90 with a maximum cut to 80 becomes 80, while 50 stays 50. If either
  // value is missing, nothing changes.
  if (health && healthMax && health->Value > healthMax->Value) health->Value = healthMax->Value;
}

void CharacteristicsPassiveAbility::DeinitCharacteristics(const Ref<Entity>& targetEntity,
                                                          const Ref<EntityManager>& entityManager) {
  for (const auto& parameters : AffectedParameters(targetEntity)) {
    parameters->TakeOffParams(ConvertCharacteristicsParameterToParameterFloat(_parametersToAdd));
    for (const auto& [key, share] : _parametersToMultiply) {
      if (const Ref<ParameterFloat> parameter = parameters->GetFloat(key)) parameter->Value /= 1 + share;
    }
  }
}

PrewarmData InstantCdPassiveAbility::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return CharacteristicsPassiveAbility::GetGamePoolPrewarmData(enemyCount, parameters)
      .WithVfx(MagicVFX, 1)
      .WithVfx(ThrowVFX, 1);
}

void EquipSetAbilitieEffect::Describe(Archive& archive) {
  PlayerPassiveAbility::Describe(archive);
  TORVANE_FIELDS(archive, _setEffect, _setQuantity);
}

void EquipSetAbilitieEffect::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  PlayerPassiveAbility::OnCreateInFactory(links);
  // Made here so that it exists by the time InitEffect uses it, which it does without a null
  // check.
  CurrentEffect = links->BaseEffectFactory->Create(_setEffect);
}

void EquipSetAbilitieEffect::InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) {
  PlayerPassiveAbility::InitEffect(entity, entityManager);
  // Only a wrapped effect that ticks gets a tickable entity, tied to the bearer's id; any other is
  // just initialised.
  if (CurrentEffect.Is<TickableEffect>()) _links->EffectFactory->CreateTickableEntity(CurrentEffect, entity->Id);
  CurrentEffect->InitEffect(entity, entityManager);
  // After its initialisation, which counts the pieces that are really worn.
  if (const auto set = CurrentEffect.As<SetEffect>()) set->SetQuantity(_setQuantity);
}

PrewarmData EquipSetAbilitieEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  // Asks by the name of the wrapped effect, as this may be called before OnCreateInFactory has
  // made CurrentEffect.
  return PrewarmData::ForEffect(_setEffect, enemyCount);
}

void WeaponAbilitieEffect::Describe(Archive& archive) {
  PlayerPassiveAbility::Describe(archive);
  // The keys have a leading underscore that the members lack, so they are spelt out; renaming a
  // member must not change its key.
  archive.Field("_weaponEffect", WeaponEffect);
  archive.Field("_spellAction", SpellAction);
}

PrewarmData WeaponAbilitieEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  // Its copy leaves beside every shot of the main weapon, and flies that weapon's shells: as many more of them are in
  // the air as a second shot puts there.
  constexpr int kTwinShells = 4;
  PrewarmData data = PrewarmData::ForEffect(WeaponEffect, enemyCount);
  // Added on top of what the weapon effect asks for itself.
  data.IncreasePlayerShellsCount(kTwinShells);
  return data;
}

}  // namespace torvane
