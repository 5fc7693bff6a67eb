#pragma once

#include "engine/inject/inject.h"
#include "game/inventory/skins/serializable_character_skin.h"

namespace torvane {

class CharacterSkinsConfig;
class IAnalytics;
class Inventory;
class SaveGame;

/// Adds, selects and toggles the player's skins. A key that names no skin is ignored.
class CharacterSkinManager : public Object {
 public:
  /// The tavern, where skins are chosen, opens with the second chapter.
  static bool IsTavernaUnlocked(const Ref<SaveGame>& saveGame);
  /// Whether the player has looked at a skin.
  static bool IsCharacterSkinChecked(const Ref<SaveGame>& saveGame, std::string_view key);

  Ref<Inventory> GetInventory() const;
  const std::vector<Shared<SerializableCharacterSkin>>& CharacterSkins() const;
  Shared<SerializableCharacterSkin> SelectedCharacterSkin() const;
  std::string SelectedCharacterSkinKey() const;
  bool IsSkin(std::string_view key) const;

  void ChangeSkin(std::string_view key);
  void ChangeUseCharacterSkin(std::string_view key, bool value);
  void AddCharacterSkin(std::string_view key);
  void CheckCharacterSkin(std::string_view key);

  Inject<torvane::CharacterSkinsConfig> CharacterSkinsConfig;

  Event<> OnSkinChanged;
  Event<> OnUseCharacterSkinChanged;
  Event<> OnSelectedUseCharacterSkinChanged;
  Event<> OnNewCharacterSkinAdded;
  Event<std::string> OnCharacterSkinChecked;

 private:
  Shared<SerializableCharacterSkin> FindOwned(std::string_view key) const;

  Inject<SaveGame> _saveGame;
  InjectLazy<IAnalytics> _analytics;
};

}  // namespace torvane
