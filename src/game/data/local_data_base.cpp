#include "game/data/local_data_base.h"

#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "game/analytics/analytics.h"
#include "game/battle/components/characteristics_component.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/parameters/parameters_data_collection_extensions.h"
#include "game/data/progression/core_progressions_config.h"
#include "game/data/tables/player_characteristics_container.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/run/chapters/chapter_select_rewards_config.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/shop/subscription_manager.h"
#include "game/ui/run/result/level_up_service.h"

namespace torvane {

LocalDataBase::LocalDataBase() : PlayerProgress(New<torvane::PlayerProgress>()), RoomModel(New<torvane::RoomModel>()) {
  PlayerProgress->LevelModel = New<LevelModelDB>(this);
}

void LocalDataBase::OnInjected() {
  LevelModel()->LevelsSequence = _tutorialLevelsConfig->StageLevels;
  _saveGameManager->OnLoaded().Subscribe(this, &LocalDataBase::OnSaveLoaded);
  _inventoryManager->OnPutOnItem.Subscribe(this, &LocalDataBase::RecalculateCharacteristics);
  _upgradeItemManager->ItemLevelUpgraded.Subscribe(this, &LocalDataBase::UpgradeItemManagerOnItemLevelUpgraded);
  _upgradeItemManager->ItemRarityUpgraded.Subscribe(this, &LocalDataBase::RecalculateCharacteristics);
  // A loaded save brings other talents and equipment. Their managers have subscribed earlier, and so are up to date.
  _saveGameManager->OnLoaded().Subscribe(this, &LocalDataBase::RecalculateCharacteristics);
  UpdateLocalDbLevelModel();
  RecalculateCharacteristics();
  ClearAbilitiesPool();
  _coreProgressionsConfig->SetLocalDataBase(this);
}

const Shared<LevelModelDB>& LocalDataBase::LevelModel() const { return PlayerProgress->LevelModel; }

StageMode LocalDataBase::CurrentStageMode() const { return LevelModel()->CurrentStageMode(); }

const Shared<UnitCharacteristics>& LocalDataBase::PlayerCharacteristics() const {
  return InGame && PlayerCharacteristicsRuntime ? PlayerCharacteristicsRuntime : PlayerProgress->Characteristics;
}

void LocalDataBase::SetPlayerCharacteristics(Shared<UnitCharacteristics> characteristics) {
  (InGame ? PlayerCharacteristicsRuntime : PlayerProgress->Characteristics) = std::move(characteristics);
}

void LocalDataBase::RecalculateCharacteristics() {
  const Shared<UnitCharacteristics> hero = saveGame->PlayerCharacteristicsConfig->Characteristics->GetClone();
  PlayerProgress->Characteristics = hero;
  ParametersDataCollection& parameters = *hero->MainParams;
  ParametersDataCollectionExtensions::ApplyParamsFromTalents(parameters, saveGame, _talentsManager);
  ParametersDataCollectionExtensions::ApplyParamsFromInventoryItems(parameters, saveGame, _inventoryManager);
  ParametersDataCollectionExtensions::ApplyParamsFromInventoryItemEffects(parameters, _equipSetManager, _effectsBook);

  float equipForce = 0;
  for (const auto& item : saveGame->Inventory->WornItems) equipForce += item->EquipForce;
  parameters.SetEquipForcesForMainItems(equipForce);
  OnBasicCharacteristicsChange.Raise(hero);
}

void LocalDataBase::UpgradeItemManagerOnItemLevelUpgraded(const ItemLevelUpgradeInfo&) { RecalculateCharacteristics(); }

void LocalDataBase::UpdateLocalDbLevelModel() {
  LevelModel()->CurrentLevelIndex = saveGame->LastLevelIndex();
  LevelModel()->CurrentStageIndex = saveGame->LastChapterIndex();
  LevelModel()->LastUnlockedChapterIndex = saveGame->LastUnlockedModeChapterIndex();
  UpdateGameStateFromSaveGame();
}

void LocalDataBase::OnSaveLoaded() {
  // The server's copy that the menu's sync fetched may land as a run loads or while it plays: taken over, the save's
  // chapter, room and mode would move the run to another room, or make a mode's run a chapter's. The run's end writes
  // its place into the save; the chapters that the save has unlocked count at once.
  if (InGame) {
    LevelModel()->LastUnlockedChapterIndex = saveGame->LastUnlockedModeChapterIndex();
    return;
  }
  UpdateLocalDbLevelModel();
}

void LocalDataBase::UpdateGameStateFromSaveGame() {
  GameModeStates = saveGame->TutorialStates.PrologueChaptersFinished ? GameModeState::Normal : GameModeState::Prologue;
}

void LocalDataBase::UpdateGameState() {
  GameProgressionState = ProgressionState::New;
  UpdateGameStateFromSaveGame();
}

void LocalDataBase::ClearAbilitiesPool() {
  if (LevelModel()->RoomState.FirstLaunchOfRoom) AbilitiesPoolManager->Reset();
}

void LocalDataBase::SetLevelState(bool completed) { saveGame->SetLastLevelComplited(completed); }

bool LocalDataBase::IsHeroFallen() const { return PlayerProgress->IsPlayerDead; }

bool LocalDataBase::IsFallenHero(const Ref<Entity>& character) const {
  return character && character == PlayerEntity && IsHeroFallen();
}

void LocalDataBase::SaveProgressLevel(int levelIndex, int stageIndex, Ref<ChapterSelectRewardsConfig> rewards) {
  const bool isHardMode = saveGame->HardModeSaveData.IsEnabledMode;
  const int lastChapter = saveGame->LastChapterIndex();
  if (const std::optional<int> reward =
          rewards ? rewards->TryGerRewardIndex(lastChapter, saveGame->LastLevelIndex(), isHardMode) : std::nullopt) {
    saveGame->CurrentChapterRewardsStatusContainer().SetRewardStatus(lastChapter, *reward, RewardStatus::Unclaimed);
  }
  saveGame->SetLastLevelIndex(levelIndex);
  saveGame->SetLastChapterIndex(stageIndex);
  SaveUnlockedChapter();
  SetLevelState(false);
}

void LocalDataBase::SaveUnlockedChapter() {
  const int unlocked = LevelModel()->LastUnlockedChapterIndex;
  if (saveGame->HardModeSaveData.IsEnabledMode) {
    saveGame->SetLastUnlockedHardModeChapterIndex(unlocked);
  } else {
    saveGame->SetLastUnlockedNormalChapterIndex(unlocked);
  }
}

void LocalDataBase::SaveTopStage(int chapterIndex, int levelIndex) {
  saveGame->CurrentChapterTopStageData().SetChapterTopStageIfHigher(chapterIndex, levelIndex);
}

void LocalDataBase::SavePlayer() {
  const Ref<CharacteristicsComponent> hero =
      PlayerEntity ? PlayerEntity->GetComponent<CharacteristicsComponent>() : nullptr;
  if (!hero) return;
  PlayerProgress->PlayerEffects.clear();
  PlayerProgress->AbilitiesPoolData = AbilitiesPoolManager->PoolData;
  for (const auto& [id, effect] : hero->data.effectsDictionary) {
    if (const auto ability = effect ? effect->GetComponent<PlayerPassiveAbilityComponent>() : nullptr) {
      PlayerProgress->PlayerEffects.push_back(ability->data.baseEffect->EffectTypeName());
    }
  }
  // Given while a screen holds the battle, an ability waits for the effects' next step to join the hero's map, and the
  // run is stored as it is given: it must be stored with him, or a game killed before that step would resume the run
  // without it, though its pool knows it as picked. An active ability acts once as it is taken in, and is not kept.
  for (const Ref<Entity>& effect : hero->data.abilitiesToTakeIn) {
    const auto ability = effect ? effect->GetComponent<PlayerPassiveAbilityComponent>() : nullptr;
    const Shared<BaseEffect> given = ability ? ability->data.baseEffect : nullptr;
    if (given && !given->IsInit() && !given->EventTypes.contains(EffectEventType::Null))
      PlayerProgress->PlayerEffects.push_back(given->EffectTypeName());
  }
  PlayerProgress->DynamicParameters = hero->data.Characteristics->MainParams->GetDynamicParamteres();
}

void LocalDataBase::SaveEmptyPlayer() {
  const Shared<UnitCharacteristics> config = PlayerProgress->Characteristics;
  const auto hero = New<CharacteristicsComponent>(config, config->GetClone());
  PlayerProgress->AbilitiesPoolData = AbilitiesPoolManager->PoolData;
  SpeedFormulas::SetPlayerSpeed(hero, config);
  HPFormulas::SetPlayerHPOnStart(hero, config, PlayerProgress);
  PlayerProgress->PlayerEffects.clear();
  PlayerProgress->DynamicParameters = hero->data.Characteristics->MainParams->GetDynamicParamteres();
}

void LocalDataBase::ClearData() {
  const int64_t endedRun = PlayerProgress->RunId;
  // The run's credit reaches the file in one write: a game killed on the way finds the run owed whole, or credited.
  _saveGameManager->SetAutosavesHeld(true);
  const ScopeGuard released([this] { _saveGameManager->SetAutosavesHeld(false); });
  UpdateGameState();
  _eventManager->AddEvent(journal::CoreLevelReached{PlayerProgress->PlayerLevel});
  ResetHeroProgress();
  SetLevelState(false);

  Analytics->LogCurrencyAccrualCustom("", EventConstants::AccrualType::BATTLE_REWARD, PlayerProgress->Consumables);
  PickItems(PlayerProgress->PurchasedInventoryItems);
  CreditConsumables();
  RecalculateCharacteristics();
  PickItems(PlayerProgress->LootedInventoryItems);

  saveGame->SetSavedLevelIndexMax(LevelModel()->CurrentLevelIndex);
  saveGame->HardModeSaveData.SaveInGameData.ClearData();
  PlayerEntity = nullptr;
  PlayerProgress->TotalExperience = 0;
  ResetLevelModel();
  PlayerProgress->Consumables->ResetConsumablesInfo();
  ResetPendingChoices();
  saveGame->AnalyticsData.PassiveSessionId = 0;
  if (endedRun != 0) saveGame->LastCreditedRun = endedRun;
  // The run is over in the live save whether or not the file takes it now, on a full disk say: the next save writes
  // it, and the way back to the menu must not stop half-way.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the run's end");
}

void LocalDataBase::ResetHeroProgress() {
  torvane::PlayerProgress& run = *PlayerProgress;
  run.TempSaveablePlayerCharacteristics = {};
  run.PlayerEffects.clear();
  run.RunId = 0;
  run.PlayerLevel = 0;
  run.SetReviveCount(1);
  run.TimesRevived = 0;
  run.SetRotationalModeData(nullptr);
  run.IsPlayerDead = false;
  run.IsEndReported = false;
  run.LastWeaponsCd.clear();
  run.PrevLevelIndexMax = 0;
  run.DynamicParameters.clear();
  // An angel's card left open when the game closed is that run's offer: the next run's gunsmith would hand it out.
  run.LastShrineAbility.clear();
}

void LocalDataBase::CreditConsumables() {
  // What the run brought home leaves it as it is credited: the rest of the run's end calls on the listeners of the
  // items and the levels, and were one of them to fail, the end taken up again would credit it all a second time.
  const float experience = std::exchange(PlayerProgress->TotalExperience, 0);
  ConsumablesInfo& loot = *PlayerProgress->Consumables;
  loot.SetGold(_subscriptionManager->AddGoldBonus(loot.Gold()));
  loot.SetEventTournamentScore(0);
  loot.EventTournamentKey.clear();
  const Shared<ConsumablesInfo> credited = loot.Clone();
  loot.ResetConsumablesInfo();

  ConsumablesInfo& wallet = *saveGame->Consumables;
  wallet.SetTalentPoints(wallet.TalentPoints() + _levelUpService->CountTalentPointsFromLevels(experience));
  wallet.Add(*credited);
  saveGame->AddExperience(experience, _metaProgression);
}

void LocalDataBase::PickItems(std::vector<Shared<IItem>>& items) {
  // Each leaves the list as it is picked, so that one whose listener fails neither takes the rest with it nor comes
  // into the bag twice.
  while (!items.empty()) {
    const Shared<IItem> entry = items.front();
    items.erase(items.begin());
    const Shared<SerializableItem> item = entry.As<SerializableItem>();
    if (!item) continue;
    _inventoryManager->PickItem(item);
    Analytics->LogItemGet(item, EventConstants::ITEM_GET_SOURCE::CHEST);
  }
}

void LocalDataBase::ResetLevelModel() {
  LevelModelDB& model = *LevelModel();
  model.PriestessHealCount = 0;
  model.CurrentLevelIndex = 0;
  model.ClearListBosses();
  model.ClearUsedRoomsList();
  model.RoomState = {};
}

void LocalDataBase::ResetPendingChoices() {
  torvane::PlayerProgress& run = *PlayerProgress;
  // The levels reached in the last fight wait for a room's end that will not come. The next run's file, written before
  // its hero is made, would owe their cards to it.
  run.AbilitiesReadyCount = 0;
  run.AbilitiesReadyToReceiveCount = 0;
  run.AbilitiesReadyToReceive.reset();
  run.RerollAbilitiesReadyToReceive.reset();
  run.NeedSpawnNpcReadyToReceive = false;
  run.AutobalanceLevelEnabled = 0;
}

}  // namespace torvane
