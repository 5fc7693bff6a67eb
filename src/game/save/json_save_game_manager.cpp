#include "game/save/json_save_game_manager.h"

#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/serial/clone.h"
#include "game/core/logging/log_facade.h"
#include "game/data/progression/int_array_container.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/loot/meta/energy_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/save/storage/json_storage_base.h"
#include "game/save/versioning/save_game_version_handler.h"
#include "game/server/time/i_time_manager.h"

namespace torvane {
namespace {

/// A later version of the game may store what this one cannot read, and this one's next save writes its own record over
/// the file: the copy is the player's way back to it, so the log says where it is.
void KeepLaterVersionsFile(const std::filesystem::path& path, int version, int current) {
  Guarded(
      [&] {
        FirebaseAnalyticsWrapper::LogWarning(fmt::format(
            "{} was written by a later version of the game (save version {}; this one writes {}): it is played as far "
            "as this version reads it, and kept as {}",
            path.string(), version, current, CopyFileAside(path).string()));
      },
      "Keeping the save of a later version");
}

}  // namespace

void JSONSaveGameManager::OnInjected() {
  Load();
  SubscribeAutosave();
}

void JSONSaveGameManager::SubscribeAutosave() {
  const auto saveOn = [this](auto&... events) { (events.Subscribe(this, &JSONSaveGameManager::Autosave), ...); };
  saveOn(_inventoryManager->OnPutOnItem, _inventoryManager->OnNewItemPicked, _saveGame->Inventory->OnRemoveItem);
  saveOn(_upgradeItemManager->ItemLevelUpgraded, _upgradeItemManager->ItemRarityUpgraded);
  saveOn(_characterSkinManager->OnSkinChanged, _characterSkinManager->OnUseCharacterSkinChanged,
         _characterSkinManager->OnNewCharacterSkinAdded);
  saveOn(_saveGame->EventTournamentData.OnInformationUpdate, _saveGame->EventTournamentData.OnScoreChanged);
}

void JSONSaveGameManager::Load() {
  const bool isFirstLoad = !std::exchange(_hasTriedToLoad, true);
  const std::filesystem::path path = PersistentPath(kFileName);
  LogInfo("Loadpath = {}", path.string());
  try {
    const auto record = ParseStoredRecord<Shared<SerializableSaveGame>>(DecryptStorageText(ReadFile(path)));
    const int current = GetSaveGame()->Version();
    if (record->Version > current) {
      KeepLaterVersionsFile(path, record->Version, current);
      // The copy on the server that this device last exchanged is likely that version's too: this one's uploads must
      // leave it as they leave the file, until a download shows what it holds.
      Guarded([&] { _versionHashStorage->MarkAsLaterVersions(VersionHashType::GameProgress, record->Version); },
              "Marking the server's copy of a later version");
    }
    ApplySaveGame(record);
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogWarning("Failed to load savegame: " + DescribeException(error));
    KeepUnreadableFile(path);
    if (isFirstLoad) {
      _versionHashStorage->ForgetAfterFailedLoad(VersionHashType::GameProgress);
    } else {
      DeleteFile(PersistentPath(IVersionHashStorage::kFileName));
    }
  }
}

bool JSONSaveGameManager::ApplySaveGame(Ref<SerializableSaveGame> record) {
  TakeOver(record);
  _onLoaded.Raise();
  return true;
}

void JSONSaveGameManager::TakeOver(const Ref<SerializableSaveGame>& record) {
  _isApplying = true;
  const ScopeGuard done([this] { _isApplying = false; });

  const Ref<SaveGame> live = GetSaveGame();
  if (record->Version != live->Version()) Migrate(record);
  KeepLevelInTable(*record);
  live->Apply(*record);
  _inventoryManager->ValidateItemsInInventory();
  _inventoryManager->InitSerializableItems();
  _energyManager->RecalculateEnergy();
  live->SharperInfo.CheckDay();
}

void JSONSaveGameManager::KeepLevelInTable(SerializableSaveGame& record) const {
  // Levels run from 0 to the table's length, the last one reached. Every screen and reward that shows the level reads
  // the table at it, and counts up from it.
  const int highest = Count(_metaProgression->Values);
  const int level = std::clamp(record.PlayerLevel, 0, highest);
  if (level == record.PlayerLevel) return;
  FirebaseAnalyticsWrapper::LogWarning(fmt::format(
      "The save's account level {} lies outside 0 to {}: it is taken as {}", record.PlayerLevel, highest, level));
  record.PlayerLevel = level;
}

void JSONSaveGameManager::Migrate(const Ref<SerializableSaveGame>& record) {
  _saveGameVersionHandler->PreprocessSaveGame(record);
  std::vector<std::string>& everPicked = record->Inventory.EverPickedItems;
  for (const std::string& key : _defaultSaveGame->Inventory->EverPickedItems) {
    if (!Contains(everPicked, key)) everPicked.push_back(key);
  }
}

Shared<SerializableSaveGame> JSONSaveGameManager::GetSerializedSaveGame() {
  const Ref<SaveGame> live = GetSaveGame();
  const EnergyManager::Owed owed = _energyManager->OwedAt(_timeManager->GetServerOrClientDateTimeNow());
  live->UpdateExitTime(owed.Since);
  Shared<SerializableSaveGame> record = live->ToSerializable();
  record->EnergyTimer = owed.Timer;
  if (owed.Points > 0) {
    // The points are the record's alone: the live timer still holds them, and its next frames give them to the live
    // energy. The record shares the live wallet, so it takes a whole copy of its own, retired counters and all.
    record->Consumables = CloneObject(*record->Consumables).Cast<ConsumablesInfo>();
    record->Consumables->AddConsumable(ConsumableNames::Energy, owed.Points);
  }
  return record;
}

void JSONSaveGameManager::Save() {
  GetSaveGame()->Consumables->ApplyBoosterPack();
  const std::string json = ToJson(GetSerializedSaveGame());
  const std::filesystem::path path = PersistentPath(kFileName);
  LogInfo("Savepath = {}", path.string());
  WriteFileAtomically(path, EncryptStorageText(json));
  _onSaved.Raise();
}

void JSONSaveGameManager::Autosave() {
  if (_areAutosavesHeld) return;
  // What raised the change has not finished with it, such as the run's end picking its loot item by item: a file that
  // cannot be written now, on a full disk say, must not stop it half-way. The next save writes the change.
  Guarded([this] { Save(); }, "Saving the game");
}

void JSONSaveGameManager::ReplaceWith(const Ref<SaveGame>& preset) {
  _replacement = preset->Clone();
  _replacement->UpdateExitTime(_timeManager->GetServerOrClientDateTimeNow());
  _onLoaded.Raise();
}

}  // namespace torvane
