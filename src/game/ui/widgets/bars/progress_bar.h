#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace torvane {

/// A bar that fills from the left, with a caption. `ui/kit/progress_bar` is one.
class ProgressBar : public Component {
 public:
  void Describe(Archive& archive) override;

  virtual void Refresh() {}
  /// With the percentage as the caption.
  virtual void RefreshView(float percentage) { RefreshView(percentage, std::nullopt); }
  virtual void RefreshView(float percentage, const std::optional<std::string>& text);
  void RefreshInEditor() { RefreshView(_currentPercentage); }

  /// Shows or hides it, together with its frame.
  void SetActivation(bool isActive);
  bool IsActive() const;
  void SetProgressText(std::string text);
  /// Stretches a rectangle over that share of its parent.
  void RefreshRectOnBar(const Ref<RectTransform>& rect, float percentage);

 protected:
  static std::string PercentText(float percentage);

  Ref<RectTransform> _bar;
  Ref<Text> _label;
  Ref<SceneObject> _parent;
  float _currentPercentage = 1;
};

/// A bar that grows to each new value, in real time. Given a lower one, it starts again from empty.
class AnimatedProgressBar : public ProgressBar {
 public:
  using ProgressBar::RefreshView;

  void Describe(Archive& archive) override;
  void RefreshView(float percentage, const std::optional<std::string>& text) override;

 protected:
  float _viewProgress = 0;
  float _duration = 1;
  Tween _lastSequence;
};

/// A bar that plays its new values one after another. Given a lower one, it fills up first.
class ContinuousAnimatedProgressBar : public AnimatedProgressBar {
 public:
  using ProgressBar::RefreshView;

  /// The caption is always the percentage.
  void RefreshView(float percentage, const std::optional<std::string>& text) override;
  /// The callback replaces any that has not run yet.
  void RefreshViewWithCallBack(float percentage, Action<> onComplete);
  void RefreshViewWithoutAnimation(float percentage);
  float ViewProgress() const { return _viewProgress; }

 private:
  void AppendLeg(float percentage);
  void RefreshBarAndRect();
  void ExecuteCallback() { _onComplete(); }

  Action<> _onComplete;
};

/// Fills a bar from empty while a score counts up on it.
class ProgressBarAnimation : public Component {
 public:
  void Describe(Archive& archive) override;

  void Play(float percentage, int startCurrentScore, int endCurrentScore, int neededScore, Action<> callback = {});
  void Stop() { _sequence.Kill(); }

 private:
  Ref<ProgressBar> _progressBar;
  float _animationTime = 1;
  Tween _sequence;
};

}  // namespace torvane
