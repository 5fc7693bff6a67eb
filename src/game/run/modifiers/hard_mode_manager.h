#pragma once

#include "game/prelude.h"

namespace torvane {

class IAnalytics;
class LocalDataBase;
class SaveGame;
class StageLevelPresetsCollection;

/// The switch of hard mode, a second and harder way through the chapters.
class HardModeManager : public Object {
 public:
  /// The index of the chapter whose start unlocks it.
  static constexpr int HardModeUnlockChapter = 4;
  /// The index of the first chapter that has no hard form.
  static constexpr int MaxHardModeChapter = 6;

  bool IsUnlockedMode() const;
  bool IsActiveMode() const;
  /// Whether hard mode is on and the chapter lies past those that have a hard form, so that it has no hard rooms to
  /// play or count.
  bool IsPastHardChapters(int chapterIndex) const;
  void SetActiveMode(bool isActiveMode);

  Event<bool> OnHardModeActiveChanged;

 private:
  Inject<SaveGame> _saveGame;
  Inject<LocalDataBase> _localDataBase;
  Inject<StageLevelPresetsCollection> _stageLevelPresetsCollection;
  Inject<IAnalytics> _analytics;
};

}  // namespace torvane
