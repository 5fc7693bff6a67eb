#pragma once

#include "game/ui/screens/modal_screen_base.h"

namespace torvane {

class AbilityAccents;
class BetterButton;
class IAnalytics;
class LocalDataBase;
class LootedItemsGrid;
class PlayerProgressManager;
class RewardScreenHelper;
class SaveGame;
class SessionManager;
class SettingsConfig;
class SettingsToggle;
class SimpleGrid;
class StringSpriteRefPairContainer;
class TooltipHelper;

/// The pause menu: the run's abilities and loot, the sound switch and the way home. It also opens by itself when the
/// window loses the focus.
class PauseScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetActivation(bool flag) override;
  void RefreshScreen() override;
  /// Writes the settings, as the settings screen does as it closes: the sound switch is the player's choice too.
  void ScreenClosed() override;

  /// Its icon is made at the next refresh.
  void AddAbility(const std::string& abilityName) { _newAbilities.push_back(abilityName); }
  void RemoveAbility(const std::string& abilityName);
  void ClearAbilities();

  /// A hero who falls in the frame that the pause opens in, as the window lost the focus or the key was pressed,
  /// falls under it: the pause goes, so that his last chance does not count out unseen beneath it, and comes back once
  /// the play goes on, if the window is still away.
  void GiveWayToTheFall();

 private:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  void ControlHUDScreens(bool flag);
  bool GameInTutorialState() const;
  void AddIcon(const std::string& abilityName);
  void ShowLoot();
  /// Says so where nothing was picked up, or no ability taken.
  void CheckIsEmpty();
  void TryBackHome();
  /// The way home is shut in the tutorial and the prologues; a tap on it says why rather than doing nothing.
  void ShowHomeLocked();
  void LogBattleSessionEnd();
  void BackToMainMenu();
  void TryShowScreenOnAppChangeFocus();
  /// Opens the pause once what holds it back, a room still loading or a screen that waits for the player, is over, if
  /// the window is still away.
  Task<> PauseOnceThePlayGoesOn();
  bool IsBlockAnyScreen() const;
  /// A screen that waits for the player is open, or the fallen hero's last chance or result is still to come over him.
  bool WaitsForThePlayer() const;
  /// The pause must not open yet: the game waits for the player anyway, or a room is loading.
  bool PauseWaits() const;

  Ref<SimpleGrid> _spellsGrid;
  Ref<LootedItemsGrid> _inventoryItemGrid;
  Ref<BetterButton> _homeButton;
  Ref<BetterButton> _homeLock;
  Ref<SettingsToggle> _soundMusicButton;
  Ref<SceneObject> _noItemsTextObj;
  Ref<SceneObject> _noSkillsTextObj;

  Inject<StringSpriteRefPairContainer> _sprites{"AbilityIcons"};
  Inject<AbilityAccents> _accents;
  Inject<SessionManager> _sessionManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<TooltipHelper> _tooltipHelper;
  Inject<IAnalytics> _analytics;
  Inject<SaveGame> _saveGame;
  Inject<PlayerProgressManager> _playerProgressManager;
  InjectLazy<RewardScreenHelper> _rewardScreenHelper;
  Inject<SettingsConfig> _settings;

  std::vector<std::string> _newAbilities;
  bool _isPauseOwed = false;
};

}  // namespace torvane
