/*
 * Fills the portal list from two downloaded sheet pages and answers lookups on it. UpdateData
 * clears the list, reads the portals with their rooms, then sets time limits on them by name, so
 * the page of times has to come second. Room and portal lookups share one clamping helper.
 */
#include "game/modes/portals/portals_config.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/properties.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

TORVANE_TYPE(PortalsConfig);

namespace {

// The list must hold at least one item, since an empty one turns every index into -1. With 3
// items, index 5 gives item 2 and index -1 gives item 0.
template <class T>
const T& Nearest(const std::vector<T>& list, int index) {
  return At(list, std::min(std::max(index, 0), Count(list) - 1));
}

}  // namespace

void PortalRoom::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, RoomName, LevelType, Environment, Weather, EnemyForce, EnemyDamageMod, BossDamageMod);
}

void PortalConfigData::Describe(Archive& archive) {
  archive.Field("_id", ID);
  TORVANE_PROPERTIES(archive, PortalName, Rooms, Time);
}

const PortalRoom& PortalConfigData::GetPortalRoom(int roomIndex) const { return Nearest(Rooms, roomIndex); }

void PortalsConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  TORVANE_PROPERTIES(archive, _portalsListID, _timeListID, _portals, PortalOnVfx, _portalOnVfxRooms, PortalOffVfx,
                     _portalOffVdxRooms);
  TORVANE_FIELDS(archive, PlayerPortalAnimationTime, PlayerPortalScaleAnimation, PlayerMoveAnimation,
                 PlayerMoveToPortalOffset, PlayerPortalMoveVfx);
}

void PortalsConfig::UpdateData(Action<> callback) {
  // Without this a second update would append the portals again, with IDs running on from the old
  // count.
  ClearData();
  GetPortals(_portalsListID);
  GetTimes(_timeListID);
  if (callback) callback();
}

const PortalConfigData& PortalsConfig::GetPortalData(int portalIndex) const { return Nearest(_portals, portalIndex); }

void PortalsConfig::GetPortals(int pageId) {
  enum Column { kPortal = 1, kLevelType, kRoom, kEnvironment, kWeather, kForce, kEnemyDamage, kBossDamage };
  const SheetPage& page = Page(pageId);
  int row = 2;
  while (!page.Cell(row, kPortal).empty()) {
    const auto cell = [&](Column column) { return page.Cell(row, column); };
    const auto numberOr = [&](Column column, float fallback) {
      return cell(column).empty() ? fallback : Helpers::StringToFloat(cell(column));
    };
    // The ID is the number of portals read so far, so it equals the portal's index in the list.
    PortalConfigData portal{PortalsCount(), cell(kPortal)};
    // Rooms start on the row below the name and end at the first blank level type, where the outer
    // loop looks for the next name. With a name in row 2 and rooms in rows 3 to 5, the next portal
    // is expected in row 6. A name's row must leave the level type blank unless it directly
    // follows another name.
    for (++row; !cell(kLevelType).empty(); ++row) {
      portal.Rooms.push_back({cell(kRoom), LevelTypeExtensions::StringToLevelType(cell(kLevelType)), cell(kEnvironment),
                              cell(kWeather), numberOr(kForce, 0), numberOr(kEnemyDamage, 1),
                              numberOr(kBossDamage, 1)});
    }
    _portals.push_back(std::move(portal));
  }
  page.ExpectEnd(row, kLevelType, "a room, or a portal in the first column");
}

void PortalsConfig::GetTimes(int pageId) {
  enum Column { kPortal = 1, kTime };
  const SheetPage& page = Page(pageId);
  int row = 2;
  for (; !page.Cell(row, kPortal).empty(); ++row) {
    // Only this page's names lose their spaces, so "Fire Gate" here finds a portal listed as
    // "FireGate".
    const std::string name = Replace(page.Cell(row, kPortal), " ", "");
    const auto portal = std::ranges::find(_portals, name, &PortalConfigData::PortalName);
    if (portal == _portals.end()) {
      // An unknown name is logged and the remaining rows are still read. A portal that has no row
      // here keeps its default time.
      LogError("Not found portal name: {}", name);
    } else {
      portal->Time = Helpers::StringToFloat(page.Cell(row, kTime));
    }
  }
  page.ExpectEnd(row, kPortal, "a portal");
}

}  // namespace torvane
