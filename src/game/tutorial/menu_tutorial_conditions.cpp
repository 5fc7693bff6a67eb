/*
 * Decides which menu tutorial is due by reading the save, the inventory, the run's data and the
 * open screens. `FirstDue` walks a priority table of keys and checks, and `IsAnyReady` widens its
 * answer with a looser talents check and the boosters. Nearly every check first rejects a tutorial
 * that its saved state marks as done, then looks for what the tutorial is about. Nothing is
 * cached, so an answer holds only for the moment of the call.
 */
#include "game/tutorial/menu_tutorial_conditions.h"

#include <algorithm>

#include "game/analytics/events_helper.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/loot/meta/level_trigger_manager.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"
#include "game/tutorial/tutorial_keys.h"
#include "game/ui/map/map_select_chapter_screen.h"
#include "game/ui/menu/bottom_panel.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

constexpr char kMergedItemKey[] = "fragmentation_bomb";
constexpr int kItemsToMerge = 3;
// Compared with a strict greater-than, so index 9 is not enough and 10 is.
constexpr int kRoomsBeforeUpgrading = 9;
constexpr int kGoldRushChapter = 2;
constexpr int kDungeonChapter = 3;

bool HasAny(const ConsumablesInfo& wallet, std::initializer_list<Consumable> kinds) {
  return std::ranges::any_of(kinds, [&](Consumable kind) { return wallet.Get(kind) > 0; });
}

}  // namespace

// Order is priority: the first row that is both offered and due wins. With a chest key in the
// wallet and the guilds unlocked, `OpenChest` is returned and `Guild` has to wait for a later
// call. Boosters have no row, so `FirstDue` cannot return their key.
const MenuTutorialConditions::Row MenuTutorialConditions::kByPriority[] = {
    {TutorialKeys::PickItem, &MenuTutorialConditions::IsPickItemDue},
    {TutorialKeys::UpgradeLevelItem, &MenuTutorialConditions::IsUpgradeLevelItemDue},
    {TutorialKeys::UpgradeRarityItem, &MenuTutorialConditions::IsUpgradeRarityItemDue},
    {TutorialKeys::NewBlueprint, &MenuTutorialConditions::IsNewBlueprintDue},
    {TutorialKeys::OpenChest, &MenuTutorialConditions::IsOpenChestDue},
    {TutorialKeys::Guild, &MenuTutorialConditions::IsGuildDue},
    {TutorialKeys::Talents, &MenuTutorialConditions::IsTalentsDue},
    {TutorialKeys::RotationalGoldRush, &MenuTutorialConditions::IsGoldRushDue},
    {TutorialKeys::RotationalDungeon, &MenuTutorialConditions::IsDungeonDue},
    {TutorialKeys::RotationalPortals, &MenuTutorialConditions::IsPortalsDue},
    {TutorialKeys::InstantLoot, &MenuTutorialConditions::IsInstantLootDue},
    {TutorialKeys::HardMode, &MenuTutorialConditions::IsHardModeDue},
    {TutorialKeys::GuildJoined, &MenuTutorialConditions::IsGuildJoinedDue},
};

std::optional<std::string> MenuTutorialConditions::FirstDue(const Action<bool(const std::string&)>& isOffered) const {
  for (const auto& [key, isDue] : kByPriority) {
    // Asking `isOffered` first skips the game-state check for keys that the caller does not
    // accept.
    if (isOffered(key) && (this->*isDue)()) return key;
  }
  return std::nullopt;
}

// This can be true while `FirstDue` returns nothing: unlocked talents without a point to spend, or
// a due booster tutorial, are enough. A caller must not take true to mean that there is a key to
// fetch.
bool MenuTutorialConditions::IsAnyReady(const Action<bool(const std::string&)>& isOffered) const {
  return FirstDue(isOffered) || (isOffered(TutorialKeys::Talents) && AreTalentsUnexplained()) ||
         (isOffered(TutorialKeys::Booster) && IsBoosterDue());
}

bool MenuTutorialConditions::IsBoosterDue() const {
  using enum Consumable;
  if (States().BoosterTutorialFinished || screenManager->IsScreenOpen(ScreensNames::RewardsSmallScreen)) return false;
  // The loaded screen may be null, or loaded but not active; both count as not due. A selected
  // rotational mode also rules the boosters out.
  const auto chapterScreen =
      screenManager->GetLoadedScreen<MapSelectChapterScreen>(ScreensNames::MapSelectChapterScreen);
  return HasAny(*_saveGame->Consumables, {BoosterAttack, BoosterDefense, BoosterSupport}) && chapterScreen &&
         chapterScreen->IsActive() && !chapterScreen->SelectedRotationalMode();
}

bool MenuTutorialConditions::HasStrongerItemInBag() const {
  return std::ranges::any_of(Names::ItemTypes, [this](const std::string& type) {
    const Shared<SerializableItem> worn = _inventoryManager->GetWornItemByType(type);
    return std::ranges::any_of(
        _inventoryManager->GetPickedItemsByType(type), [&](const Shared<SerializableItem>& item) {
          // Force must be strictly higher and rarity no lower. Against a worn item of force 50 and
          // rarity 2, a bag item of 51 and 2 counts, while 60 and 1 or 50 and 3 do not. With
          // nothing worn both limits are 0, so an item with any force above 0 counts.
          return item->EquipForce > (worn ? worn->EquipForce : 0) && item->Rarity >= (worn ? worn->Rarity : 0);
        });
  });
}

bool MenuTutorialConditions::CanUpgradeWornItem() const {
  return std::ranges::any_of(_saveGame->Inventory->WornItems, [this](const Shared<SerializableItem>& item) {
    return _upgradeItemManager->CanUpgradeItemLevel(item, {}, /*ignoreGold=*/0, /*toNextLevel=*/true);
  });
}

bool MenuTutorialConditions::IsPickItemDue() const {
  // This is the only check here that reads `isTalentsTutorialShown`; the other rows can still come
  // due during the same stay in the menu.
  if (States().PickItemTutorialFinished || isTalentsTutorialShown) return false;
  return std::ranges::any_of(Names::ItemTypes, [this](const std::string& type) {
    return bool(_inventoryManager->GetFirstPickedItemByType(type));
  });
}

bool MenuTutorialConditions::IsUpgradeLevelItemDue() const {
  if (States().UpgradeLevelItemTutorialFinished()) return false;
  // Without a loaded menu the level index of the current run decides, whatever the game mode. With
  // the menu loaded, the saved progress decides instead: a chapter beyond the first unlocked, or a
  // best level index above 9, and only in normal mode.
  if (!screenManager->IsScreenLoaded(ScreensNames::Menu))
    return _localDataBase->LevelModel()->CurrentLevelIndex > kRoomsBeforeUpgrading;
  return IsNormalMode() &&
         (_saveGame->LastUnlockedChapterIndex() > 0 || _saveGame->SavedLevelIndexMax() > kRoomsBeforeUpgrading);
}

bool MenuTutorialConditions::IsUpgradeRarityItemDue() const {
  // Only copies of the lowest rarity count, and they are summed over the inventory and the run's
  // loot. Two in the inventory and one just looted make 3, which is enough.
  const auto isMergeable = [](const auto& item) { return item->Key == kMergedItemKey && item->Rarity == 0; };
  return !States().UpgradeRarityItemTutorialFinished() &&
         std::ranges::count_if(_inventoryManager->GetItemsByType(Names::WeaponHeavy), isMergeable) +
                 std::ranges::count_if(_localDataBase->PlayerProgress->LootedInventoryItems, isMergeable) >=
             kItemsToMerge;
}

bool MenuTutorialConditions::IsNewBlueprintDue() const {
  using enum Consumable;
  return !States().NewBlueprintTutorialFinished &&
         HasAny(*_saveGame->Consumables,
                {BlueprintAttackCommon, BlueprintAttackUncommon, BlueprintAttackRare, BlueprintAttackEpic,
                 BlueprintDefenseCommon, BlueprintDefenseUncommon, BlueprintDefenseRare, BlueprintDefenseEpic});
}

bool MenuTutorialConditions::IsOpenChestDue() const {
  return !States().OpenChestTutorialFinished &&
         HasAny(*_saveGame->Consumables, {Consumable::SilverChestKeys, Consumable::EpicChestKeys});
}

bool MenuTutorialConditions::IsGuildDue() const {
  return !States().GuildTutorialShowed && _levelTriggerManager->IsAlreadyTriggered("Guilds");
}

// Kept apart from `IsTalentsDue` because `IsAnyReady` needs the unlock alone, without the player
// level and the talent points.
bool MenuTutorialConditions::AreTalentsUnexplained() const {
  return !States().TalentsTutorialShowed && _levelTriggerManager->IsAlreadyTriggered("Talents");
}

bool MenuTutorialConditions::IsTalentsDue() const {
  return AreTalentsUnexplained() && _saveGame->PlayerLevel() > 0 && _saveGame->Consumables->TalentPoints() > 0;
}

bool MenuTutorialConditions::IsGoldRushDue() const {
  return !States().RotationalModeGoldRushTutorialFinished() && HasPlayedChapter(kGoldRushChapter);
}

bool MenuTutorialConditions::IsDungeonDue() const {
  return !States().RotationalModeDungeonTutorialFinished() && HasPlayedChapter(kDungeonChapter);
}

bool MenuTutorialConditions::IsPortalsDue() const {
  // The chapter index must exceed 3, so this starts at 4. Unlocking is enough here, while the gold
  // rush and the dungeon need their chapter to have been begun.
  return !States().RotationalModePortalTutorialFinished() && IsNormalMode() &&
         _saveGame->LastUnlockedChapterIndex() > kDungeonChapter;
}

bool MenuTutorialConditions::IsInstantLootDue() const {
  const GameModeState mode = _localDataBase->GameModeStates;
  if (States().InstantLootTutorialFinished || mode == GameModeState::Tutorial || mode == GameModeState::Prologue)
    return false;
  // The menu may not be loaded, so the pointer is tested before its panel is asked for the page.
  // The tutorial is due only while the chapter selection page is showing.
  const auto menu = screenManager->GetLoadedScreen<MenuScreen>(ScreensNames::Menu);
  return _saveGame->Consumables->InstantLootToken() > 0 && menu &&
         menu->GetBottomPanelManager()->PageId() == MenuScreen::ChapterSelectScreenId;
}

bool MenuTutorialConditions::IsHardModeDue() const { return !States().HardMode && _hardModeManager->IsUnlockedMode(); }

bool MenuTutorialConditions::IsGuildJoinedDue() const {
  // Needs the guild tutorial to have been shown, which `IsGuildDue` needs not to have happened, so
  // the two are never due together.
  return !States().GuildJoinedTutorialFinished && justJoinedToClan && States().GuildTutorialShowed;
}

bool MenuTutorialConditions::HasPlayedChapter(int chapterIndex) const {
  return IsNormalMode() && EventsHelper::HasBegunChapter(_localDataBase, _stageLevelPresetsCollection, chapterIndex);
}

bool MenuTutorialConditions::IsNormalMode() const { return _localDataBase->GameModeStates == GameModeState::Normal; }

const TutorialStates& MenuTutorialConditions::States() const { return _saveGame->TutorialStates; }

}  // namespace torvane
