/*
 * Shows one offer of abilities as a modal screen. SetData starts Prepare, which builds the cards
 * with the canvas off, waits while another screen is queued above and then opens the screen. The
 * panel closes it through the callback it is given.
 */
#include "game/ui/run/abilities/choose_ability_screen.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "game/core/logging/log_facade.h"
#include "game/ui/run/abilities/choose_single_ability_panel.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

TORVANE_TYPE(ChooseAbilityScreen);

void ChooseAbilityScreen::Describe(Archive& archive) {
  ModalScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _singleAbilityPanel);
}

void ChooseAbilityScreen::SetData(Shared<IScreenData> screenData) {
  _data = screenData.As<ChooseAbilityData>();
  Prepare(_data).Forget();
}

// Requests to open are dropped while Prepare runs, since it opens the screen itself; requests to
// close pass.
void ChooseAbilityScreen::SetActivation(bool flag) {
  if (!flag || !_isActiveAnyAsync) ModalScreenBase::SetActivation(flag);
}

bool ChooseAbilityScreen::IsError() const { return _data && _data->Outcome == ChoiceOutcome::Failed; }

Task<> ChooseAbilityScreen::Prepare(Shared<ChooseAbilityData> data) {
  _isActiveAnyAsync = true;
  const ScopeGuard finished([this] { _isActiveAnyAsync = false; });
  _canvas->SetEnabled(false);
  // The manager's request to open comes right after the data, and must find the screen busy even if the draw fails.
  co_await NextFrame();
  try {
    if (data) _singleAbilityPanel->UpdateAbilities(data, {this, &ChooseAbilityScreen::Close});
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError("Error in AbilityChoosePanel");
    FirebaseAnalyticsWrapper::LogError(DescribeException(error));
    // Set before Close, so that IsError is already true for anything this call sets off.
    data->Outcome = ChoiceOutcome::Failed;
    Close();
    co_return;
  }
  while (IsAnotherScreenQueuedAbove()) co_await NextFrame();
  co_await DelayRealtime(DisappearanceDuration());
  // The base is called directly, for the override would drop this request while the flag is still
  // set.
  ModalScreenBase::SetActivation(true);
}

bool ChooseAbilityScreen::IsAnotherScreenQueuedAbove() const {
  // With 1 entry under this name and 2 in the count by order, another screen is waiting.
  return _screenManager->GetScreenCountInQueue(GetScreenInfo().Name) <
         _screenManager->GetScreenCountInQueue(GetOrder(), true);
}

}  // namespace torvane
