/*
 * Drops chests in rooms, opens those kept in the save, and queues the screens that show the loot.
 * Saved chests wait until the menu is open, the progress manager is set and no unfinished session
 * exists; they are then opened with autosaves held, written in one save and shown. In a room,
 * CheckRoomForChests comes first and TryToDropLootboxes then draws the chests. Opening itself is
 * left to LootBoxService, whose result has an empty SourceChestKey when nothing was opened.
 */
#include "game/loot/chests/lootbox_helper.h"

#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/ui/rewards/chest_view_manager.h"
#include "game/ui/rewards/reward_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

// The Show methods use the manager kept here, so this must be called before them.
void LootboxHelper::SetScreenManager(Ref<ScreenManager> screenManager) {
  _screenManager = screenManager;
  screenManager->OnScreenOpen.Subscribe(this, [this](const std::string& name) { OnMenuToggled(name, true); });
  screenManager->OnScreenClose.Subscribe(this, [this](const std::string& name) { OnMenuToggled(name, false); });
}

void LootboxHelper::SetPlayerProgressManager(Ref<PlayerProgressManager> playerProgressManager) {
  _playerProgressManager = std::move(playerProgressManager);
  // The menu may have opened before this manager arrived, so the attempt is made here as well as
  // in OnMenuToggled.
  TryToDropSavedChests();
}

void LootboxHelper::OnMenuToggled(const std::string& screenName, bool isOpen) {
  if (screenName != ScreensNames::Menu) return;
  _inMenu = isOpen;
  TryToDropSavedChests();
}

void LootboxHelper::TryToDropSavedChests() {
  // Each trigger may come first, and the attempt made once all conditions hold goes through.
  // Closing the menu also gets here but stops at the first test. An empty list returns before any
  // save is written.
  if (!_inMenu || !_playerProgressManager || _saveGame->DroppedChestsNames.empty() ||
      _playerProgressManager->IsUncompletedSessionExists())
    return;
  OpenedChests opened = TryToDropSavedLootboxes(false);
  // The chests are off the list and their loot is in the save: both reach the file in this one write.
  Guarded([this] { _saveGameManager->Save(); }, "Saving the opened chests");
  if (!opened.empty()) ShowListLootboxes(opened, true);
}

LootboxHelper::OpenedChests LootboxHelper::TryToDropSavedLootboxes(bool inGame) {
  // Each item that a chest grants would write the save by itself, the chest already off the list and the rest of its
  // loot not yet in: a game killed in between would lose that rest, and an old save that lists many chests would be
  // written once an item. The caller writes what they gave once they are all open and capped.
  _saveGameManager->SetAutosavesHeld(true);
  // The guard lifts the hold on every way out, an exception included; otherwise autosaves would
  // stay off.
  const ScopeGuard released([this] { _saveGameManager->SetAutosavesHeld(false); });
  OpenedChests opened;
  while (!_saveGame->DroppedChestsNames.empty()) {
    // Copied, because pop_back destroys the entry. Chests are taken from the end, so the one saved
    // last opens first.
    const SavedLootBox saved = _saveGame->DroppedChestsNames.back();
    _saveGame->DroppedChestsNames.pop_back();
    const Shared<LootFromLootbox> loot = _lootBoxService->OpenLootbox(saved.LootBoxKey, inGame, saved.LootBoxSource);
    if (!loot->SourceChestKey.empty()) opened.push_back(loot);
    if (opened.empty()) break;

    const float levelForce = _chestsInChaptersConfig->GetLevelForceInChapter(Helpers::GetStageIndex(_localDataBase));
    // Caps the force at that of the current stage: with a stage force of 40, an item of 55 becomes
    // 40 and one of 30 stays.
    for (const Shared<IItem>& item : loot->DroppedLoot) item->EquipForce = std::min(item->EquipForce, levelForce);
  }
  return opened;
}

// TryToDropLootboxes takes the room's entry for granted, so this must have returned true for the
// current level. In the rotational mode a portal never has room chests, even if its level is
// listed.
bool LootboxHelper::CheckRoomForChests() const {
  if (_localDataBase->GameModeStates == GameModeState::Rotational && _localDataBase->PlayerProgress->InPortal())
    return false;
  return _chestsInChaptersConfig->ChestsInRoomDictionary().contains(
      _localDataBase->LevelModel()->GetCurrentLevelName());
}

LootboxHelper::OpenedChests LootboxHelper::TryToDropLootboxes(bool inGame, LootBoxSource lootBoxSource) {
  const ChestsInRoomInfo room =
      _chestsInChaptersConfig->ChestsInRoomDictionary().at(_localDataBase->LevelModel()->GetCurrentLevelName());
  OpenedChests items;
  // Each pass draws independently, so a chest may drop twice, and a count of 3 gives anything from
  // no chest to three.
  for (int i = 0; i < room.CountOfChests; ++i) {
    const std::string key = GetRandomChestConfig(room.ChestsPropabilityDictionary());
    // An empty key means that the draw fell beyond all shares, so this pass gives no chest.
    if (key.empty()) continue;
    // Stricter than OpenLootbox: a chest without a presentation is skipped here and grants
    // nothing.
    if (!GetChestConfigByKey(key)) {
      LogWarning("Can't found and open chest: {}", key);
      continue;
    }
    const Shared<LootFromLootbox> loot = _lootBoxService->OpenLootbox(key, inGame, lootBoxSource);
    if (!loot->SourceChestKey.empty()) items.push_back(loot);
  }
  return items;
}

// Lays the shares end to end from 0 and returns the chest whose stretch holds the draw. With A at
// 0.3 and B at 0.5, a draw of 0.25 gives A, 0.6 gives B, and 0.9 gives an empty key. Shares that
// pass 1 are cut off: after 0.7, a share of 0.6 has only 0.3 left to win.
std::string LootboxHelper::GetRandomChestConfig(const OrderedMap<std::string, float>& chestInRoomInfos) {
  const float drawn = CashedRandomGenerator::RangeFloat(0, 1);
  float sum = 0;
  for (const auto& [key, probability] : chestInRoomInfos) {
    // The draw may be 1 itself: the share that fills the range up to 1 takes it, or a sure chest would at times not
    // drop.
    const float end = sum + probability;
    if (drawn >= sum && (drawn < end || (drawn == 1 && end >= 1))) return key;
    sum = end;
  }
  return {};
}

// Returns null for the Cheat source and opens nothing, so callers must test the pointer as well as
// its SourceChestKey.
Shared<LootFromLootbox> LootboxHelper::TryToDropLootbox(const std::string& chestName, bool inGame,
                                                        LootBoxSource lootBoxSource) {
  return lootBoxSource == LootBoxSource::Cheat ? nullptr
                                               : _lootBoxService->OpenLootbox(chestName, inGame, lootBoxSource);
}

void LootboxHelper::ShowListLootboxes(OpenedChests& loot, bool showChestScreen) {
  _chestViewManager->ShowListLootboxes(loot, _screenManager, /*fromGambler=*/false, showChestScreen);
}

void LootboxHelper::ShowSmallRewardsScreen(Shared<ConsumablesInfo> consumables,
                                           std::string_view openRewardsScreenSound) {
  ShowSmallRewardsScreen({}, std::move(consumables), openRewardsScreenSound);
}

void LootboxHelper::ShowSmallRewardsScreen(LootItems lootedItems, std::string_view openRewardsScreenSound) {
  ShowSmallRewardsScreen(std::move(lootedItems), New<ConsumablesInfo>(), openRewardsScreenSound);
}

// The other overloads end here. An empty sound name selects the default one, and the sound is
// started by this call, not by the queued screen.
void LootboxHelper::ShowSmallRewardsScreen(LootItems lootedItems, Shared<ConsumablesInfo> consumables,
                                           std::string_view openRewardsScreenSound, std::optional<int> priority) {
  _screenManager->ShowQueuedScreen(ScreensNames::RewardsSmallScreen,
                                   New<SmallRewardData>(std::move(lootedItems), std::move(consumables), false),
                                   priority);
  _soundManager->OneShotSound(openRewardsScreenSound.empty() ? SoundsVariables::ChapterRewards
                                                             : openRewardsScreenSound);
}

void LootboxHelper::ShowNoAdsScreen(TimeSpan noAdsTime) {
  _screenManager->ShowQueuedScreen(ScreensNames::PresentationLootScreenNoAdsAmulet,
                                   New<PresentationLootScreenNoAdsAmuletData>(noAdsTime));
}

// Queues a screen for each item and each consumable with an amount, then a summary if there was
// more than one. One item and 50 of a consumable make two screens and a summary; a lone item gets
// just its own.
void LootboxHelper::ShowPresentationLootAndRewardsSmallScreens(const LootItems& items,
                                                               Shared<ConsumablesInfo> consumables) {
  LootItems shown = items;
  for (const Shared<ConsumablesInfo>& single : consumables->GetEveryConsumableAsSingle()) {
    if (const auto found = single->GetNotNullValue()) shown.push_back(New<SerializableItem>(found->Key, found->Amount));
  }
  for (const Shared<IItem>& item : shown) ShowPresentationLootScreen(item);
  // The summary gets the original items, not the extended list, since the consumables are passed
  // beside them and would otherwise appear twice.
  if (shown.size() > 1)
    _screenManager->ShowQueuedScreen(ScreensNames::RewardsSmallScreen, New<SmallRewardData>(items, consumables, false));
}

// The chest screen is queued first, so that the rewards follow it.
void LootboxHelper::ShowChestScreenAndSmallRewardsScreen(Ref<LootFromLootbox> loot) {
  const std::string title = Helpers::TryGetTranslation(loot->Localization, LocalizationAliases::LootboxesGroup);
  _screenManager->ShowQueuedScreen(ScreensNames::ChestScreen,
                                   New<ChestScreenData>(loot->ModelChestKey, loot->SoundKey, title, false, false));
  ShowSmallRewardsScreen(loot->DroppedLoot, loot->DroppedConsumablesInfo);
}

void LootboxHelper::ShowPresentationLootScreen(Shared<IItem> item, std::string_view openRewardsScreenSound) {
  _screenManager->ShowQueuedScreen(ScreensNames::PresentationLootScreen,
                                   New<PresentationLootScreenData>(std::move(item)));
  // An empty name means silence here, whereas ShowSmallRewardsScreen falls back to a default
  // sound.
  if (!openRewardsScreenSound.empty()) _soundManager->OneShotSound(openRewardsScreenSound);
}

}  // namespace torvane
