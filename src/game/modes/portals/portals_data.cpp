/*
 * Records which portals are open or completed, as part of the save. A portal is open when it has a
 * state, so opening one means appending a state, and the queries search those states.
 */
#include "game/modes/portals/portals_data.h"

#include "engine/serial/properties.h"

namespace torvane {

void PortalsData::PortalState::Describe(Archive& archive) { TORVANE_FIELDS(archive, PortalIndex, Completed); }

void PortalsData::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, PortalStates, LastStartedPortal, LastCompletedPortal, OpenedPortals);
}

void PortalsData::AddPortal(int portalIndex) {
  // Keeps one state per portal and stops its unlocking from being queued twice.
  if (IsPortalExists(portalIndex)) return;
  PortalStates.push_back({.PortalIndex = portalIndex});
  OpenedPortals.push_back(portalIndex);
}

bool PortalsData::IsPortalExists(int portalIndex) const {
  return std::ranges::find(PortalStates, portalIndex, &PortalState::PortalIndex) != PortalStates.end();
}

bool PortalsData::IsPortalCompleted(int portalIndex) const {
  const auto found = std::ranges::find(PortalStates, portalIndex, &PortalState::PortalIndex);
  return found != PortalStates.end() && found->Completed;
}

// The search runs from the back, so ascending order makes the first hit the highest. With 0 and 1
// completed and 2 only open, it gives 1.
int PortalsData::GetMaxCompletedPortal() const {
  const auto last = std::ranges::find(PortalStates.rbegin(), PortalStates.rend(), true, &PortalState::Completed);
  return last == PortalStates.rend() ? 0 : last->PortalIndex;
}

}  // namespace torvane
