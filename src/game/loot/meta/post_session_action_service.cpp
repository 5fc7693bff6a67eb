/*
 * Works out what could make the player stronger after a death in a normal chapter.
 * IsViewPostSessionAction decides whether to suggest anything, and GetRandomActionTypes asks the
 * Has methods and narrows their answers to two at most. Several checks add what the finished run
 * brought, kept in the local data, to what the save holds.
 */
#include "game/loot/meta/post_session_action_service.h"

#include "game/core/cashed_random_generator.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/progression/int_array_container.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/talents/talents_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/save_game.h"
#include "game/shop/shop_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/screens/catalogue/screens_config.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {

namespace {

using Suggestions = std::vector<PostSessionActionType>;

// Removes what it draws, so a second draw cannot repeat it. The list must not be empty.
PostSessionActionType TakeRandom(Suggestions& suggestions) {
  const auto taken = suggestions.begin() + CashedRandomGenerator::RangeInt(0, Count(suggestions) - 1);
  // Read before the erase, which invalidates the iterator.
  const PostSessionActionType type = *taken;
  suggestions.erase(taken);
  return type;
}

// Counts items with the same key and rarity; other differences between them are ignored.
template <class Items>
int CountCopies(const Items& items, const IItem& of) {
  return static_cast<int>(
      std::ranges::count_if(items, [&](const auto& item) { return item->Key == of.Key && item->Rarity == of.Rarity; }));
}

}  // namespace

std::optional<Suggestions> PostSessionActionService::IsViewPostSessionAction(ExitGameState exitGameState) {
  const bool diedInChapter =
      exitGameState == ExitGameState::PlayerDead && _localDataBase->GameModeStates == GameModeState::Normal;
  if (!diedInChapter || _tutorialService->IsAnyTutorialReady()) return std::nullopt;
  Suggestions actions = GetRandomActionTypes();
  // No suggestions is reported as no value, so a caller that gets a list has at least one entry.
  if (actions.empty()) return std::nullopt;
  return actions;
}

// Direct upgrades and rewards come first, and the fallbacks only fill up what is missing. The
// result can be empty.
Suggestions PostSessionActionService::GetRandomActionTypes() const {
  using enum PostSessionActionType;
  Suggestions best;
  if (HasUpgradeTalent()) best.push_back(UpgradeTalent);
  if (HasUpgradeItemRarity()) best.push_back(UpgradeItemRarity);
  if (HasUpgradeItemLevel()) best.push_back(UpgradeItemLevel);
  if (HasOpenEpicChest()) best.push_back(OpenEpicChest);
  if (HasOpenSilverChest()) best.push_back(OpenSilverChest);
  if (HasGetBossReward()) best.push_back(GetBossReward);
  // Braces evaluate from left to right, so the second draw sees the list without the first. With
  // three candidates, two different ones come back in random order.
  if (best.size() > 2) return {TakeRandom(best), TakeRandom(best)};
  if (best.size() == 2) return best;

  Suggestions fallbacks;
  if (HasGetConsumables()) fallbacks.push_back(GoToMods);
  if (HasGetItems()) fallbacks.push_back(GetItems);
  // With no better suggestion both fallbacks may be returned; with one, a single random fallback
  // joins it.
  if (best.empty()) return fallbacks;
  if (!fallbacks.empty()) best.push_back(TakeRandom(fallbacks));
  return best;
}

// Tries the points in hand first, then adds those of the levels that the run will bring. At level
// 4 with two levels gained, the loop adds the points for level 6 and then for level 5.
bool PostSessionActionService::HasUpgradeTalent() const {
  if (!_saveGame->TutorialStates.TalentsTutorialShowed) return false;
  if (_talentsManager->IsEnoughTalentsForAnyUpgrade()) return true;
  int points = _saveGame->Consumables->TalentPoints();
  for (int gained = CountLevels(); gained > 0; --gained)
    points += _talentsManager->GetTalentPointsToLevel(_saveGame->PlayerLevel() + gained);
  return _talentsManager->IsEnoughTalentsForAnyUpgrade(points);
}

// The run's experience is added to the saved experience, and the level reached from there is
// compared with the present one. Reaching 6 from 4 gives 2.
int PostSessionActionService::CountLevels() const {
  const int level = _saveGame->PlayerLevel();
  return _metaProgression->Reach(level, _saveGame->Exp() + _localDataBase->PlayerProgress->TotalExperience).Level -
         level;
}

// True if some worn item has two donors among matching blueprints, copies picked earlier and
// copies looted in this run. One blueprint and one looted copy are enough.
bool PostSessionActionService::HasUpgradeItemRarity() const {
  constexpr int kDonorsNeeded = 2;
  const Inventory& inventory = *_saveGame->Inventory;
  return _saveGame->TutorialStates.UpgradeRarityItemTutorialFinished() &&
         std::ranges::any_of(inventory.WornItems, [&](const auto& worn) {
           const int blueprints = _saveGame->Consumables->GetConsumable(
               ConsumableNames::GetBlueprintByItemTypeAndRare(worn->ItemType, worn->Rarity));
           return blueprints + CountCopies(inventory.PickedItems, *worn) +
                      CountCopies(_localDataBase->PlayerProgress->LootedInventoryItems, *worn) >=
                  kDonorsNeeded;
         });
}

bool PostSessionActionService::HasUpgradeItemLevel() const {
  return _saveGame->TutorialStates.UpgradeLevelItemTutorialFinished() &&
         std::ranges::any_of(CharacteristicsNames::ItemTypes, [this](const auto& type) {
           const Shared<SerializableItem> worn = _inventoryManager->GetWornItemByType(type);
           // A type with nothing worn gives null, which must be ruled out before the upgrade
           // check.
           return worn && _upgradeItemManager->CanUpgradeItemLevel(worn, {}, 0, true);
         });
}

// Needs the finished chest tutorial and a chest block in the shop's present data.
bool PostSessionActionService::CanOpenChests() const {
  return _saveGame->TutorialStates.OpenChestTutorialFinished &&
         _shopService->GetPreprocessedShopData().TryGetShopBlockByHeader("chest_store_header") != nullptr;
}

// Keys found in the run count like those in the save.
bool PostSessionActionService::HasKeys(std::string_view consumable) const {
  return _saveGame->Consumables->GetConsumable(consumable) > 0 ||
         _localDataBase->PlayerProgress->Consumables->GetConsumable(consumable) > 0;
}

bool PostSessionActionService::HasOpenEpicChest() const {
  return CanOpenChests() && HasKeys(ConsumableNames::EpicChestKeys);
}

// Epic keys take precedence. Once chests can be opened, exactly one of HasOpenEpicChest,
// HasOpenSilverChest and HasGetItems is true, so they never compete for the two places.
bool PostSessionActionService::HasOpenSilverChest() const {
  return CanOpenChests() && !HasKeys(ConsumableNames::EpicChestKeys) && HasKeys(ConsumableNames::SilverChestKeys);
}

bool PostSessionActionService::HasGetItems() const {
  return CanOpenChests() && !HasKeys(ConsumableNames::EpicChestKeys) && !HasKeys(ConsumableNames::SilverChestKeys);
}

bool PostSessionActionService::HasGetBossReward() const {
  // They are collected on the quests screen: while that opens as the locked dialog, a button that promised a reward
  // would lead the player to a padlock.
  if (_screensConfig->IsLocked(ScreensNames::QuestsAchievements)) return false;
  // One unclaimed reward in any chapter is enough.
  return std::ranges::any_of(_saveGame->ChapterRewardsStatusContainer.GetRewardStatuses(), [](const auto& chapter) {
    return Contains(chapter.RewardStatuses, RewardStatus::Unclaimed);
  });
}

// Either mode's finished tutorial is enough to suggest GoToMods.
bool PostSessionActionService::HasGetConsumables() const {
  const TutorialStates& tutorials = _saveGame->TutorialStates;
  return tutorials.RotationalModeGoldRushTutorialFinished() || tutorials.RotationalModeDungeonTutorialFinished();
}

}  // namespace torvane
