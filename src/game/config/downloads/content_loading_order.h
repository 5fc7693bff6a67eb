#pragma once

#include "engine/assets/asset.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class IAAContentDownloading;
class SaveGame;

/// One label of the loading order.
struct ContentStatus {
  void Describe(Archive& archive);

  std::string AddressableLabel;
  bool LoadInBackground = true;
};

/// The content labels, in the order in which a player comes to need them.
class ContentLoadingOrderConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<ContentStatus> Contents;
};

/// Tells which content the player's progress needs.
class ContentLoadingOrder : public Object {
 public:
  static constexpr char DungeonLabel[] = "dungeon";
  static constexpr char CharactersLabel[] = "characters";
  static constexpr char ItemsLabel[] = "items";

  static std::string GetLabelNameForLevel(int stageIndex, bool prologueIsCompleted);

  void OnInjected() override;

  std::string GetMaxLastLabelRequiredForStartGame() const;
  int GetLastUnlockedChapterIndex() const;
  bool IsCompletePrologue() const;
  const std::vector<std::string>& GetAllLabels() const { return _labelsOrder; }
  /// The labels that are still missing, up to that of the furthest chapter.
  std::vector<std::string> GetDownloadLabelsRequiredToStartGame(IAAContentDownloading& contentDownloading) const;

 private:
  Inject<ContentLoadingOrderConfig> _config;
  Inject<SaveGame> _saveGame;
  std::vector<std::string> _labelsOrder;
};

}  // namespace torvane
