/*
 * Hits the triggers that open menu features when the player's level, items or chapters meet a
 * condition in the config. Events from the save and the inventory lead to the HitTriggerBy
 * methods, which pass a test to HitWhere. That runs it over the whole table and hands the matches
 * to HitLevelTrigger, which drops those that the save already lists.
 */
#include "game/loot/meta/level_trigger_manager.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/base/strings.h"
#include "engine/serial/properties.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/inventory/inventory_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"

namespace torvane {

TORVANE_TYPE(LevelTriggersConfig);

namespace {

/// A feature whose trigger nothing hits would stay locked for good.
void CheckLevelTriggers(ContentCheck& check) {
  constexpr char kKey[] = "config/loot/level_triggers";
  for (const LevelTrigger& trigger : Assets::Load<LevelTriggersConfig>(kKey)->LevelTriggers) {
    const std::string where = fmt::format("{}: {}", kKey, trigger.TriggerName);
    if (!trigger.ItemType.empty() && !Contains(CharacteristicsNames::ItemTypes, trigger.ItemType))
      check.Report(where, fmt::format("opens with the item type {}, which no item has", trigger.ItemType));
    // Level defaults to 0, which counts as a condition, so only a negative level means that there
    // is none.
    if (trigger.Level < 0 && trigger.ItemType.empty() && trigger.GameMode == GameModeState::Undefined)
      check.Report(where, "nothing opens it: give it a level, an item type or a game mode's chapter");
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckLevelTriggers);

void LevelTrigger::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, TriggerName, Level, ItemType, GameMode, LastChapterIndex);
}

void LevelTriggersConfig::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, LevelTriggers); }

void LevelTriggerManager::OnInjected() {
  _saveGame->OnLevelChanged.Subscribe(this, &LevelTriggerManager::HitTriggerByLevel);
  _inventoryManager->OnNewItemPicked.Subscribe(
      this, [this](Shared<SerializableItem> item) { HitTriggerByItemType(item->ItemType); });
  // A load can bring in other items, so the ones held are checked again.
  _saveGameManager->OnLoaded().Subscribe(this, &LevelTriggerManager::CheckAlreadyPickedItems);
  _saveGame->OnLastChapterChanged.Subscribe(this, &LevelTriggerManager::HitTriggerByChapter);
}

bool LevelTriggerManager::IsAlreadyTriggered(std::string_view triggerName) const {
  return Contains(_saveGame->LevelTriggers, triggerName);
}

std::optional<LevelTrigger> LevelTriggerManager::GetTrigger(std::string_view triggerName) const {
  const auto found = std::ranges::find(_config->LevelTriggers, triggerName, &LevelTrigger::TriggerName);
  return found == _config->LevelTriggers.end() ? std::nullopt : std::optional(*found);
}

void LevelTriggerManager::HitLevelTrigger(const std::string& triggerName) {
  if (IsAlreadyTriggered(triggerName)) return;
  // The name is stored before the event is raised: a listener that asks about this trigger finds
  // it hit, and one that hits it again returns at once.
  _saveGame->LevelTriggers.push_back(triggerName);
  OnLevelTriggerHit.Raise(triggerName);
}

// The test need not care whether a trigger was hit before, so the same level or item may come in
// any number of times.
void LevelTriggerManager::HitWhere(const std::function<bool(const LevelTrigger&)>& matches) {
  for (const LevelTrigger& trigger : _config->LevelTriggers) {
    if (matches(trigger)) HitLevelTrigger(trigger.TriggerName);
  }
}

void LevelTriggerManager::HitTriggerByLevel(int level) {
  // Lower levels match too, so a jump from level 3 to 6 also hits the triggers of 4 and 5.
  // Negative ones are ruled out first, as they would otherwise match every level from 0 up.
  HitWhere([&](const LevelTrigger& trigger) { return trigger.Level >= 0 && trigger.Level <= level; });
}

void LevelTriggerManager::HitTriggerByItemType(const std::string& itemType) {
  // Triggers without an item type hold an empty one, and an empty argument would hit them all.
  if (!itemType.empty()) HitWhere([&](const LevelTrigger& trigger) { return trigger.ItemType == itemType; });
}

void LevelTriggerManager::HitTriggerByChapter(int lastUnlockedChapter, GameModeState modeState) {
  HitWhere([&](const LevelTrigger& trigger) {
    // Unlocking chapter 5 hits this mode's triggers for chapter 5 and below; other modes' chapters
    // do not count.
    return trigger.GameMode == modeState && trigger.LastChapterIndex <= lastUnlockedChapter;
  });
}

// One worn or picked item of the type is enough. Levels and chapters are not looked at here; they
// wait for the save's events.
void LevelTriggerManager::CheckAlreadyPickedItems() {
  for (const LevelTrigger& trigger : _config->LevelTriggers) {
    if (_inventoryManager->GetWornItemByType(trigger.ItemType) ||
        _inventoryManager->GetFirstPickedItemByType(trigger.ItemType))
      HitTriggerByItemType(trigger.ItemType);
  }
}

void LevelTriggerManager::UnlockEverything() {
  HitWhere([](const LevelTrigger&) { return true; });
}

}  // namespace torvane
