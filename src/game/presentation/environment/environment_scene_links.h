/*
 * Declares the component at the root of an environment scene, the link between a room's scenery
 * and the rest of the game. Callers that hold IGameEnvironmentLinks ask it for the current
 * sub-level, the lights and the ladders, and order doors and day presets through it. Its own
 * low-quality light settings go to the shaders at Start, and a level switch resets the scenery
 * instead of despawning it.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/config/pools/pool_interfaces.h"
#include "game/prelude.h"
#include "game/presentation/environment/global_shader_values.h"
#include "game/presentation/environment/i_game_environment_links.h"

namespace torvane {

class DayPresetsOrderConfig;

/// The root of an environment scene, which shows one of its sub-levels for each room.
class EnvironmentSceneLinks : public Component, public IGameEnvironmentLinks, public IReleasePool {
 public:
  void Describe(Archive& archive) override;

  /// Logs an error when no sub-level serves that room.
  virtual bool TryInitCurrentEnvironmentData(const EnvironmentData& envData);
  void SetOrderConfigToSubLevels(const Ref<DayPresetsOrderConfig>& orderConfig);
  void ResetEnvObjects();
  void ApplyLowQualityLightSettings() const { _lowQualityLightSettings.ApplyVariables(); }
  /// These two act on every sub-level.
  void OpenDoors();
  void CloseDoors();

  Ref<EnvironmentSubLevelData> GetCurrentSubLevel() const override;
  const std::vector<Shared<EnvironmentSubLevelData>>& SubLevels() const { return _subLevels; }
  Ref<Light> GetDirectionalLight() const override { return DirectionalLight; }
  Ref<Light> GetLightForBlobShadows() const override { return _blobShadowsLight; }
  std::vector<Ref<SceneObject>> GetLadders() const override;
  // Shares its name with the OpenDoors above and is told apart by its arguments alone; this is the
  // one that the interface offers.
  void OpenDoors(bool isNextLvlWithBoss, float openTime) override;
  Vector3 GetRootOffset() const override;
  void PlayLoopDayPresetFrom(const std::string& presetName, float percentsComplete) override;
  void PlayLoopDayPreset() override;
  void PauseLoopDayPreset() override;
  std::optional<std::pair<std::string, float>> GetLastDayPresetCompleteValues() const override;

  void ReleaseAllPoolsOnExitGame() override {}
  void DespawnAllOnSwitchLevel() override { ResetEnvObjects(); }

  // The same light that GetDirectionalLight returns. LightTweening reaches it here and changes its
  // colour and intensity in place.
  Ref<Light> DirectionalLight;

 private:
  void Awake() override;
  void Start() override { ApplyLowQualityLightSettings(); }
  void OnDestroy() override;
  Ref<DayPresetsConfig> CurrentDayPresets() const;

  Ref<Light> _blobShadowsLight;
  EnvironmentLowShaderSettings _lowQualityLightSettings;
  GlobalLightIntensity _lightIntensity;
  std::vector<Shared<EnvironmentSubLevelData>> _subLevels;
  // It starts at -1, which is no valid index, so that no sub-level counts as current before one is
  // chosen.
  int _currentEnvIndex = -1;
};

}  // namespace torvane
