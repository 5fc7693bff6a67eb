#pragma once

#include <map>
#include <set>

#include "engine/serial/yaml.h"
#include "game/battle/room/environment/environment_type.h"
#include "game/config/levels/compressed_levels_container.h"

namespace torvane {

/// Reads rooms that are drawn as grids of characters; see docs/game/rooms.md. Mistakes throw `ContentError`, with file,
/// line and key.
namespace RoomGrids {

/// The folder of content that holds them.
inline constexpr char kFolder[] = "rooms";

/// `legend` adds to the common one.
Shared<LevelInfoData> Read(std::string name, const YamlNode& room, const YamlNode& legend = {});
/// Every room of a folder, in its stored form. The build writes that as the asset that the game loads.
std::vector<CompressedLevelPair> Pack(std::string_view folder = kFolder);
/// The room of the folder by that name, packed and unpacked again as the game loads it. Throws `ContentError` for a
/// name that no room has.
Shared<LevelInfoData> Unpacked(std::string_view name);
/// The scenery that the stages' slots dress each room of the folder in, by room name: every slot whose pools may draw
/// it. A room that no pool draws has none.
std::map<std::string, std::set<EnvironmentType>, std::less<>> Looks();
/// The YAML text of that asset.
std::string PackedAsset(const std::vector<CompressedLevelPair>& rooms);

/// From this likeness on, a player who has met one of two rooms takes the other for it.
inline constexpr float kSameLayout = 0.6f;
/// How alike two rooms of one size are laid out, from 0 to 1: of the cells that either fills, with an obstacle, a trap
/// or a monster's start, the share that both fill alike, as drawn or with one mirrored. A cell under an obstacle counts
/// whatever its look, a trap's by its type, a monster's by its wave and not by who he is, so a room laid out again in
/// another biome's props and monsters is as alike as a copy.
float Likeness(const LevelInfoData& one, const LevelInfoData& other);

}  // namespace RoomGrids

}  // namespace torvane
