/*
 * Maps a stage and its slots to their stored names, which are spelled out because they differ from
 * the members'.
 */
#include "game/data/levels/stage_levels.h"

#include "engine/serial/archive.h"

namespace torvane {

void Level::Describe(Archive& archive) {
  archive.Field("_levelType", LevelType);
  archive.Field("_forceRank", ForceRank);
  archive.Field("_additionalEnemyHpCoef", AdditionalEnemyHpCoef);
  // The stored name says attack where the member says damage; renaming either must leave this
  // string as the data has it.
  archive.Field("_additionalEnemyAttackCoef", AdditionalEnemyDamageCoef);
  archive.Field("_additionalEnemyDropGoldCoef", AdditionalEnemyDropGoldCoef);
  archive.Field("_additionalEnemyExperienceCoef", AdditionalEnemyExperienceCoef);
  archive.Field("_environmentType", EnvironmentType);
}

void StageLevels::Describe(Archive& archive) {
  archive.Field("_stageMode", StageMode);
  archive.Field("_chestID", ChestId);
  archive.Field("_levels", Levels);
  archive.Field("_rooms", Rooms);
}

}  // namespace torvane
