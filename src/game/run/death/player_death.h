#pragma once

#include "game/analytics/event_enums.h"
#include "game/prelude.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

enum class GameStage;

class AbilitiesViewManager;
class ActionsCostConfig;
class CharacterSkinManager;
class ConsumablesInfo;
class DeathSystem;
class Entity;
class EquipSetManagerGame;
class GamePool;
class IAds;
class IAnalytics;
class IEventManager;
class ISaveGameManager;
class IShopService;
class ISoundManager;
class LocalDataBase;
class MiscAbConfiguration;
class PlayerProgressManager;
class QuestTriggersHandler;
class ReviveData;
class RewardScreenHelper;
class RotationalModeService;
class SaveGame;
class ScreenManager;
class SessionManager;
class SpawnWavesSystem;
class SpellGunSystem;

/// What follows the hero's death: an extra life, else the offer of a revive, else the run's end. Its waits are in real
/// time and outlast the room.
class PlayerDeath : public Object {
 public:
  enum class PlayerState {
    Alive,
    /// The revive is on offer.
    Pending,
    /// The offer was declined, or ran out.
    Dead,
    AnimationWait,
  };

  /// Seconds.
  static constexpr float ImmortalityTimeDefault = 3.0f;
  static constexpr float ImmortalityTimeForExtraLife = 1.0f;
  static constexpr const char* ReviveVfx = VfxNames::PlayerRevive;

  /// A death reported while an earlier one is being settled is ignored.
  void Process();
  PlayerState State() const { return _playerState; }

 private:
  using Method = EventConstants::REVIVAL_METHOD;

  void Die();
  bool CheckIfSecondChanceAvailable();
  Task<> RemovePlayerNegativeEffectsInNextFrame();
  void SetToWaitingState(bool playSound);
  void SetBattlePaused(bool paused);
  void ShowFallen(bool isFallen);

  Task<> TryToRevive();
  Shared<ReviveData> CreateReviveData();
  /// The revive's price in gems, coloured by whether he can pay it.
  std::string GemsPrice() const;
  void SetOfferTimerPaused(bool paused);
  void SetPlayerStatAsDied();
  void OnRewardedVideoViewedAction();
  void RevivePlayer(Method method);
  void OfferGems();
  void OnScreenClosed(const std::string& screenName);
  void RevivePlayerInternal(float immortality, bool isExtraLife);
  /// The controls and the joystick back, and the revive's flash on the hero.
  void ShowTheFightAgain(Ref<Entity> hero);
  void HealWhole(Ref<Entity> hero);
  /// The run's count of revives and its saved state: the hero is alive again.
  void CountTheRevive(bool isExtraLife);
  Task<> PlayerDied();

  Inject<ScreenManager> _screenManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<SessionManager> _sessionManager;
  Inject<ActionsCostConfig> _reviveCostConfig{"ReviveCostConfig"};
  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
  Inject<RewardScreenHelper> _rewardScreenHelper;
  Inject<IAds> _ads;
  Inject<IAnalytics> _analytics;
  Inject<ISoundManager> _soundManager;
  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<IShopService> _shopService;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<GamePool> _gamePool;
  Inject<QuestTriggersHandler> _questTriggersHandler;
  Inject<IEventManager> _eventManager;
  Inject<PlayerProgressManager> _playerProgressManager;
  Inject<MiscAbConfiguration> _abConfiguration;
  Inject<SpawnWavesSystem> _spawnWavesSystem;
  Inject<CharacterSkinManager> _characterSkinManager;
  Inject<EquipSetManagerGame> _equipSetManagerGame;
  InjectLazy<SpellGunSystem> _spellGunSystem;
  InjectLazy<DeathSystem> _deathSystem;

  PlayerState _playerState = PlayerState::Alive;
  /// The room's stage as the hero fell, which a revive gives back.
  std::optional<GameStage> _stageBeforeTheFall;
  /// One potion.
  Shared<ConsumablesInfo> _revivePotionPrice;
};

}  // namespace torvane
