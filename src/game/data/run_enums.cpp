/*
 * Turns stage modes and level types into text and back. Both directions go through the same list
 * of values, so a value added to a list gains both at once.
 */
#include "game/data/run_enums.h"

#include "engine/base/checked.h"

namespace torvane {
namespace {

// BossLair and None are left out, so the text "BossLair" reads as Linear.
constexpr StageMode kNamedModes[] = {StageMode::Linear, StageMode::Dungeon, StageMode::MobArena, StageMode::Rush,
                                     StageMode::Portal};
constexpr LevelType kNamedTypes[] = {LevelType::Common, LevelType::NPC, LevelType::Boss, LevelType::Start};

}  // namespace

StageMode StageModeExtensions::StringToStageMode(std::string_view text) {
  for (const StageMode mode : kNamedModes) {
    if (EnumName(mode) == text) return mode;
  }
  return StageMode::Linear;
}

std::optional<std::string> StageModeExtensions::StageModeToString(StageMode mode) {
  return Contains(kNamedModes, mode) ? std::optional(EnumName(mode)) : std::nullopt;
}

LevelType LevelTypeExtensions::StringToLevelType(std::string_view text) {
  for (const LevelType type : kNamedTypes) {
    if (EnumName(type) == text) return type;
  }
  // Empty text ends here too, so what LevelTypeToString gives for Unidentified reads back as
  // Unidentified.
  return LevelType::Unidentified;
}

std::string LevelTypeExtensions::LevelTypeToString(LevelType type) {
  return Contains(kNamedTypes, type) ? EnumName(type) : std::string();
}

}  // namespace torvane
