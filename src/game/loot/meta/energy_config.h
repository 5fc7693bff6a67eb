#pragma once

#include "engine/assets/asset.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace torvane {

/// How energy regenerates, and what a run costs.
class EnergyConfig : public Asset {
 public:
  struct RotationalModeCost {
    void Describe(Archive& archive);

    RotationalModeType ModeType = RotationalModeType::None;
    int Cost = 0;
  };

  void Describe(Archive& archive) override;

  /// 0 for a mode that is not listed.
  int GetRotationalModeCost(RotationalModeType modeType) const;
  int DungeonCost() const { return GetRotationalModeCost(RotationalModeType::Dungeon); }
  int GoldRushCost() const { return GetRotationalModeCost(RotationalModeType::GoldRush); }
  int PortalCost() const { return GetRotationalModeCost(RotationalModeType::Portal); }

  /// Regeneration stops here; rewards may go beyond.
  int MaxEnergy = 3;
  /// The time that one point takes.
  float SynthesisSeconds = 3600;
  int StoryModeCost = 1;

 private:
  std::vector<RotationalModeCost> _rotationalModeCosts = {
      {RotationalModeType::Dungeon, 2}, {RotationalModeType::GoldRush, 2}, {RotationalModeType::Portal, 2}};
};

}  // namespace torvane
