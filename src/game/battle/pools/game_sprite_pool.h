#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/base/ordered_map.h"
#include "game/config/pools/pool_interfaces.h"

namespace engine {
class Sprite;
}

namespace torvane {

/// The sprites that effects show in battle, by key. They stay loaded from room to room.
class GameSpritePool : public Object, public virtual IReleasePool {
 public:
  Task<> Prewarm(AssetReference spriteRef);
  /// Empty while it is still loading, too.
  Shared<Sprite> TryGetSprite(std::string_view guid) const;

  void DespawnAllOnSwitchLevel() override {}
  void ReleaseAllPoolsOnExitGame() override;

 private:
  OrderedMap<std::string, AssetHandleT<Sprite>> _loadedSprites;
};

}  // namespace torvane
