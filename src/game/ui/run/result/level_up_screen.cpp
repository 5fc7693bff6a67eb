/*
 * Turns a list of reached levels into a queue of windows and fills each window as it is shown. The
 * manager walks the list and has the helper build the data for each entry; the screen writes that
 * data into its texts and wires its button. The values travel as finished strings, so the screen
 * does no arithmetic of its own.
 */
#include "game/ui/run/result/level_up_screen.h"

#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/inventory/talents/talents_config.h"
#include "game/ui/run/result/level_up_service.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/widgets/better_button.h"

namespace torvane {

TORVANE_TYPE(LevelUpScreen);

void LevelUpScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _levelText, _continueButton, _talentOldValue, _talentBonusValue);
  TORVANE_OPTIONAL_FIELDS(archive, _healthOldValue, _healthDiffValue);
}

void LevelUpScreen::SetData(Shared<IScreenData> screenData) {
  const auto data = screenData.As<LevelUpScreenData>();
  // Data of another type is logged, and the texts and the button's listener stay as they were.
  if (!data) return LogError("Incorrect data!");
  // The listener keeps its own copy of the action; an empty one means that the button just closes
  // the screen.
  _continueButton->RemoveAllAndAddListener({this, [this, onContinue = data->OnContinueAction] {
                                              _screenManager->CloseScreen(ScreensNames::LevelUpScreen);
                                              if (onContinue) onContinue();
                                            }});
  _levelText->SetText(std::to_string(data->PlayerLevel));
  // These two texts are optional in the layout, and are written only when both are there.
  if (_healthOldValue && _healthDiffValue) {
    _healthOldValue->SetText(data->HealthPoints.OldValue);
    _healthDiffValue->SetText(data->HealthPoints.DiffValue);
  }
  _talentOldValue->SetText(data->TalentRunes.OldValue);
  _talentBonusValue->SetText(data->TalentRunes.DiffValue);
}

Shared<LevelUpScreenData> LevelUpScreenHelper::CreateLevelUpScreenData(int level, int oldTalentPoints,
                                                                       const Ref<UnitCharacteristics>& characteristics,
                                                                       Action<> action) const {
  using ChangedValues = LevelUpScreenData::ChangedValues;
  // Rounded up, so 100.2 shows as 101. The difference beside it is a fixed "0".
  const int health = CeilToInt(HPFormulas::CalculatePBaseHP(characteristics));
  // Looked up by the level reached. With 12 points held and no entry for the level, the screen
  // shows "12" and "3".
  const int award = _talentPointsConfig->TalentPointsDictionary().GetOr(level, LevelUpService::kDefaultPointsPerLevel);
  return New<LevelUpScreenData>(level, ChangedValues{std::to_string(health), "0"},
                                ChangedValues{std::to_string(oldTalentPoints), std::to_string(award)},
                                std::move(action));
}

void LevelUpScreenManager::ShowListLevelsUp(const std::vector<TempLevelUpInfo>& levels,
                                            const Ref<UnitCharacteristics>& characteristics,
                                            const Action<>& onContinueAction, std::optional<int> priority) {
  for (const TempLevelUpInfo& entry : levels) {
    // Compared by address, so an entry with the same numbers as the last is not taken for it. An
    // empty list queues nothing, and the action does not run.
    const Action<> action = &entry == &levels.back() ? onContinueAction : Action<>();
    _screenManager->ShowQueuedScreen(
        ScreensNames::LevelUpScreen,
        _helper->CreateLevelUpScreenData(entry.level, entry.points, characteristics, action), priority);
  }
}

}  // namespace torvane
