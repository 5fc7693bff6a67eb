#pragma once

#include "engine/base/maths.h"
#include "game/battle/room/environment/environment_type.h"

namespace torvane {

/// How far the room being played has come.
enum class GameStage { Loading, BeforeBattle, Battle, AfterBattle, StageChanging };
TORVANE_ENUM(GameStage, Loading, BeforeBattle, Battle, AfterBattle, StageChanging);

/// Which scenery a room needs.
struct EnvironmentData {
  bool operator==(const EnvironmentData&) const = default;

  torvane::EnvironmentType EnvironmentType = torvane::EnvironmentType::Default;
  Vector2Int GridSize;
};

/// The room being played. Every room reuses the one record of the local database.
class RoomModel : public Object {
 public:
  GameStage gameStage = GameStage::Loading;
  /// Whether the room's last monster has fallen in its fight. The stage turns after the battle once the room's rule
  /// next looks, which may be a step or two later; the shells that he had loose take his fall as the end at once.
  bool LastEnemyFell = false;
  torvane::EnvironmentData EnvironmentData;
  /// In cells.
  Vector2Int GridSize;
};

}  // namespace torvane
