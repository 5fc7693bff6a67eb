#pragma once

#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"
#include "game/presentation/environment/light_presets.h"

namespace torvane {

/// A preset's name, and how far the blend away from it has come.
using DayPresetProgress = std::pair<std::string, float>;

/// The cycle of day presets: rows in order, each with the presets that it may show.
class DayPresetsOrderConfig : public Asset {
 public:
  struct PresetArray {
    void Describe(Archive& archive);

    std::vector<std::string> PresetNames;
    /// Seconds of the blend that leads into this row.
    float PresetTime = 0;
  };

  void Describe(Archive& archive) override;

  /// A name from the row after this preset's, and the time of the blend. With no name, any row.
  std::pair<std::string, float> GetNextPreset(std::string_view currentPreset) const;
  const std::string& StartPresetName() const { return _startPresetName; }

 private:
  std::vector<PresetArray> _presetsOrder;
  std::string _startPresetName;
};

/// A scene's material, and the two looks that it is blended between.
struct MaterialLerpPreset {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, ApplyToThis, FromMaterial, ToMaterial); }

  bool IsValid() const { return ApplyToThis && FromMaterial && ToMaterial; }
  void Lerp(float t) const;

  Shared<Material> ApplyToThis;
  Shared<Material> FromMaterial;
  Shared<Material> ToMaterial;
};

/// One look of an environment.
struct DayPreset {
  struct BlendPresetsData;
  using Materials = std::vector<MaterialLerpPreset>;

  void Describe(Archive& archive) { TORVANE_FIELDS(archive, PresetName, LightPreset, FogPreset, MaterialLerpPresets); }

  /// A blend that takes no time is applied at once, and has no tween.
  static Tween StartBlendPresets(const Ref<Object>& owner, const BlendPresetsData& data);
  /// Pairs two presets' materials by position.
  static Materials GetBlendMaterialPresets(const Materials& fromMatPresets, const Materials& toMatPresets);

  std::string PresetName;
  torvane::LightPreset LightPreset;
  torvane::FogPreset FogPreset;
  Materials MaterialLerpPresets;
};

struct DayPreset::BlendPresetsData {
  DayPreset From;
  DayPreset To;
  Ref<Light> DirectionalLight;
  float Time = 0;
  float StartValue = 0;
  Action<float> OnTick;
};

/// The looks of an environment, and the endless loop that blends from one to the next.
class DayPresetsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Takes the asset over for a scene: earlier listeners are dropped.
  void InitPreset(Ref<Light> directionalLight);
  void SetDayPresetsOrder(Ref<DayPresetsOrderConfig> order) { _dayPresetsOrderConfig = std::move(order); }

  void PlayLoopPresetFrom(std::string presetName, float percentsComplete);
  /// Resumes the loop, or starts one.
  void PlayLoop();
  void PauseLoop() { _loopBlend.Pause(); }
  void KillLoop() { _loopBlend.Kill(); }
  std::optional<DayPresetProgress> GetLastLoopDayPresetCompleteValues() const;
  /// Null when there is no other.
  const DayPreset* GetRandomPreset(std::string_view skipPreset) const;

  std::vector<DayPreset> DayPresets;
  /// With the preset that a new blend leaves.
  Event<const std::string&> OnNewApplyPreset;

 private:
  const DayPreset* FindOrSubstitute(const std::string& name, std::string_view skipPreset) const;

  Ref<DayPresetsOrderConfig> _dayPresetsOrderConfig;
  Ref<Light> _directionalLight;
  DayPresetProgress _progress;
  Tween _loopBlend;
};

}  // namespace torvane
