#include "game/loot/meta/energy_config.h"

#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(EnergyConfig);

void EnergyConfig::RotationalModeCost::Describe(Archive& archive) { TORVANE_FIELDS(archive, ModeType, Cost); }

void EnergyConfig::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, MaxEnergy, SynthesisSeconds, StoryModeCost, _rotationalModeCosts);
}

int EnergyConfig::GetRotationalModeCost(RotationalModeType modeType) const {
  const auto found = std::ranges::find(_rotationalModeCosts, modeType, &RotationalModeCost::ModeType);
  return found == _rotationalModeCosts.end() ? 0 : found->Cost;
}

}  // namespace torvane
