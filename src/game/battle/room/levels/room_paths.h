#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/battle/room/levels/level_info_data.h"

namespace torvane {

/// Whether a room can be played as it is drawn: the hero walks from his start to the gate, reaches each walking
/// monster on foot and has a clear shot at each one that does not walk, a walker wider than him finds a way to him on
/// its own mesh, nothing stands where he starts or leaves, and no monster starts under the stick. It reads the room's
/// obstacles as the game builds them: the collider of each one's prefab in the room's environment gives the cells it
/// covers, and whether it rises above the line that the hero's shots and sight take.
namespace RoomPaths {

/// Each fault as a sentence that names the cell by its row and column in the grid, both from 1, rows from the gate's
/// end. None for a playable room. Its neutrals are looked at in each of `looks`, the scenery that the stages dress it
/// in, or else in the room's own.
std::vector<std::string> Problems(const LevelInfoData& room, std::set<EnvironmentType> looks = {});

/// The cells whose middles the room's obstacles cover, each once.
std::vector<Vector2Int> CellsUnderObstacles(const LevelInfoData& room);

}  // namespace RoomPaths

}  // namespace torvane
