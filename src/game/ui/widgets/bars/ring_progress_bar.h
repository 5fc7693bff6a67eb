#pragma once

#include "game/ui/widgets/bars/progress_bar.h"

namespace engine {
class Image;
}

namespace torvane {

/// A bar that is the `fillAmount` of an image, usually a radial one. After a full turn it starts from empty.
class RingProgressBar : public ProgressBar {
 public:
  using ProgressBar::RefreshView;

  void Describe(Archive& archive) override;
  /// It has no caption.
  void RefreshView(float percentage, const std::optional<std::string>& text) override;

  void AnimatedRefresh(float percentage) { AnimatedRefresh(percentage, _currentPercentage); }
  void AnimatedRefresh(float percentage, float initial);
  void SetFillProgress(float progress);
  void SetCurrentPercentage(float percentage) { _currentPercentage = percentage >= 1 ? 0 : percentage; }
  void KillAnimation() { _sequence.Kill(); }

 private:
  bool _animatedFill = true;
  /// Left unbound, the image on its own object.
  Ref<Image> _image;
  /// Seconds for a full turn.
  float _duration = 5;
  Tween _sequence;
};

/// A ring that turns once for each level gained, while the level and the experience count up.
class ContinuousAnimatedRingProgressBar : public RingProgressBar {
 public:
  using RingProgressBar::RefreshView;

  /// The shortest step, as a share of a turn's time.
  static constexpr float MINIMAL_DURATION_MULTIPLER = 0.2f;

  void Describe(Archive& archive) override;
  void RefreshView(int countIterations, float gainedExp, float percentage, float startPercentage, int oldLevel,
                   int maxLevel, float duration);
  void RefreshLevelText(int level, int maxLevel);

  /// Raised when the experience has been counted, and so only if there is a text for it.
  Event<> AnimationEnded;

 private:
  Tween Turn(float from, float to, float seconds);
  void CountExperience(float gainedExp, float seconds);

  Ref<Text> _level;
  Ref<Text> _experiance;
  /// Rings that mirror this one.
  std::vector<Ref<RingProgressBar>> _additionalProgressbar;
};

/// A bar of separate segments.
class HamburgerProgressBar : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Fills that many segments.
  void RefreshView(int progress);
  /// Pops the segments off, from the last filled to the first.
  void CoolDown();

 private:
  const Ref<SceneObject>& Segment(int index) const;

  Ref<Transform> _sectors;
  bool _reversed = false;
  std::vector<Ref<SceneObject>> _fillers;
};

}  // namespace torvane
