/*
 * Looks up the effects listed for a kind of booster and picks one at random. The rows come from
 * the asset through `Describe`, and the random pick builds on the full lookup, so both treat a
 * missing kind alike.
 */
#include "game/run/modifiers/boosters_config.h"

#include "engine/serial/archive.h"
#include "game/core/cashed_random_generator.h"

namespace torvane {

TORVANE_TYPE(BoostersConfig);

void BoostersConfig::Booster::Describe(Archive& archive) {
  archive.Field("_boosterType", BoosterType);
  archive.Field("_effects", Effects);
}

void BoostersConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _boosters); }

std::vector<std::string> BoostersConfig::GetEffects(BoosterType type) const {
  // The first row of a kind wins; a second one for the same kind is not read.
  const auto row = std::ranges::find(_boosters, type, &Booster::BoosterType);
  return row == _boosters.end() ? std::vector<std::string>() : row->Effects;
}

std::string BoostersConfig::GetRandomEffect(BoosterType type) const {
  const std::vector<std::string> effects = GetEffects(type);
  // The empty check comes first, as no index would be valid; three effects give the bounds 0 and
  // 2.
  return effects.empty() ? "" : effects[CashedRandomGenerator::RangeInt(0, Count(effects) - 1)];
}

}  // namespace torvane
