#pragma once

#include "engine/base/time_span.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class Text;
}

namespace torvane {

/// A text that counts a time down, in steps of some seconds of game time.
class TimerElement : public Component {
 public:
  void Describe(Archive& archive) override;

  /// The callback runs once, at the step that reaches zero. The timer ticks on.
  void Init(TimeSpan time, Action<> timerEndCallback = {});
  void Deinit() { _sequence.Kill(); }
  void UpdateTimerText();

 private:
  void Tick();

  Ref<Text> _text;
  float _duration = 5;
  std::string _format = R"(h\h\ m\m)";
  std::string _dayFormat = R"(d\d\ h\h\ m\m)";
  std::string _notDayFormat = R"(mm\:ss)";
  /// Shows "26:05:09" in place of "1d 2h 5m".
  bool _notDay = false;
  TimeSpan _timer;
  Action<> _onEnd;
  Tween _sequence;
};

}  // namespace torvane
