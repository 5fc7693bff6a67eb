#pragma once

#include "game/prelude.h"

namespace torvane {

class HardModeManager;
class LocalDataBase;
class StageLevelsConfig;

/// The stage lists of the campaigns, and which of them the run is playing.
class CampaignLevels : public Object {
 public:
  Ref<StageLevelsConfig> Current() const;

  Inject<StageLevelsConfig> Chapters;

 private:
  Inject<StageLevelsConfig> _tutorialLevelsConfig{"TutorialLevelsConfig"};
  Inject<StageLevelsConfig> _prologueLevelsConfig{"PrologueLevelsConfig"};
  Inject<StageLevelsConfig> _hardModeLevelsConfig{"HardModeLevelsConfig"};
  Inject<LocalDataBase> _localDb;
  Inject<HardModeManager> _hardModeManager;
};

}  // namespace torvane
