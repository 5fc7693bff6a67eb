#include "game/loot/meta/saveable_timers_controller.h"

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
  for (int i = Count(timers) - 1; i >= 0; --i) {
    const SaveableTimer timer = At(timers, i);  // A copy, since a listener may add timers.
    OnTick.Raise(timer.TimerId(), timer.TimeDelta());
    if (!timer.IsFinished()) continue;
    OnTimerFinished.Raise(timer.TimerId());
    RemoveAt(timers, i);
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
