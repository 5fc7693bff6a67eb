#pragma once

#include "game/config/gd_downloadable.h"
#include "game/data/levels/stage_levels.h"

namespace torvane {

class CompressedLevelsContainer;

/// The stages of one campaign: the chapters, the tutorial, the prologue or hard mode.
class StageLevelsConfig : public GDDownloadable {
 public:
  void Describe(Archive& archive) override;
  /// A stage's rooms are those of the room cache whose names contain its prefix.
  void UpdateData(Action<> callback) override;

  /// The force rank of a chapter's first slot; the last chapter's beyond the end.
  float GetEnemyForce(int chapterIndex) const;
  /// The rooms of all stages.
  const std::vector<std::string>& RoomsCached() const { return _roomsCached; }
  void UpdateRoomsCashed();

  std::vector<torvane::StageLevels> StageLevels;

 private:
  Shared<CompressedLevelsContainer> _levelsContainer;
  std::vector<std::string> _roomsCached;
};

}  // namespace torvane
