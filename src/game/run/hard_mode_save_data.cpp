/*
 * Describes the hard mode switch and, nested beneath it as a record of its own, the counter kept
 * for a run.
 */
#include "game/run/hard_mode_save_data.h"

#include "engine/serial/properties.h"

namespace torvane {

void HardModeSaveInGameData::Describe(Archive& archive) { TORVANE_FIELDS(archive, ShowedBuffsAndDebuffsCounter); }

void HardModeSaveData::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, IsEnabledMode);
  TORVANE_FIELDS(archive, SaveInGameData);
}

}  // namespace torvane
