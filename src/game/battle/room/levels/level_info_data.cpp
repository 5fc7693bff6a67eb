/*
 * Maps each record of a room to its serialised fields, and turns a grid cell into a world position
 * and rotation. Records that extend CellConfig describe its fields first and then add their own,
 * so a change to the cell's fields reaches enemies, obstacles and neutrals alike.
 */
#include "game/battle/room/levels/level_info_data.h"

#include "engine/serial/archive.h"
#include "game/core/helpers/stage_helpers.h"

namespace torvane {

TORVANE_TYPE(LevelInfoData);

void CellConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, Cell, Offset, Rotation); }

Vector3 CellConfig::GetPosition() const { return Helpers::CalculatePositionByCellWithOffset(Cell, Offset); }

Quaternion CellConfig::GetRotation() const { return Quaternion::Euler(Rotation); }

void EnemySpawnConfig::Describe(Archive& archive) {
  CellConfig::Describe(archive);
  TORVANE_FIELDS(archive, SpawnVFXDuration, WaveNumber, SpawnVfxName);
  TORVANE_KEYS(archive, "monster", EnemyTypeName);
}

void ObstacleSpawnConfig::Describe(Archive& archive) {
  CellConfig::Describe(archive);
  TORVANE_FIELDS(archive, ObstacleTypeName);
}

void ConditionsForSpawn::Describe(Archive& archive) {
  // Member names double as the stored keys here, so renaming a member also renames the key that is
  // looked up.
  TORVANE_FIELDS(archive, RequrenmentChapter, DamageCondition);
  // Stored rooms spell this key with a Cyrillic first letter.
  archive.Field(archive.Is(Dialect::Json) ? "\u0421hance" : "Chance", Chance);
}

void NeutralNpcConfig::Describe(Archive& archive) {
  CellConfig::Describe(archive);
  TORVANE_FIELDS(archive, NeutralNpcType, ConditionsForSpawn);
}

void TrapConfigCell::Describe(Archive& archive) { TORVANE_FIELDS(archive, Cell, Data, CellData); }

void TrapConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, TrapTypeName, Cells); }

// The key is spelt out because it differs from the member's name.
void Wave::Describe(Archive& archive) { archive.Field("_waveDelay", WaveDelay); }

void LevelInfoData::Describe(Archive& archive) {
  archive.Field("_waves", Waves);
  TORVANE_FIELDS(archive, AllySpawnPointPositions, EnemySpawnPointPositions, EnvironmentType, FieldLength, FieldWidth,
                 LevelNamePrefix, NeutralNpc, ObstacleElements, PlayerSpawnPointPosition, Traps);
}

}  // namespace torvane
