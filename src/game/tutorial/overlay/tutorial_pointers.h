#pragma once

#include "engine/base/maths/color.h"
#include "game/tutorial/overlay/tutorial_elements.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace torvane {

/// Puts a frame round the element that a step is about, above the lifted copies.
class TutorialStepPointer : public Component {
 public:
  void Describe(Archive& archive) override;

  void SetPointerPosition(const LiftedElements& elements);
  void JustPointOn(Ref<RectTransform> target);
  const Ref<RectTransform>& Target() const { return _target; }

  Event<Ref<RectTransform>> OnPointerUpdated;

 private:
  void Awake() override;
  void LateUpdate() override;
  void RaiseAboveCopies();

  Ref<RectTransform> _pointer;
  int _targetIndex = 0;
  Ref<RectTransform> _target;
};

/// A soft spot behind whatever the pointer below it points at.
class SoftFadePointer : public Component {
 public:
  void Describe(Archive& archive) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void PlaceOn(const Ref<RectTransform>& target);

  Ref<Image> _fade;
  bool _overrideValues = false;
  float _overridenAlpha = 1;
  Ref<TutorialStepPointer> _tutorialStepPointer;
  Color _oldColor;
};

/// A pulse over the pointed element, each time the pointer's animation asks for one.
class HighlightPointedElement : public Component {
 public:
  void Describe(Archive& archive) override;
  void Animate();

 private:
  void OnEnable() override;

  Ref<Image> _highlighter;
  float _duration = 0.2f;
  float _delay = 1;
  float _scaleSize = 1.25f;
  double _lastTime = 0;
};

}  // namespace torvane
