#pragma once

#include "engine/assets/asset_reference.h"
#include "game/effects/shells/shell_view_vfx.h"

namespace torvane {

/// One kind of projectile in the shell catalogue.
struct ShellRefData {
  void Describe(Archive& archive);

  std::string Key;
  AssetReferenceGameObject ShellRef;
  ShellViewVfx ShellVFX;
  /// Readers take 0 as 0.1.
  float ColliderRadius = 0;
};

}  // namespace torvane
