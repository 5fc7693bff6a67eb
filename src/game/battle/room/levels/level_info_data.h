#pragma once

#include <string>
#include <vector>

#include "engine/base/maths.h"
#include "game/battle/room/environment/environment_type.h"
#include "game/core/game_constants.h"
#include "game/data/run_enums.h"

namespace torvane {

/// The side of a cell, in world units.
inline constexpr float kCellSize = GameConstants::CellSizeMultiplier;
/// The navigation area of the way out through the gate, which the hero may take once the room is cleared.
inline constexpr char kGateArea[] = "MainGate";
/// The column of the gate, which stands beyond the far row.
inline constexpr int kGateColumn = 4;

/// A place on the room's grid, where x runs across the room and z towards the gate.
struct CellConfig {
  void Describe(Archive& archive);
  Vector3 GetPosition() const;
  Quaternion GetRotation() const;

  Vector3Int Cell;
  /// In cells.
  Vector3 Offset;
  /// Euler angles in degrees.
  Vector3 Rotation;
};

/// Everything placed on the grid is a `CellConfig`.
using IGridTransform = CellConfig;

/// Where a monster of the room starts, and in which wave it comes up.
struct EnemySpawnConfig : CellConfig {
  void Describe(Archive& archive);

  /// Seconds that the spawn effect plays before the enemy appears.
  float SpawnVFXDuration = 0;
  /// From 0.
  int WaveNumber = 0;
  std::string SpawnVfxName;
  /// The id in the monster table.
  std::string EnemyTypeName;
};

/// An obstacle of the room.
struct ObstacleSpawnConfig : CellConfig {
  void Describe(Archive& archive);

  std::string ObstacleTypeName;
};

/// Flags that say when a neutral character may appear.
enum class DamageCondition { None = 0, PlayerDidntTakeDamage = 1, PlayerTakeDamage = 2, Random = 4 };
TORVANE_ENUM(DamageCondition, None, PlayerDidntTakeDamage, PlayerTakeDamage, Random);

/// When a neutral may stand in his room.
struct ConditionsForSpawn {
  void Describe(Archive& archive);
  bool Has(torvane::DamageCondition flag) const {
    return (static_cast<int>(DamageCondition) & static_cast<int>(flag)) != 0;
  }

  /// The chapter that must have been unlocked.
  int RequrenmentChapter = 0;
  torvane::DamageCondition DamageCondition = torvane::DamageCondition::None;
  /// The weight in the random pick.
  float Chance = 0;
};

/// A neutral who may wait in the room with an offer.
struct NeutralNpcConfig : CellConfig {
  void Describe(Archive& archive);

  NeutralNpcEnum NeutralNpcType = NeutralNpcEnum::Empty;
  torvane::ConditionsForSpawn ConditionsForSpawn;
};

/// One cell of a trap.
struct TrapConfigCell {
  void Describe(Archive& archive);

  Vector3Int Cell;
  /// The parameters of the trap and of this cell, in a form that depends on the trap's type.
  std::string Data;
  std::string CellData;
};

/// A trap of the room, with the cells that it covers.
struct TrapConfig {
  void Describe(Archive& archive);

  std::string TrapTypeName;
  std::vector<TrapConfigCell> Cells;
};

/// One of an arena's waves.
struct Wave {
  void Describe(Archive& archive);

  /// Seconds until the next wave, unless this one is beaten sooner.
  float WaveDelay = 5;
};

/// One room: its grid, its scenery, and where everything in it stands.
class LevelInfoData : public Object {
 public:
  void Describe(Archive& archive) override;
  Vector2Int GridSize() const { return {FieldWidth, FieldLength}; }

  /// A room has one wave more than it has of these.
  std::vector<Wave> Waves;
  std::vector<CellConfig> AllySpawnPointPositions;
  std::vector<EnemySpawnConfig> EnemySpawnPointPositions;
  torvane::EnvironmentType EnvironmentType = torvane::EnvironmentType::Default;
  int FieldLength = 13;
  int FieldWidth = 9;
  /// The room's name.
  std::string LevelNamePrefix;
  std::vector<NeutralNpcConfig> NeutralNpc;
  std::vector<ObstacleSpawnConfig> ObstacleElements;
  CellConfig PlayerSpawnPointPosition{.Cell = {4, 0, 1}};
  std::vector<TrapConfig> Traps;
};

}  // namespace torvane
