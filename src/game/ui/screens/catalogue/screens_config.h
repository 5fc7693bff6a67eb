#pragma once

#include <map>

#include "engine/assets/asset.h"
#include "game/ui/screens/catalogue/screen_info.h"

namespace torvane {

/// A screen catalogue: its rows, and after them a locked dialog for each screen
/// that is announced but not built. The first row of a name counts.
class ScreensConfig : public Asset {
 public:
  /// The UI scene's catalogue.
  static constexpr char kKey[] = "config/screens";

  void Describe(Archive& archive) override;
  void OnLoaded() override;

  /// A name that has no row is logged, the first time.
  std::optional<ScreenInfo> GetScreenByName(const std::string& name);
  /// Whether the screen opens as the locked dialog, since it is not built yet.
  bool IsLocked(std::string_view name) const;

  std::vector<ScreenInfo> ScreensInfo;

 private:
  ScreenInfo _lockedScreen;
  std::vector<std::string> _lockedNames;
  std::map<std::string, std::optional<ScreenInfo>> _cache;
};

}  // namespace torvane
