#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class IntArrayContainer;
class SaveGame;
class TalentPointsConfig;

/// A level reached, with the talent points held before its award.
struct TempLevelUpInfo {
  int level = 0;
  int points = 0;
};

/// Works out which account levels an amount of experience reaches.
class LevelUpService : public Object {
 public:
  /// For a level that the table leaves out.
  static constexpr int kDefaultPointsPerLevel = 3;

  /// Ask before the experience goes into the save.
  std::vector<TempLevelUpInfo> LevelUpForLevelScreen(float exp) const;
  /// The talent points that those levels award.
  int CountTalentPointsFromLevels(float exp) const;

 private:
  Inject<SaveGame> _saveGame;
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
  Inject<TalentPointsConfig> _talentPointsConfig;
};

}  // namespace torvane
