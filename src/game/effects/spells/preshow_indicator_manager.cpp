/*
 * Places a ground indicator for a coming cast and keeps at most one per key, taken from a pool on
 * first use. Drawing looks the indicator up by weapon subtype, switches off the previous one if it
 * differs, then moves, stretches and shows the new one. The map and the last-shown reference point
 * at the same pooled objects, so both have to be dropped together.
 */
#include "game/effects/spells/preshow_indicator_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/spells/spell_gun_indicator_view.h"

namespace torvane {

namespace {

constexpr float kHeight = 0.1f;
/// Lines end this far short of their target.
constexpr float kDirectionOffset = 1.2f;

}  // namespace

void PreshowIndicatorManager::Draw(const Ref<Entity>& player, const Ref<Entity>& target,
                                   const Ref<ParametersDataCollection>& parametersDataCollection,
                                   std::string_view weaponSubType) {
  const Ref<ZoneIndicatorView> indicator = TryToGetIndicator(std::string(weaponSubType));
  if (!indicator) return;
  if (_lastIndicator && _lastIndicator != indicator) _lastIndicator->GetSceneObject()->SetActive(false);
  _lastIndicator = indicator;
  indicator->Reset(0, 0);

  // Both points are put at the same height, which keeps the direction level even when the two
  // entities stand at different heights.
  const Vector3 start = PositionOf(player).WithY(kHeight);
  const Vector3 aim = PositionOf(target).WithY(kHeight);
  const Vector3 direction = FlatDirection(start, aim);
  const std::string attackType = parametersDataCollection->StringOr(CharacteristicsNames::AttackType);
  // Area attacks are marked on the target itself; the others start at the player and are turned
  // towards it.
  if (attackType == AttackTypes::DisAreaAtt || attackType == AttackTypes::PeriodicDisAreaAtt) {
    indicator->GetTransform()->SetPosition(aim);
  } else {
    indicator->GetTransform()->SetPositionAndRotation(start, Quaternion::LookRotation(direction));
  }

  // With the target 5 units away, the line ends 3.8 units from the player, and a scaled indicator
  // gets that same length.
  const Vector3 end = aim - direction * kDirectionOffset;
  if (const auto line = indicator.As<SpellGunLineIndicatorView>()) line->ApplyPosition(start, end);
  if (const auto stretched = indicator.As<SpellGunScaledIndicatorView>())
    stretched->ApplyScale(Vector3::Distance(start, end));
  if (!VantoricCheat::Get()->HidePlayerIndicators()) indicator->GetSceneObject()->SetActive(true);
}

Ref<ZoneIndicatorView> PreshowIndicatorManager::TryToGetIndicator(const std::string& circleZoneKey) {
  Ref<ZoneIndicatorView> indicator = _spawnedIndicators.GetOr(circleZoneKey);
  if (indicator || circleZoneKey.empty()) return indicator;
  // A failed spawn is not stored, so the next call with this key asks the pool again.
  indicator = _gamePool->IndicatorZonePool->TrySpawn(circleZoneKey);
  if (indicator) _spawnedIndicators.insert_or_assign(circleZoneKey, indicator);
  return indicator;
}

void PreshowIndicatorManager::DisableAllIndicators() const {
  for (const auto& [key, indicator] : _spawnedIndicators) {
    if (indicator) indicator->GetSceneObject()->SetActive(false);
  }
}

void PreshowIndicatorManager::ForgetIndicators() {
  _spawnedIndicators.clear();
  _lastIndicator = nullptr;
}

}  // namespace torvane
