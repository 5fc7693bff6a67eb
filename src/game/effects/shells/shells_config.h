#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/config/shell_ref_data.h"

namespace torvane {

/// The catalogue of shells: every prefab under content/prefabs/shells, by its name.
class ShellsConfig : public Asset {
 public:
  void OnLoaded() override;

  /// Null for an unknown key.
  const ShellRefData* TryGetShellData(std::string_view shellKey) const;

  std::vector<ShellRefData> ShellRefs;
};

}  // namespace torvane
