#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace torvane {

/// A badge whose value another badge sums.
class IIndicatorUpdate {
 public:
  virtual ~IIndicatorUpdate() = default;
  virtual Event<>& OnRefreshIndicator() = 0;
  virtual int GetIndicatorValue() = 0;
};

/// A small mark on a button or a tab which says that something is waiting.
class IndicatorBase : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Works the state out from the feature that it watches.
  virtual void RefreshView() {}
  virtual void RefreshView(int state) {}

 protected:
  void Awake() override { CheckImage(); }
  /// Images that the prefab has not named are the object's own, and all those below it.
  void CheckImage();

  Ref<Image> _image;
  std::vector<Ref<Image>> _otherImages;
};

/// Bobs its object up and down.
class IndicatorAnimation : public Component {
 public:
  void Describe(Archive& archive) override;

  void Play();
  /// Puts the object back where it was.
  void Stop();

 private:
  Vector3 _offset{0, 15, 0};
  float _duration = 1;
  Tween _sequence;
  Vector2 _downPosition;
  Vector2 _upPosition;
};

/// A badge that listens to its feature while it is enabled. It hides by switching its images off, so that its object
/// stays active and goes on listening. One that was never injected keeps the look of its prefab.
///
/// An override of `Subscribe` returns at once if `Subscribed`, and otherwise calls the base, adds its listeners and
/// calls `RefreshView()`; `Unsubscribe` mirrors that. An override of `OnInjected` calls the base.
class Indicator : public IndicatorBase {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override { _isInjected = true; }

  virtual void Subscribe() { Subscribed = true; }
  virtual void Unsubscribe() { Subscribed = false; }
  virtual void SetActivation(bool value);
  void SetText(std::string text);
  void PlayAnimation();
  void StopAnimation();

  bool Subscribed = false;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  Ref<Text> _text;

 private:
  bool _enableAnimation = false;
  Ref<IndicatorAnimation> _indicatorAnimation;
  bool _isInjected = false;
};

/// A badge with a colour for each state.
class ColoredIndicator : public IndicatorBase {
 public:
  using IndicatorBase::RefreshView;

  void Describe(Archive& archive) override;
  void RefreshView(int state) override;

 private:
  std::vector<Color> _colors;
};

/// Makes a strip at the top of the screen as tall as the band behind a notch.
class IndicatorHighlightSafeArea : public Component {
 private:
  void Start() override;
};

}  // namespace torvane
