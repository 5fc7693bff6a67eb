#pragma once

#include "engine/base/maths.h"
#include "game/prelude.h"
#include "game/presentation/environment/environment_sub_level_data.h"

namespace engine {
class Light;
}  // namespace engine

namespace torvane {

/// What the rest of the game knows of a room's scenery. Without a sub-level, queries give nothing and orders do
/// nothing.
class IGameEnvironmentLinks {
 public:
  virtual ~IGameEnvironmentLinks() = default;
  virtual Ref<EnvironmentSubLevelData> GetCurrentSubLevel() const = 0;
  virtual Ref<Light> GetDirectionalLight() const = 0;
  virtual Ref<Light> GetLightForBlobShadows() const = 0;
  virtual std::vector<Ref<SceneObject>> GetLadders() const = 0;
  virtual void OpenDoors(bool isNextLvlWithBoss, float openTime) = 0;
  virtual Vector3 GetRootOffset() const = 0;
  virtual void PlayLoopDayPresetFrom(const std::string& presetName, float percentsComplete) = 0;
  virtual void PlayLoopDayPreset() = 0;
  virtual void PauseLoopDayPreset() = 0;
  /// The preset that the day loop is leaving, and how far it has come.
  virtual std::optional<std::pair<std::string, float>> GetLastDayPresetCompleteValues() const = 0;

  template <class TLevelEffect>
  std::vector<Ref<TLevelEffect>> GetLevelEffects() const {
    const Ref<EnvironmentSubLevelData> subLevel = GetCurrentSubLevel();
    return subLevel ? subLevel->GetLevelEffects<TLevelEffect>() : std::vector<Ref<TLevelEffect>>{};
  }
};

}  // namespace torvane
