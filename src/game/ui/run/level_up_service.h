#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class IntArrayContainer;
class SaveGame;
class TalentPointsConfig;

/// Works out which account levels an amount of experience reaches.
class LevelUpService : public Object {
 public:
  /// The talent points that those levels award.
  int CountTalentPointsFromLevels(float exp) const;

 private:
  Inject<SaveGame> _saveGame;
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
  Inject<TalentPointsConfig> _talentPointsConfig;
};

}  // namespace torvane
