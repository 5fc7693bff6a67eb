#pragma once

#include "engine/inject/inject.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

class ISaveGameManager;
class SaveGame;

/// Reports each change of the wallet as a key and a signed delta. What a loaded save changes is not reported.
class QuestConsumableProcessor : public Object {
 public:
  using ChangeAction = Action<const std::string&, int>;

  explicit QuestConsumableProcessor(ChangeAction consumableChangeAction)
      : _consumableChangeAction(std::move(consumableChangeAction)) {}

  void OnInjected() override;
  /// Treats the given amounts as the wallet's new ones.
  void ForceToProcess(const ConsumablesInfo& consumables);

 private:
  void LoadedSaveGame();
  void OnChanged(Consumable counter, int amount);

  ChangeAction _consumableChangeAction;
  /// The amounts last reported.
  ConsumablesInfo _snapshot;

  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
};

}  // namespace torvane
