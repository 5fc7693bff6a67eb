/*
 * Keeps the progression and the experience per level type for each stage mode, and answers lookups
 * in that list. Both lookups take the first entry with the wanted mode, and a missing entry gives
 * an empty default or 0 instead of failing. Two converters change such a list to and from a
 * smaller form that names the mode by text.
 */
#include "game/data/progression/core_progressions_config.h"

#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "game/data/local_data_base.h"

namespace torvane {

TORVANE_TYPE(CoreProgressionsConfig);

void SerializableModeProgression::Describe(Archive& archive) {
  archive.Field("_stageMode", StageMode);
  archive.Field("_coreProgression", CoreProgression);
}

void CoreProgressionsConfig::LevelExperience::Describe(Archive& archive) {
  archive.Field("_levelType", LevelType);
  archive.Field("_experience", Experience);
}

void CoreProgressionsConfig::ModeProgression::Describe(Archive& archive) {
  archive.Field("_stageMode", StageMode);
  archive.Field("_coreProgression", CoreProgression);
  archive.Field("_levelExperiences", LevelExperiences);
}

void CoreProgressionsConfig::Describe(Archive& archive) { archive.Field("_modeProgressions", ModeProgressions); }

// Level experiences are left out of the stored form. A mode without a name is written as an empty
// text, so its progression is still kept.
std::vector<SerializableModeProgression> CoreProgressionsConfig::ToSerializableModeProgression(
    const std::vector<ModeProgression>& progressions) {
  std::vector<SerializableModeProgression> stored;
  for (const ModeProgression& mode : progressions) {
    stored.push_back({StageModeExtensions::StageModeToString(mode.StageMode).value_or(""), mode.CoreProgression});
  }
  return stored;
}

// The experience lists stay empty in the result, so converting there and back loses them.
std::vector<CoreProgressionsConfig::ModeProgression> CoreProgressionsConfig::ToModeProgression(
    const std::vector<SerializableModeProgression>& progressions) {
  std::vector<ModeProgression> modes;
  for (const SerializableModeProgression& stored : progressions) {
    modes.push_back({.StageMode = StageModeExtensions::StringToStageMode(stored.StageMode),
                     .CoreProgression = stored.CoreProgression});
  }
  return modes;
}

const CoreProgressionsConfig::ModeProgression& CoreProgressionsConfig::CurrentModeProgression() const {
  const StageMode mode = _localDataBase->CurrentStageMode();
  const auto found = std::ranges::find(ModeProgressions, mode, &ModeProgression::StageMode);
  if (found != ModeProgressions.end()) return *found;

  LogError("not filled preset for mod {}", StageModeExtensions::StageModeToString(mode).value_or(""));
  // Static because the caller gets a reference, which would dangle if it pointed to an ordinary
  // local object.
  static const ModeProgression kEmpty;
  return kEmpty;
}

// A result of 0 stands for a missing mode, a missing level type and a stored 0 alike, and unlike
// in `CurrentModeProgression` nothing is logged.
int CoreProgressionsConfig::GetExperience(StageMode stageMode, LevelType levelType) const {
  const auto mode = std::ranges::find(ModeProgressions, stageMode, &ModeProgression::StageMode);
  if (mode == ModeProgressions.end()) return 0;
  const auto level = std::ranges::find(mode->LevelExperiences, levelType, &LevelExperience::LevelType);
  return level == mode->LevelExperiences.end() ? 0 : level->Experience;
}

}  // namespace torvane
