/*
 * Looks up screens by name in a catalogue. OnLoaded appends a copy of the locked row for each
 * announced name, and lookups then treat those like any other row.
 */
#include "game/ui/screens/catalogue/screens_config.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(ScreensConfig);

void ScreenInfo::Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, ScreenRef, Priority, PauseGame); }

void ScreensConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, ScreensInfo, _lockedScreen, _lockedNames); }

void ScreensConfig::OnLoaded() {
  for (const std::string& name : _lockedNames) {
    // A name with a row of its own keeps it, so a built screen wins over its lock.
    if (std::ranges::find(ScreensInfo, name, &ScreenInfo::Name) != ScreensInfo.end()) continue;
    ScreensInfo.push_back(_lockedScreen);
    ScreensInfo.back().Name = name;
  }
}

bool ScreensConfig::IsLocked(std::string_view name) const {
  const auto row = std::ranges::find(ScreensInfo, name, &ScreenInfo::Name);
  // Locked rows are recognised by sharing the dialog's reference.
  return row != ScreensInfo.end() && row->ScreenRef == _lockedScreen.ScreenRef;
}

std::optional<ScreenInfo> ScreensConfig::GetScreenByName(const std::string& name) {
  // The empty entry is stored before the search, so a failed lookup is remembered and logged once.
  const auto [cached, isNew] = _cache.try_emplace(name);
  if (!isNew) return cached->second;

  const auto row = std::ranges::find(ScreensInfo, name, &ScreenInfo::Name);
  if (row == ScreensInfo.end()) {
    LogError("Can't find screen {0} in {0}", name);
  } else {
    cached->second = *row;
  }
  return cached->second;
}

}  // namespace torvane
