/*
 * Counts a time down on a looping sequence: each loop takes _duration seconds off _timer, rewrites
 * the text and, once nothing is left, runs the callback given to Init.
 */
#include "game/ui/widgets/bars/timer_element.h"

#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace torvane {

TORVANE_TYPE(TimerElement);

void TimerElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _text, _duration, _format, _dayFormat, _notDayFormat, _notDay);
}

void TimerElement::Init(TimeSpan time, Action<> timerEndCallback) {
  Deinit();
  _timer = time;
  _onEnd = std::move(timerEndCallback);
  UpdateTimerText();
  _sequence = Tweens::Sequence(this)
                  .AppendInterval(_duration)
                  .SetLoops(Tween::kForever)
                  .OnStepComplete({this, &TimerElement::Tick});
}

void TimerElement::Tick() {
  _timer = _timer - TimeSpan::FromSeconds(_duration);
  UpdateTimerText();
  // The callback is taken out before it runs, so one that calls Init again keeps the new callback
  // it sets. In steps of 5 seconds, a time of 12 ends at the third step.
  if (_timer <= TimeSpan::Zero()) std::exchange(_onEnd, nullptr)();
}

void TimerElement::UpdateTimerText() {
  // The patterns have no sign, so a time that has run out would seem to grow again.
  const TimeSpan left = std::max(_timer, TimeSpan::Zero());
  if (!_notDay) return _text->SetText(left.ToString(left.Days() < 1 ? _format : _dayFormat));
  // Total hours run on past 24; under an hour they are left out, as in 05:09.
  const int hours = ToInt(left.TotalHours());
  _text->SetText((hours > 0 ? fmt::format("{}:", hours) : "") + left.ToString(_notDayFormat));
}

}  // namespace torvane
