#pragma once

#include <string_view>

#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class Entity;
class GamePool;
class ZoneIndicatorView;
class ParametersDataCollection;

/// Shows where the next automatic cast will land.
class PreshowIndicatorManager : public Object {
 public:
  void Draw(const Ref<Entity>& player, const Ref<Entity>& target,
            const Ref<ParametersDataCollection>& parametersDataCollection, std::string_view weaponSubType);
  /// Empty when the pool has none of that key.
  Ref<ZoneIndicatorView> TryToGetIndicator(const std::string& circleZoneKey);
  void DisableAllIndicators() const;
  /// At the room's end, when the pool takes them back.
  void ForgetIndicators();

 private:
  Inject<GamePool> _gamePool;
  OrderedMap<std::string, Ref<ZoneIndicatorView>> _spawnedIndicators;
  Ref<ZoneIndicatorView> _lastIndicator;
};

}  // namespace torvane
