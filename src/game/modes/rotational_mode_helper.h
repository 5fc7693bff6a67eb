#pragma once

#include "game/modes/rotational_mode_config.h"
#include "game/modes/rotational_mode_data.h"

namespace torvane {

class LocalDataBase;

/// Draws the rooms of a rotational run from its mode's template and presets.
class RotationalModeHelper : public Object {
 public:
  struct LevelSequence {
    std::vector<Shared<RoomData>> Rooms;
    /// Those open to the player, and which of them the rooms are from.
    std::vector<RotationalStagePresetData> AvailableStagePresets;
    int StagePresetIndex = 0;
  };

  Shared<RotationalModeData> GenerateData(const Ref<RotationalModeConfig>& modeConfig) const;
  /// A resumed run keeps its preset.
  LevelSequence GenerateLevelSequence(const Ref<RotationalModeConfig>& modeConfig) const;
  /// A name comes again only after all of its kind were used. `Unidentified` slots stay empty; a kind without names
  /// throws.
  static std::vector<Shared<RoomData>> ProcessTemplate(const std::vector<LevelType>& slots,
                                                       const RotationalStagePresetData& presetData);

 private:
  bool IsPresetValid(const RotationalStagePreset& preset) const;

  Inject<LocalDataBase> _localDataBase;
};

}  // namespace torvane
