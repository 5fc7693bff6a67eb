#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/effects/shells/shell_view_vfx.h"

namespace torvane {

struct ShellRefData {
  /// A weapon's or a monster's "ShellType".
  std::string Key;
  AssetReferenceGameObject ShellRef;
  ShellViewVfx ShellVFX;
  float ColliderRadius = 0;
};

/// The catalogue of shells: every prefab under content/prefabs/shells, by its name.
class ShellsConfig : public Asset {
 public:
  void OnLoaded() override;

  /// Null for an unknown key.
  const ShellRefData* TryGetShellData(std::string_view shellKey) const;

  std::vector<ShellRefData> ShellRefs;
};

}  // namespace torvane
