#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class IAnalytics;
class InventoryManager;
class LocalDataBase;

/// Keeps the user properties that describe the hero up to date.
class PlayerCharacteristicsWatcher : public Component {
 private:
  void Start() override;
  void OnBasicCharacteristicsChange();

  Inject<LocalDataBase> _localDataBase;
  Inject<IAnalytics> _analytics;
  Inject<InventoryManager> _inventoryManager;
};

}  // namespace torvane
