#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// One kind of footprint.
struct StepInfo {
  void Describe(Archive& archive);

  std::string Name;
  Shared<SceneObject> Prefab;
  /// How long one print lasts.
  float StepLifeTime = 0;
  /// How long the hero goes on leaving such prints.
  float EffectLifeTime = 0;
};

/// The footprints that characters leave.
class StepsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Null for an unknown kind.
  const StepInfo* operator[](std::string_view id) const;
  const std::vector<StepInfo>& Info() const { return _info; }

 private:
  std::vector<StepInfo> _info;
};

}  // namespace torvane
