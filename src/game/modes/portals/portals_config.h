#pragma once

#include "engine/base/maths.h"
#include "game/config/gd_downloadable.h"
#include "game/core/records/vector_curves.h"
#include "game/data/run_enums.h"

namespace torvane {

/// One room of a portal.
struct PortalRoom {
  void Describe(Archive& archive);

  std::string RoomName;
  torvane::LevelType LevelType = torvane::LevelType::Common;
  std::string Environment;
  std::string Weather;
  float EnemyForce = 0;
  float EnemyDamageMod = 1;
  float BossDamageMod = 1;
};

/// One portal: a fixed run of rooms against a time limit.
struct PortalConfigData {
  void Describe(Archive& archive);
  /// An index beyond either end gives the room at that end.
  const PortalRoom& GetPortalRoom(int roomIndex) const;

  int ID = 0;
  std::string PortalName;
  std::vector<PortalRoom> Rooms;
  /// In seconds.
  float Time = 600;
};

/// The portals, and how the hero steps through one.
class PortalsConfig : public GDDownloadable {
 public:
  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback = {}) override;
  void ClearData() { _portals.clear(); }

  int PortalsCount() const { return Count(_portals); }
  /// An index beyond either end gives the portal at that end.
  const PortalConfigData& GetPortalData(int portalIndex) const;
  /// Whether the room is left, or entered, through a portal.
  bool IsOnVfxRoom(int roomIndex) const { return Contains(_portalOnVfxRooms, roomIndex); }
  bool IsOffVfxRoom(int roomIndex) const { return Contains(_portalOffVdxRooms, roomIndex); }

  Ref<SceneObject> PortalOnVfx;
  Ref<SceneObject> PortalOffVfx;
  float PlayerPortalAnimationTime = 0;
  VectorCurves PlayerPortalScaleAnimation;
  AnimationCurve PlayerMoveAnimation;
  Vector3 PlayerMoveToPortalOffset;
  Ref<SceneObject> PlayerPortalMoveVfx;

 private:
  void GetPortals(int pageId);
  void GetTimes(int pageId);

  int _portalsListID = 0;
  int _timeListID = 0;
  std::vector<PortalConfigData> _portals;
  std::vector<int> _portalOnVfxRooms;
  std::vector<int> _portalOffVdxRooms;
};

}  // namespace torvane
