#pragma once

#include "engine/serial/yaml.h"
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
/// The YAML text of that asset.
std::string PackedAsset(const std::vector<CompressedLevelPair>& rooms);

}  // namespace RoomGrids

}  // namespace torvane
