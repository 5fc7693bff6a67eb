#pragma once

#include "game/battle/pools/prewarm/game_pool_prewarm_data.h"
#include "game/core/assets/addressables_utils.h"

namespace torvane {

class DamageContainer;
class GamePool;
class LocalDataBase;
class PrefabsConfig;

/// Turns a room's counts into loads.
class GamePoolPrewarmLoader : public Object {
 public:
  /// Starts every load at once, and gives them by category. A key that its catalogue lacks is skipped: a key is often
  /// offered to two catalogues, and the content check finds those that neither has.
  std::vector<AddressablesUtils::TaskGroup> StartPrewarm(const GamePoolPrewarmData& prewarmData) const;

 private:
  Inject<GamePool> _gamePool;
  Inject<PrefabsConfig> _prefabsConfig;
  Inject<LocalDataBase> _localDb;
  InjectLazy<DamageContainer> _damageContainer;
};

}  // namespace torvane
