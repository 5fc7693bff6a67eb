#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "game/data/run_enums.h"

namespace torvane {

class LocalDataBase;

/// A mode's level table, with the mode as text.
struct SerializableModeProgression {
  void Describe(Archive& archive);

  std::string StageMode;
  std::vector<int> CoreProgression;
};

/// How the hero levels up within a run, for each stage mode.
class CoreProgressionsConfig : public Asset {
 public:
  /// The experience for clearing a room of one type.
  struct LevelExperience {
    void Describe(Archive& archive);

    torvane::LevelType LevelType = torvane::LevelType::Common;
    int Experience = 0;
  };

  struct ModeProgression {
    void Describe(Archive& archive);

    torvane::StageMode StageMode = torvane::StageMode::Linear;
    /// Entry L is the experience from level L to the next.
    std::vector<int> CoreProgression;
    std::vector<LevelExperience> LevelExperiences;
  };

  static std::vector<SerializableModeProgression> ToSerializableModeProgression(
      const std::vector<ModeProgression>& progressions);
  static std::vector<ModeProgression> ToModeProgression(const std::vector<SerializableModeProgression>& progressions);

  void Describe(Archive& archive) override;
  /// Where the current stage mode comes from.
  void SetLocalDataBase(Ref<LocalDataBase> localDataBase) { _localDataBase = std::move(localDataBase); }

  /// An empty one, and an error in the log, for a mode that has none.
  const ModeProgression& CurrentModeProgression() const;
  const std::vector<int>& CoreProgression() const { return CurrentModeProgression().CoreProgression; }
  int MaxLevel() const { return static_cast<int>(CoreProgression().size()); }
  int GetExperience(StageMode stageMode, LevelType levelType) const;

  std::vector<ModeProgression> ModeProgressions;

 private:
  Ref<LocalDataBase> _localDataBase;
};

}  // namespace torvane
