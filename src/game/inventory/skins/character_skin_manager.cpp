/*
 * Changes the player's skins in the inventory of the save and announces it through events.
 * Selecting and toggling go through `FindOwned`, so a skin has to be added before either affects
 * it. State is written before the matching event is raised, so listeners such as the hero's
 * preview read the new values. Which skins the player has looked at is kept apart from ownership,
 * as text in the tutorial states.
 */
#include "game/inventory/skins/character_skin_manager.h"

#include "engine/base/checked.h"
#include "engine/base/strings.h"
#include "game/analytics/analytics.h"
#include "game/inventory/inventory.h"
#include "game/inventory/skins/character_skins_config.h"
#include "game/save/save_game.h"

namespace torvane {

bool CharacterSkinManager::IsTavernaUnlocked(const Ref<SaveGame>& saveGame) {
  // An index of 0 is still the first chapter and keeps the tavern shut; 1 opens it if the prologue
  // is finished too.
  return saveGame->TutorialStates.PrologueChaptersFinished && saveGame->LastUnlockedChapterIndex() > 0;
}

bool CharacterSkinManager::IsCharacterSkinChecked(const Ref<SaveGame>& saveGame, std::string_view key) {
  // The keys are stored in one string with spaces between them. Comparing whole pieces keeps "boy"
  // from matching inside a longer key, and it means that a key must not contain a space.
  return IndexOf(Split(saveGame->TutorialStates.CheckedCharacterSkins, ' '), key) >= 0;
}

Ref<Inventory> CharacterSkinManager::GetInventory() const { return _saveGame->Inventory; }

const std::vector<Shared<SerializableCharacterSkin>>& CharacterSkinManager::CharacterSkins() const {
  return GetInventory()->CharacterSkins;
}

Shared<SerializableCharacterSkin> CharacterSkinManager::SelectedCharacterSkin() const {
  return GetInventory()->SelectedCharacterSkin;
}

std::string CharacterSkinManager::SelectedCharacterSkinKey() const {
  return GetInventory()->SelectedCharacterSkinKey();
}

bool CharacterSkinManager::IsSkin(std::string_view key) const {
  return CharacterSkinsConfig->GetItemConfigByKey(key) != nullptr;
}

Shared<SerializableCharacterSkin> CharacterSkinManager::FindOwned(std::string_view key) const {
  // Empty records in the list are passed over.
  const auto found = std::ranges::find_if(CharacterSkins(), [&](const auto& skin) { return skin && skin->Key == key; });
  return found == CharacterSkins().end() ? nullptr : *found;
}

void CharacterSkinManager::ChangeSkin(std::string_view key) {
  const Shared<SerializableCharacterSkin> skin = FindOwned(key);
  if (!skin) return;
  // The selection is replaced before the event, because listeners rebuild the hero from it.
  GetInventory()->SelectedCharacterSkin = skin;
  _analytics->LogCharacterSelect(skin->Key);
  OnSkinChanged.Raise();
}

void CharacterSkinManager::ChangeUseCharacterSkin(std::string_view key, bool value) {
  const Shared<SerializableCharacterSkin> skin = FindOwned(key);
  if (skin && skin->UseCharacterSkin() != value) {
    // After a load the selected skin is a record of its own. Both change before the first event writes the save.
    const bool isSelected = SelectedCharacterSkinKey() == key;
    skin->SetUseCharacterSkin(value);
    if (isSelected) SelectedCharacterSkin()->SetUseCharacterSkin(value);
    OnUseCharacterSkinChanged.Raise();
    if (isSelected) OnSelectedUseCharacterSkinChanged.Raise();
  }
  _analytics->LogCharacterLookChange(std::string(key), value);
}

void CharacterSkinManager::AddCharacterSkin(std::string_view key) {
  // A skin already owned is not added twice, and a key without a config is not added at all. A new
  // record starts with the constructor's defaults: rarity 2, level 1 and the costume switched on.
  if (FindOwned(key) || !IsSkin(key)) return;
  GetInventory()->CharacterSkins.push_back(New<SerializableCharacterSkin>(key));
  OnNewCharacterSkinAdded.Raise();
}

void CharacterSkinManager::CheckCharacterSkin(std::string_view key) {
  if (!IsTavernaUnlocked(_saveGame) || IsCharacterSkinChecked(_saveGame, key)) return;
  // The space goes in front, so after the skins "a" and "b" the text ends in " a b". The check
  // above keeps a key from being written twice.
  _saveGame->TutorialStates.CheckedCharacterSkins += fmt::format(" {}", key);
  OnCharacterSkinChecked.Raise(std::string(key));
}

}  // namespace torvane
