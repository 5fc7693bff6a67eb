// The rules that the drawing of chests relies on: it finds keys by substring, and names what it grants.

#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/assets/sheets.h"
#include "engine/locale/localization.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/core/text/localization_aliases.h"
#include "game/loot/calculator/loot_constants.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {
namespace {

constexpr const char* kSheets[][2] = {{"DirectionalLootboxConfig", "sheets/lootboxes"},
                                      {"AbilitiesLootboxConfig", "sheets/abilities"},
                                      {"DefiningRoomsConfig", "sheets/rooms"}};
constexpr std::string_view kRoomChests = "sheets/chapters/0_room_chests";

/// The reward screens name a consumable by its key in this group.
bool HasConsumableName(std::string_view key) {
  return Localization::HasTerm(fmt::format("{}/{}", LocalizationAliases::InteractiveObjectGroup, key));
}

/// Reports each key that lies inside another of the list.
void ReportKeysInsideOthers(ContentCheck& check, std::string_view where, const std::set<std::string>& keys,
                            std::string_view why) {
  for (const std::string& key : keys) {
    for (const std::string& other : keys) {
      if (other != key && other.find(key) != other.npos)
        check.Report(where, fmt::format("{} lies inside the key {}: {}", key, other, why));
    }
  }
}

void CheckChests(ContentCheck& check) {
  for (const auto& [config, where] : kSheets) {
    std::set<std::string> keys;
    const auto sheet = Assets::Load<DirectionalLootboxConfig>(std::string("config/loot/") + config);
    for (const Shared<LootChest>& chest : sheet->GetList()) {
      for (const Shared<LootRow>& row : chest->GetList()) {
        const std::string place = fmt::format("{}: chest {}, row {}", where, chest->ID(), row->ID);
        // Consumables may be granted again, and chests are opened, so neither is looked for among the granted keys.
        // An item's groups (`{Rarity=2}`) make no other key: it is the same item.
        const std::string key = row->ID.substr(0, row->ID.find('{'));
        if (ConsumablesInfo::IsStringConsumable(key) && !HasConsumableName(key))
          check.Report(place, fmt::format("{} has no name in the group '{}': its reward would show the key", key,
                                          LocalizationAliases::InteractiveObjectGroup));
        if (!ConsumablesInfo::IsStringConsumable(key) && !sheet->Contains(key)) keys.insert(key);
      }
    }
    ReportKeysInsideOthers(check, where, keys, "a draw takes the one for the other, which it has already granted");
  }
}

void CheckRooms(ContentCheck& check) {
  std::set<std::string> names;
  for (const CompressedLevelPair& room : RoomGrids::Pack()) names.insert(room.LevelName);
  ReportKeysInsideOthers(check, "rooms", names, "a run that played the one would never be offered the other");

  // A pool keeps a run from meeting a room twice by a condition on the rooms played so far, which must name that room.
  const std::string played = fmt::format("{} NoContains ", LootConstants::UsedRoomsList);
  const auto pools = Assets::Load<DirectionalLootboxConfig>("config/loot/DefiningRoomsConfig");
  for (const Shared<LootChest>& pool : pools->GetList()) {
    for (const Shared<LootRow>& row : pool->GetList()) {
      const size_t start = row->isActive.find(played);
      if (start == std::string::npos) continue;
      const std::string_view rest = std::string_view(row->isActive).substr(start + played.size());
      const std::string_view named = rest.substr(0, rest.find_first_of(") "));
      if (named != row->ID)
        check.Report(fmt::format("sheets/rooms: chest {}, row {}", pool->ID(), row->ID),
                     fmt::format("asks whether {} was played, so a run may meet this room again", named));
    }
  }
}

/// A room's chests stand on the rows below its own: one written on the room's row is read as the previous room's, and
/// the room drops none. One draw from 0 to 1 picks a chest, so their shares may not add up to more.
void CheckChestsInRooms(ContentCheck& check) {
  for (const std::string& file : Content::Files(kRoomChests, ".csv")) {
    SheetPage page;
    page.Append(Content::ReadText(file), file);
    for (int row = 2; row <= page.RowCount(); ++row) {
      if (!page.Cell(row, 1).empty() && !page.Cell(row, 3).empty())
        check.Report(page.Where(row, 3), "put the room's chest on a row below it");
    }
  }
  std::set<std::string> rooms;
  for (const CompressedLevelPair& room : RoomGrids::Pack()) rooms.insert(room.LevelName);
  const auto chapters = Assets::Load<ChestsInChaptersConfig>("config/loot/ChestsInChaptersConfig");
  for (const ChestsInRoomInfo& room : chapters->ChestsInRoomsConfig.ChestsInRoomInfos) {
    const std::string place = fmt::format("{}: {}", kRoomChests, room.LevelName);
    if (!rooms.contains(room.LevelName)) check.Report(place, "no room has that name");
    float shares = 0;
    for (const ChestInRoomInfo& chest : room.ChestInRoomInfos) shares += chest.DropProbability;
    if (shares > 1.001F) check.Report(place, fmt::format("its chests' shares add up to {}, more than 1", shares));
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckChests);
TORVANE_CONTENT_CHECK(CheckRooms);
TORVANE_CONTENT_CHECK(CheckChestsInRooms);

}  // namespace torvane
