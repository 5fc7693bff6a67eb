/*
 * Declares the level-up window with its data, a helper that builds the data and a manager that
 * queues the windows. Callers hand the manager the levels in the order in which they are to be
 * queued, and each becomes a window of its own. The manager gets its helper by injection but its
 * screen manager through a setter.
 */
#pragma once

#include "game/ui/screens/manager/screen_manager_user.h"
#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class Text;
}

namespace torvane {

class BetterButton;
class TalentPointsConfig;
class UnitCharacteristics;
struct TempLevelUpInfo;

/// For "LevelUpScreen".
class LevelUpScreenData : public IScreenData {
 public:
  // Both are shown as they stand: a sign or unit would have to be in the string already.
  struct ChangedValues {
    std::string OldValue;
    std::string DiffValue;
  };

  LevelUpScreenData(int playerLevel, ChangedValues healthPoints, ChangedValues talentRunes, Action<> onContinueAction)
      : OnContinueAction(std::move(onContinueAction)),
        PlayerLevel(playerLevel),
        HealthPoints(std::move(healthPoints)),
        TalentRunes(std::move(talentRunes)) {}

  // May be empty; it runs after the screen has been told to close.
  Action<> OnContinueAction;
  int PlayerLevel;
  ChangedValues HealthPoints;
  // The points held before the level's award, and the award itself.
  ChangedValues TalentRunes;
};

/// Announces a new account level and the talent points that it brings.
class LevelUpScreen : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  Ref<Text> _levelText;
  Ref<BetterButton> _continueButton;
  // Optional in the layout, unlike the talent pair.
  Ref<Text> _healthOldValue, _healthDiffValue;
  Ref<Text> _talentOldValue, _talentBonusValue;
};

/// Builds the data of a level-up screen.
class LevelUpScreenHelper : public Object {
 public:
  // The level is the one reached, and the points are those held before its award.
  Shared<LevelUpScreenData> CreateLevelUpScreenData(int level, int oldTalentPoints,
                                                    const Ref<UnitCharacteristics>& characteristics,
                                                    Action<> action) const;

 private:
  Inject<TalentPointsConfig> _talentPointsConfig;
};

/// Queues a screen for each level reached.
class LevelUpScreenManager : public Object, public virtual IScreenManagerUser {
 public:
  // Must come before any levels are shown, as the queueing uses the pointer without a check.
  void SetScreenManager(Ref<ScreenManager> screenManager) override { _screenManager = screenManager; }
  /// Only the last screen runs the action.
  void ShowListLevelsUp(const std::vector<TempLevelUpInfo>& levels, const Ref<UnitCharacteristics>& characteristics,
                        const Action<>& onContinueAction = {}, std::optional<int> priority = {});

 private:
  Inject<LevelUpScreenHelper> _helper;
  Ref<ScreenManager> _screenManager;
};

}  // namespace torvane
