#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"
#include "game/run/modifiers/booster_type.h"

namespace torvane {

/// The abilities that each kind of booster can grant.
class BoostersConfig : public Asset {
 public:
  struct Booster {
    void Describe(Archive& archive);

    torvane::BoosterType BoosterType = torvane::BoosterType::None;
    std::vector<std::string> Effects;
  };

  void Describe(Archive& archive) override;
  /// Both are empty for a kind without a row.
  std::vector<std::string> GetEffects(BoosterType type) const;
  std::string GetRandomEffect(BoosterType type) const;

 private:
  std::vector<Booster> _boosters;
};

}  // namespace torvane
