#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/async/task.h"
#include "game/prelude.h"

namespace torvane {

/// Something that is reset between rooms and released when the battle is left.
class IReleasePool {
 public:
  virtual ~IReleasePool() = default;
  virtual void ReleaseAllPoolsOnExitGame() = 0;
  virtual void DespawnAllOnSwitchLevel() = 0;
};

template <class TKey>
class IPrewarmPool {
 public:
  virtual ~IPrewarmPool() = default;
  /// Sees to it that the key has at least so many copies. A failure is logged, and leaves the key with none.
  virtual Task<> Prewarm(TKey key, AssetReference prewarmRef, int poolCount, bool spawnInCameraVisibility) = 0;
};

/// A component that has something to prepare, once, after its copy has been made for a pool.
class IPrepareForGamePool {
 public:
  virtual ~IPrepareForGamePool() = default;
  virtual Task<> PrepareFirstLoadingInstanceAssetForGamePool() = 0;
};

}  // namespace torvane
