#pragma once

#include "engine/inject/inject.h"
#include "game/save/i_save_game_manager.h"

namespace torvane {

class CharacterSkinManager;
class EnergyManager;
class IntArrayContainer;
class InventoryManager;
class ITimeManager;
class IVersionHashStorage;
class SaveGameVersionHandler;
class UpgradeItemManager;

/// Keeps the live save in the encrypted "savegame.json": loads it when it is made, and rewrites it on request and
/// whenever the inventory, the skins or the tournament score change.
class JSONSaveGameManager : public Object, public virtual ISaveGameManager {
 public:
  static constexpr char kFileName[] = "savegame.json";

  void OnInjected() override;

  Ref<SaveGame> GetSaveGame() const override {
    return _replacement ? Ref<SaveGame>(_replacement) : Ref<SaveGame>(_saveGame);
  }
  Event<>& OnLoaded() override { return _onLoaded; }
  Event<>& OnSaved() override { return _onSaved; }

  void Save() override;
  void Reset() override { ReplaceWith(_defaultSaveGame); }
  Shared<SerializableSaveGame> GetSerializedSaveGame() override;
  bool ApplySaveGame(Ref<SerializableSaveGame> record) override;
  void TriggerOnLoaded() override { _onLoaded.Raise(); }
  bool IsApplyingSaveGame() const override { return _isApplying; }
  void SetAutosavesHeld(bool held) override { _areAutosavesHeld = held; }

  /// A file that cannot be loaded is kept aside, and the live save stays as it is.
  void Load();
  /// As `Reset`, with the debugging save.
  void Cheat() { ReplaceWith(_cheatSaveGame); }

 private:
  void SubscribeAutosave();
  /// `Save`, logging what it throws.
  void Autosave();
  void Migrate(const Ref<SerializableSaveGame>& record);
  void TakeOver(const Ref<SerializableSaveGame>& record);
  /// A level that the level table does not reach, from a damaged file or the server, is brought back into it.
  void KeepLevelInTable(SerializableSaveGame& record) const;
  void ReplaceWith(const Ref<SaveGame>& preset);

  Event<> _onLoaded;
  Event<> _onSaved;
  /// The live save after a reset.
  Shared<SaveGame> _replacement;
  bool _isApplying = false;
  bool _areAutosavesHeld = false;
  bool _hasTriedToLoad = false;

  Inject<SaveGame> _saveGame;
  Inject<SaveGame> _defaultSaveGame{"Default"};
  Inject<SaveGame> _cheatSaveGame{"Cheat"};
  Inject<IVersionHashStorage> _versionHashStorage;
  Inject<InventoryManager> _inventoryManager;
  Inject<SaveGameVersionHandler> _saveGameVersionHandler;
  Inject<ITimeManager> _timeManager;
  Inject<EnergyManager> _energyManager;
  Inject<UpgradeItemManager> _upgradeItemManager;
  Inject<CharacterSkinManager> _characterSkinManager;
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
};

}  // namespace torvane
