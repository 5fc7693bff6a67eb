#pragma once

#include "engine/base/time_span.h"
#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace torvane {

class ISaveGameManager;
class SaveGame;

/// Checks the save's countdowns once a second, and removes those that have ended.
class SaveableTimersController : public Object, public virtual ITickable {
 public:
  void OnInjected() override;
  void Tick() override;

  void AddTimer(std::string timerId, int seconds);
  /// True for an unknown id too.
  bool IsTimerFinished(std::string_view timerId) const;

  Event<const std::string&> OnTimerFinished;
  Event<> OnTimersReloaded;
  /// The id and the time left.
  Event<const std::string&, TimeSpan> OnTick;

 private:
  float _timer = 0;

  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
};

}  // namespace torvane
