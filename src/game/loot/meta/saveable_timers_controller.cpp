#include "game/loot/meta/saveable_timers_controller.h"

#include <ranges>

#include "engine/async/time.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"

namespace torvane {

void SaveableTimersController::OnInjected() {
  _saveGameManager->OnLoaded().Subscribe(this, [this] { OnTimersReloaded.Raise(); });
}

void SaveableTimersController::Tick() {
  constexpr float kCheckPeriod = 1;
  _timer += Time::DeltaTime();
  if (_timer <= kCheckPeriod) return;
  _timer -= kCheckPeriod;

  std::vector<SaveableTimer>& timers = _saveGame->SaveableTimersContainer.Timers;
  // A listener may add timers or remove them, and one that has ended may be started again under its id: each is
  // found again by what it is, not where it stood.
  const std::vector<SaveableTimer> checked = timers;
  for (const SaveableTimer& timer : std::views::reverse(checked)) {
    OnTick.Raise(timer.TimerId(), timer.TimeDelta());
    if (!timer.IsFinished()) continue;
    OnTimerFinished.Raise(timer.TimerId());
    RemoveFirst(timers, timer);
  }
}

void SaveableTimersController::AddTimer(std::string timerId, int seconds) {
  _saveGame->SaveableTimersContainer.AddNewTimer(std::move(timerId), seconds);
}

bool SaveableTimersController::IsTimerFinished(std::string_view timerId) const {
  const SaveableTimer* timer = _saveGame->SaveableTimersContainer.GetTimer(timerId);
  return !timer || timer->IsFinished();
}

}  // namespace torvane
