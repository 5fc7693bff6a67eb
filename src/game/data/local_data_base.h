#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/inject/inject.h"
#include "game/data/run_enums.h"

namespace torvane {

class AbilitiesPoolManager;
class ChapterSelectRewardsConfig;
class CoreProgressionsConfig;
class EffectsBook;
class Entity;
class EquipSetManager;
class GameEvents;
class IAnalytics;
class IEventManager;
class IGameEnvironmentLinks;
class IItem;
class IntArrayContainer;
class InventoryManager;
class ISaveGameManager;
class LevelModelDB;
class LevelsHelper;
class LevelUpService;
class MonsterCharacteristicsContainer;
class PlayerCritBonusManager;
class PlayerProgress;
class RoomModel;
class SaveGame;
class StageLevelsConfig;
class SubscriptionManager;
class TalentsManager;
class UnitCharacteristics;
class UpgradeItemManager;
struct ItemLevelUpgradeInfo;

/// Values worked out once for each room.
struct InGameCachedValue {
  float DefaultForceCoefficient = 0;
  float EnemyForceCoefficient = 0;
  std::optional<float> PlayerBasicWeaponDamage;
  std::optional<float> PlayerBasicWeaponRepulsion;
};

/// The state of the current run, next to the player's save. It lives as long as the app, builds the hero's
/// characteristics from the save, and folds a finished run back into it.
class LocalDataBase : public Object {
 public:
  using GameModeState = torvane::GameModeState;
  using ProgressionState = torvane::ProgressionState;

  /// Debugging switches, which the effect system applies to the hero.
  struct Cheat {
    bool Immortal = false;
    bool OneHitKill = false;
    bool FreeCooldown = false;
    bool ZeroHp = false;
    bool ZeroDamage = false;
    bool FreeCast = false;
    bool PetZeroDamage = false;
  };

  LocalDataBase();
  void OnInjected() override;

  /// Short for `PlayerProgress->LevelModel`, which a resumed run replaces: don't keep it.
  const Shared<LevelModelDB>& LevelModel() const;
  StageMode CurrentStageMode() const;

  /// The hero's own characteristics once a run has made him; before that, those built from the save.
  const Shared<UnitCharacteristics>& PlayerCharacteristics() const;
  void SetPlayerCharacteristics(Shared<UnitCharacteristics> characteristics);
  /// Builds the hero's characteristics anew from his table, talents, worn items and sets.
  void RecalculateCharacteristics();
  /// An item's new level may be worn: the hero's numbers are built again.
  void UpgradeItemManagerOnItemLevelUpgraded(const ItemLevelUpgradeInfo& info);

  /// Copies the save's chapter and room into the level model.
  void UpdateLocalDbLevelModel();
  void UpdateGameStateFromSaveGame();
  void UpdateGameState();
  /// Resets the ability pool, unless the room is being resumed.
  void ClearAbilitiesPool();

  void SetLevelState(bool completed);
  /// Whether the hero lies fallen: from his death until a revive raises him or the run ends.
  bool IsHeroFallen() const;
  /// Whether the character is the hero lying fallen. Nothing may hurt him then, nor miss him.
  bool IsFallenHero(const Ref<Entity>& character) const;
  /// Records that the run has reached a slot. With a rewards table, the reward of the slot just left becomes claimable.
  void SaveProgressLevel(int levelIndex, int stageIndex,
                         Ref<ChapterSelectRewardsConfig> chapterSelectRewardsConfig = nullptr);
  void SaveTopStage(int chapterIndex, int levelIndex);
  /// Writes the run's last unlocked chapter into the save, on the line (normal or hard) being played.
  void SaveUnlockedChapter();
  /// Stores the hero's abilities and running values for the next room.
  void SavePlayer();
  /// Stores a fresh hero, for the first room.
  void SaveEmptyPlayer();
  /// Ends the run: its loot and experience go into the save, which is written, and the run state is reset.
  void ClearData();

  Inject<SaveGame> saveGame;
  Inject<IAnalytics> Analytics;
  Inject<torvane::GameEvents> GameEvents;
  Inject<torvane::LevelsHelper> LevelsHelper;
  Inject<torvane::MonsterCharacteristicsContainer> MonsterCharacteristicsContainer;
  Inject<torvane::AbilitiesPoolManager> AbilitiesPoolManager;

  const Shared<torvane::PlayerProgress> PlayerProgress;
  const Shared<torvane::RoomModel> RoomModel;
  GameModeState GameModeStates = GameModeState::Undefined;
  ProgressionState GameProgressionState = ProgressionState::New;
  /// True from a run's start until the way back to the menu, or a start that failed, ends it.
  bool InGame = false;
  ExitGameState PlayerLastExitGameState = ExitGameState::None;

  /// Owned, because the hero is stored after his room has ended.
  Shared<Entity> PlayerEntity;
  Shared<UnitCharacteristics> PlayerCharacteristicsRuntime;
  Ref<IGameEnvironmentLinks> EnvironmentSceneLinks;
  Ref<torvane::PlayerCritBonusManager> PlayerCritBonusManager;
  InGameCachedValue CachedValues;
  Cheat Cheats;

  Event<Ref<UnitCharacteristics>> OnBasicCharacteristicsChange;

 private:
  /// A save that loads in the menu sets the level model; one that loads during a run leaves the run where it is.
  void OnSaveLoaded();
  void ResetHeroProgress();
  void CreditConsumables();
  void PickItems(std::vector<Shared<IItem>>& items);
  void ResetLevelModel();
  void ResetPendingChoices();

  Inject<ISaveGameManager> _saveGameManager;
  Inject<InventoryManager> _inventoryManager;
  Inject<TalentsManager> _talentsManager;
  Inject<UpgradeItemManager> _upgradeItemManager;
  Inject<EquipSetManager> _equipSetManager;
  Inject<EffectsBook> _effectsBook;
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
  Inject<StageLevelsConfig> _tutorialLevelsConfig{"TutorialLevelsConfig"};
  Inject<CoreProgressionsConfig> _coreProgressionsConfig;
  InjectLazy<LevelUpService> _levelUpService;
  InjectLazy<IEventManager> _eventManager;
  InjectLazy<SubscriptionManager> _subscriptionManager;
};

}  // namespace torvane
