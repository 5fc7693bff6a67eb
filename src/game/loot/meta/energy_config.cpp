#include "game/loot/meta/energy_config.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(EnergyConfig);

namespace {

/// Energy comes back one point a period, up to the bar's top; a period of 0 fills the bar at every frame and leaves
/// its countdown unreadable.
void CheckEnergy(ContentCheck& check) {
  constexpr char kKey[] = "config/loot/energy";
  const auto energy = Assets::Load<EnergyConfig>(kKey);
  if (!(energy->SynthesisSeconds > 0)) check.Report(kKey, "synthesisSeconds must be above 0");
  if (energy->MaxEnergy <= 0) check.Report(kKey, "maxEnergy must be above 0");
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckEnergy);

void EnergyConfig::RotationalModeCost::Describe(Archive& archive) { TORVANE_FIELDS(archive, ModeType, Cost); }

void EnergyConfig::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, MaxEnergy, SynthesisSeconds, StoryModeCost, _rotationalModeCosts);
}

int EnergyConfig::GetRotationalModeCost(RotationalModeType modeType) const {
  const auto found = std::ranges::find(_rotationalModeCosts, modeType, &RotationalModeCost::ModeType);
  return found == _rotationalModeCosts.end() ? 0 : found->Cost;
}

}  // namespace torvane
