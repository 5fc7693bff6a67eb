/*
 * Stretches a rectangle over a share of its parent and captions it, at once or through tweens.
 * Both animated bars keep the share on display in _viewProgress and draw each step through the
 * base RefreshView; one kills its running tween for a new value, the other queues values on a
 * sequence. A separate component moves a bar and a score together.
 */
#include "game/ui/widgets/bars/progress_bar.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace torvane {

TORVANE_TYPE(ProgressBar);
TORVANE_TYPE(AnimatedProgressBar);
TORVANE_TYPE(ContinuousAnimatedProgressBar);
TORVANE_TYPE(ProgressBarAnimation);

void ProgressBar::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _bar, _label, _parent);
  TORVANE_FIELDS(archive, _currentPercentage);
}

// The bar clamps the share but the caption does not: 1.5 gives a full bar and 150%.
void ProgressBar::RefreshView(float percentage, const std::optional<std::string>& text) {
  RefreshRectOnBar(_bar, percentage);
  SetProgressText(text ? *text : PercentText(percentage));
}

void ProgressBar::SetActivation(bool isActive) {
  if (IsActive() == isActive) return;
  GetSceneObject()->SetActive(isActive);
  if (_parent) _parent->SetActive(isActive);
}

bool ProgressBar::IsActive() const { return GetSceneObject()->ActiveSelf(); }

void ProgressBar::SetProgressText(std::string text) {
  if (_label) _label->SetText(std::move(text));
}

void ProgressBar::RefreshRectOnBar(const Ref<RectTransform>& rect, float percentage) {
  if (!rect) return;
  _currentPercentage = Clamp01(percentage);
  rect->SetLocalScale(Vector3::One);
  // With no size or position of its own, the rectangle ends exactly at its anchors: 0.25 puts its
  // right edge a quarter of the way along the parent.
  rect->SetAnchorMax({_currentPercentage, 1});
  rect->SetSizeDelta(Vector2::Zero);
  rect->SetAnchoredPosition(Vector2::Zero);
}

std::string ProgressBar::PercentText(float percentage) { return fmt::format("{}%", ToInt(percentage * 100)); }

void AnimatedProgressBar::Describe(Archive& archive) {
  ProgressBar::Describe(archive);
  TORVANE_FIELDS(archive, _duration);
}

void AnimatedProgressBar::RefreshView(float percentage, const std::optional<std::string>& text) {
  if (percentage < _viewProgress) _viewProgress = 0;
  // _viewProgress stays where the killed tween left it: stopped at 0.4 on the way to 0.8, a call
  // with 0.6 goes on from 0.4, over the full _duration.
  _lastSequence.Kill();
  const auto show = [this, text](float value) {
    _viewProgress = value;
    ProgressBar::RefreshView(value, text);
  };
  _lastSequence = Tweens::Value(this, _viewProgress, percentage, _duration, show).SetUnscaled();
}

void ContinuousAnimatedProgressBar::RefreshView(float percentage, const std::optional<std::string>& text) {
  if (!_lastSequence.IsActive()) _lastSequence = Tweens::Sequence(this).SetUnscaled();
  if (percentage < _viewProgress) {
    // From 0.7 to 0.2 it queues a leg to 1, a reset and a leg to 0.2. The reset waits in the
    // sequence because the first leg has still to run from 0.7.
    AppendLeg(1);
    _lastSequence.AppendCallback({this, [this] { _viewProgress = 0; }});
  }
  AppendLeg(percentage);
}

void ContinuousAnimatedProgressBar::AppendLeg(float percentage) {
  _lastSequence.Append(Tweens::To(
      this, [this] { return _viewProgress; }, [this](float value) { RefreshViewWithoutAnimation(value); }, percentage,
      _duration));
}

void ContinuousAnimatedProgressBar::RefreshViewWithCallBack(float percentage, Action<> onComplete) {
  RefreshView(percentage, std::nullopt);
  _onComplete = std::move(onComplete);
  _lastSequence.AppendCallback({this, &ContinuousAnimatedProgressBar::ExecuteCallback});
}

// The legs use this as their setter, so it must leave the sequence running.
void ContinuousAnimatedProgressBar::RefreshViewWithoutAnimation(float percentage) {
  _viewProgress = percentage;
  RefreshBarAndRect();
}

// The qualified call skips the override, which would queue a new leg at every step of the current
// one.
void ContinuousAnimatedProgressBar::RefreshBarAndRect() { ProgressBar::RefreshView(_viewProgress, std::nullopt); }

void ProgressBarAnimation::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _progressBar, _animationTime);
}

void ProgressBarAnimation::Play(float percentage, int startCurrentScore, int endCurrentScore, int neededScore,
                                Action<> callback) {
  Stop();
  const auto show = [=, this](float t) {
    // One t moves both: halfway through a call with 0.5, 10, 30 and 60, the bar is a quarter full
    // and reads 20/60.
    const int score = RoundToInt(Lerp(static_cast<float>(startCurrentScore), static_cast<float>(endCurrentScore), t));
    _progressBar->RefreshView(percentage * t, fmt::format("{}/{}", score, neededScore));
  };
  _sequence = Tweens::Value(this, 0.0f, 1.0f, _animationTime, show).OnComplete(std::move(callback));
}

}  // namespace torvane
