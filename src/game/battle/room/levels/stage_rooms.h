#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace torvane {

class DirectionalLootboxConfig;

/// What the room pools draw for the stages, read as the content check reads them.
namespace StageRooms {

/// The rooms that a chest of the room pools may draw, through the chests nested in it; with a slot, only the rows
/// whose condition holds there (a condition that reads more than the slot may hold). `isRoom` tells a room's name
/// from a chest's.
std::set<std::string> Drawn(const DirectionalLootboxConfig& pools, const std::string& chestId,
                            const std::function<bool(const std::string&)>& isRoom, std::optional<int> slot);

}  // namespace StageRooms

}  // namespace torvane
