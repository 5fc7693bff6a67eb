/*
 * Maps the rotational mode assets to their stored fields and finds a mode's settings by type. A
 * content check on the list of modes guards the period that the rotation arithmetic divides by.
 */
#include "game/modes/rotational_mode_config.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/properties.h"
#include "engine/ui/sprite.h"

namespace torvane {
namespace {

/// The mode panels count down to the next turn of the rotation, the time since its start modulo the period: a period
/// of 0 divides by zero.
void CheckRotationalModes(ContentCheck& check) {
  constexpr char kKey[] = "config/run/RotationalModesList";
  // A negative period is reported as well as 0.
  if (Assets::Load<RotationalModesList>(kKey)->ModeChangeTime <= 0)
    check.Report(kKey, "modeChangeTime must be above 0");
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckRotationalModes);

TORVANE_TYPE(RotationalStagePreset);
TORVANE_TYPE(RotationalModeConfig);
TORVANE_TYPE(RotationalModesList);

void RotationalStagePresetData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, ChapterIndex, StartLevels, CommonLevels, NpcLevels, BossLevels);
}

void RotationalStagePreset::Describe(Archive& archive) { TORVANE_FIELDS(archive, Data); }

// Joins the lists in the order start, common, NPC, boss. Nothing is filtered, so a level named in
// two lists appears twice.
std::vector<std::string> RotationalStagePreset::GetAllLevels() const {
  std::vector<std::string> all;
  // The braced list copies the four vectors, so the loop never touches the preset itself.
  for (const auto& levels : {Data.StartLevels, Data.CommonLevels, Data.NpcLevels, Data.BossLevels})
    all.insert(all.end(), levels.begin(), levels.end());
  return all;
}

void RotationalModeConfig::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, Name, ModeType, NameModeTerm, DescriptionModeTerm, SpriteHeaderModeRef, SpriteModeRef,
                     Template, StagePresets, LootBoxKey, LevelUpChestKey, TitleFontMaterial, MedicineDropProbability);
  // These keys are written out by hand, so renaming a member leaves the stored name alone, while
  // editing a string changes what the assets must contain.
  archive.Field("hideOnRotationalModeScreen", HideOnRotationalModeScreen);
  archive.Field("_vfx", VFX, {.optional = true});
  archive.Field("coeff1", Coeff1);
  archive.Field("coeff2", Coeff2);
}

void RotationalModesList::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, RotationalModesConfigs, ModeChangeTime);
  archive.Field("_modePanelPrefab", ModePanelPrefab, {.optional = true});
}

// Entries are dereferenced unchecked, so the list must hold no empty ones. If two modes share a
// type, the first in the list wins.
Ref<RotationalModeConfig> RotationalModesList::GetModeByType(RotationalModeType modeType) const {
  const auto found =
      std::ranges::find_if(RotationalModesConfigs, [modeType](const auto& mode) { return mode->ModeType == modeType; });
  return found == RotationalModesConfigs.end() ? nullptr : *found;
}

}  // namespace torvane
