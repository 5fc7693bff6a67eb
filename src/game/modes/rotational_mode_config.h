#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/data/run_enums.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace torvane {

/// The rooms, by kind, from which a run is drawn.
struct RotationalStagePresetData {
  void Describe(Archive& archive);

  /// Open to a player whose last unlocked chapter index, plus 1, is at least this.
  int ChapterIndex = 0;
  std::vector<std::string> StartLevels;
  std::vector<std::string> CommonLevels;
  std::vector<std::string> NpcLevels;
  std::vector<std::string> BossLevels;
};

/// One of the sets of rooms that a rotational mode's run may be drawn from.
class RotationalStagePreset : public Asset {
 public:
  void Describe(Archive& archive) override;
  std::vector<std::string> GetAllLevels() const;

  RotationalStagePresetData Data;
};

/// The rules and the looks of one rotational mode.
class RotationalModeConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// The mode's name in run data and quest triggers.
  std::string Name;
  RotationalModeType ModeType = RotationalModeType::None;
  std::string NameModeTerm;
  std::string DescriptionModeTerm;
  bool HideOnRotationalModeScreen = false;
  AssetReferenceT<Sprite> SpriteHeaderModeRef;
  AssetReferenceT<Sprite> SpriteModeRef;
  /// The kind of each room of a run.
  std::vector<LevelType> Template;
  std::vector<Shared<RotationalStagePreset>> StagePresets;
  /// The chests of room rewards and of level-up offers.
  std::string LootBoxKey;
  std::string LevelUpChestKey;
  Ref<SceneObject> VFX;
  Shared<Material> TitleFontMaterial;
  float MedicineDropProbability = 0.05f;
  /// In timed modes: the enemies' base share of force, and what each room adds.
  float Coeff1 = 0.84f;
  float Coeff2 = 0.08f;
};

/// All rotational modes.
class RotationalModesList : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Empty when no mode is of that type.
  Ref<RotationalModeConfig> GetModeByType(RotationalModeType modeType) const;

  std::vector<Shared<RotationalModeConfig>> RotationalModesConfigs;
  Ref<SceneObject> ModePanelPrefab;
  /// The rotation period, in seconds.
  int ModeChangeTime = 43200;
};

}  // namespace torvane
