#pragma once

#include <map>

#include "engine/assets/asset.h"
#include "game/ui/screens/catalogue/screen_info.h"

namespace torvane {

/// A screen catalogue: its rows, and after them a locked dialog for each screen
/// that is announced but not built. The first row of a name counts.
class ScreensConfig : public Asset {
 public:
  void Describe(Archive& archive) override;
  void OnLoaded() override;

  /// A name that has no row is logged, the first time.
  std::optional<ScreenInfo> GetScreenByName(const std::string& name);

  std::vector<ScreenInfo> ScreensInfo;

 private:
  ScreenInfo _lockedScreen;
  std::vector<std::string> _lockedNames;
  std::map<std::string, std::optional<ScreenInfo>> _cache;
};

}  // namespace torvane
