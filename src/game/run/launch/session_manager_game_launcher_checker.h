#pragma once

#include "game/data/run_enums.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace torvane {

class ConsumablesInfo;
class EnergyConfig;
class IAnalytics;
class InventoryManager;
class RotationalModeConfig;
class SaveGame;
class ScreenManager;

/// The entry costs of runs: checks and takes them, or shows what is lacking.
class SessionManagerGameLauncherChecker : public Object {
 public:
  enum class StartResourceType { Energy, ChallengeTicket, PortalTicket };

  struct StartGameResourceCost {
    Shared<ConsumablesInfo> ToConsumable() const;

    /// The name of the game mode or rotational mode, for analytics.
    std::string ModeType;
    StartResourceType ResourceType = StartResourceType::Energy;
    int ResourceCount = 0;
    /// Whether the player owns enough.
    bool CanStartGame = false;
  };

  /// True means that the cost has been paid; false, that a dialog has said why not.
  bool CanStartNormalGame(GameModeState gameModeState);
  bool CanStartRotationalMode(const Ref<RotationalModeConfig>& modeConfig);
  /// Gives back what the last start took, once.
  void RefundLastStart();

  StartGameResourceCost GetStartNormalGameCost(GameModeState gameModeState) const;
  StartGameResourceCost GetStartRotationalModeCost(RotationalModeType modeType) const;
  void SpendResourceAndSendToAnalytics(const StartGameResourceCost& cost);

  void ShowNotEnoughResourcesForStartScreen(StartResourceType resourceType, GameModeState gameModeState,
                                            RotationalModeType modeType);
  void ShowNotEnoughEnergyScreen(GameModeState gameModeState, RotationalModeType modeType);
  void ShowNotEnoughPortalTicketScreen(GameModeState gameModeState, RotationalModeType modeType);
  void ShowInventoryIsFull();

 private:
  bool TryPay(const StartGameResourceCost& cost, GameModeState gameModeState);
  void AddResource(StartResourceType resourceType, int count);
  void ShowLackOf(std::string_view term, float animationTime, float dimming);
  Task<> GoToInventory();

  Inject<ScreenManager> _screenManager;
  Inject<SaveGame> _saveGame;
  Inject<EnergyConfig> _energyConfig;
  Inject<InventoryManager> _inventoryManager;
  Inject<IAnalytics> _analytics;
  StartGameResourceCost _lastPaid;
};

}  // namespace torvane
