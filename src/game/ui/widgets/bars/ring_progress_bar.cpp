/*
 * Shows progress as the fillAmount of an image, or as a row of objects switched on and off. The
 * plain ring tweens upward and jumps downward. The levelling ring chains its turns in a sequence
 * and copies each step to its mirror rings, while a separate tween counts the experience. The
 * segmented bar reaches its objects through one index mapping, so its loops need not know which
 * way they run.
 */
#include "game/ui/widgets/bars/ring_progress_bar.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace torvane {

TORVANE_TYPE(RingProgressBar);
TORVANE_TYPE(ContinuousAnimatedRingProgressBar);
TORVANE_TYPE(HamburgerProgressBar);

void RingProgressBar::Describe(Archive& archive) {
  ProgressBar::Describe(archive);
  TORVANE_FIELDS(archive, _animatedFill, _duration);
  TORVANE_OPTIONAL_FIELDS(archive, _image);
}

void RingProgressBar::RefreshView(float percentage, const std::optional<std::string>& text) {
  // With the start equal to the target, AnimatedRefresh sets the fill and starts no tween.
  AnimatedRefresh(percentage, _animatedFill ? _currentPercentage : percentage);
}

void RingProgressBar::AnimatedRefresh(float percentage, float initial) {
  KillAnimation();
  // A lower value shows at once. A higher one takes time by its distance: from 0.25 to 0.75 with a
  // _duration of 5 is 2.5 seconds.
  SetFillProgress(std::min(initial, percentage));
  if (percentage > initial) {
    const auto fill = [this](float value) { SetFillProgress(value); };
    _sequence = Tweens::Value(this, initial, percentage, (percentage - initial) * _duration, fill).SetUnscaled();
  }
  // Stored now and not when the tween ends, so the next refresh starts from this target even if
  // the fill was cut short.
  SetCurrentPercentage(percentage);
}

void RingProgressBar::SetFillProgress(float progress) {
  if (!_image) _image = GetComponent<Image>();
  _image->fillAmount = Clamp01(progress);
}

void ContinuousAnimatedRingProgressBar::Describe(Archive& archive) {
  RingProgressBar::Describe(archive);
  TORVANE_FIELDS(archive, _level, _additionalProgressbar);
  TORVANE_OPTIONAL_FIELDS(archive, _experiance);
}

void ContinuousAnimatedRingProgressBar::RefreshView(int countIterations, float gainedExp, float percentage,
                                                    float startPercentage, int oldLevel, int maxLevel, float duration) {
  const auto secondsFor = [=](float share) { return std::clamp(share, MINIMAL_DURATION_MULTIPLER, 1.0f) * duration; };
  RefreshLevelText(oldLevel, maxLevel);

  const Tween sequence = Tweens::Sequence(this).SetUnscaled();
  float start = startPercentage;
  // Two levels gained, from 0.7 to 0.4 with a duration of 2, take 0.6 seconds to fill up, 2 for a
  // whole turn and 0.8 for the rest. With no level gained, only the last turn runs.
  for (int level = oldLevel + 1; level <= oldLevel + countIterations; ++level) {
    sequence.Append(Turn(start, 1, secondsFor(1 - start)));
    sequence.AppendCallback({this, [=, this] { RefreshLevelText(level, maxLevel); }});
    start = 0;
  }
  sequence.Append(Turn(start, percentage, secondsFor(percentage - start)));
  if (_experiance)
    CountExperience(gainedExp,
                    secondsFor(percentage - startPercentage) + static_cast<float>(countIterations) * duration);
}

Tween ContinuousAnimatedRingProgressBar::Turn(float from, float to, float seconds) {
  return Tweens::Value(this, from, to, seconds, [this](float value) {
    SetFillProgress(value);
    for (const Ref<RingProgressBar>& ring : _additionalProgressbar) ring->SetFillProgress(value);
  });
}

void ContinuousAnimatedRingProgressBar::CountExperience(float gainedExp, float seconds) {
  // Rounds up, so a gain of 12.3 ends at +13.
  const auto show = [this](float value) { _experiance->SetText(fmt::format("+{}", CeilToInt(value))); };
  Tweens::Value(this, 0.0f, gainedExp, seconds, show).SetUnscaled().OnComplete({this, [this] {
                                                                                  AnimationEnded.Raise();
                                                                                }});
}

void ContinuousAnimatedRingProgressBar::RefreshLevelText(int level, int maxLevel) {
  _level->SetText(std::to_string(level));
}

void HamburgerProgressBar::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _sectors, _reversed, _fillers);
}

const Ref<SceneObject>& HamburgerProgressBar::Segment(int index) const {
  // With five sectors reversed, index 0 is entry 4 of _fillers, which therefore needs an entry for
  // each child of _sectors.
  return At(_fillers, _reversed ? _sectors->ChildCount() - 1 - index : index);
}

void HamburgerProgressBar::RefreshView(int progress) {
  for (int i = 0; i < _sectors->ChildCount(); ++i) Segment(i)->SetActive(i < progress);
}

void HamburgerProgressBar::CoolDown() {
  constexpr float kPunch = 1.3f, kPunchSeconds = 0.2f, kPauseSeconds = 0.1f;
  const Tween sequence = Tweens::Sequence(this);
  for (int i = _sectors->ChildCount() - 1; i >= 0; --i) {
    const Ref<SceneObject> segment = Segment(i);
    // This runs while the sequence is being built, so all the segments are lit before the first
    // one pops, whatever RefreshView left. Each then takes 0.3 seconds, pause included.
    segment->SetActive(true);
    sequence.Append(Tweens::PunchScale(segment->GetTransform(), Vector3::One * kPunch, kPunchSeconds))
        .AppendCallback({segment, [segment] { segment->SetActive(false); }})
        .AppendInterval(kPauseSeconds);
  }
}

}  // namespace torvane
