#pragma once

#include "game/prelude.h"

namespace torvane {

/// Which portals the player has opened and completed. Part of the save.
struct PortalsData {
  struct PortalState {
    void Describe(Archive& archive);

    int PortalIndex = 0;
    bool Completed = false;
  };

  void Describe(Archive& archive);
  /// Copies the states only.
  PortalsData Clone() const { return {.PortalStates = PortalStates}; }

  /// Opens a portal, unless it is open already.
  void AddPortal(int portalIndex);
  bool IsPortalExists(int portalIndex) const;
  bool IsPortalCompleted(int portalIndex) const;
  /// 0 also when none is completed.
  int GetMaxCompletedPortal() const;
  /// Leaves the first portal, not completed.
  void Reset() { PortalStates = {PortalState()}; }

  /// In ascending order.
  std::vector<PortalState> PortalStates = std::vector<PortalState>(1);
  int LastStartedPortal = 0;
  int LastCompletedPortal = 0;
  /// Those whose unlocking the portals screen has yet to show.
  std::vector<int> OpenedPortals;
  /// Not stored.
  int SelectedPortal = 0;
};

}  // namespace torvane
