#pragma once

#include "engine/base/maths/color.h"
#include "engine/base/maths/vector.h"
#include "engine/render/line_renderer.h"
#include "game/battle/ai/aims/zone_indicator_view.h"

namespace torvane {

/// Marks on the floor where a spell is about to go.
class SpellGunIndicatorView : public ZoneIndicatorView {
 public:
  static constexpr char TintColorParam[] = "_TintColor";

  void Describe(Archive& archive) override;
  void Reset(float angle, float radius) override;
  void Fill(float fillAmount) override { FillAmount = fillAmount; }
  virtual void ApplyDefaultColor();
  virtual void ApplyInactiveColor();

 protected:
  void Awake() override { RememberLook(); }
  virtual void RememberLook();

  Color _inactiveColor;

 private:
  /// Empty until the view has first been shown.
  std::optional<Color> _defaultColor;
};

/// A line from the hero, with a sign at its end.
class SpellGunLineIndicatorView : public SpellGunIndicatorView {
 public:
  void Describe(Archive& archive) override;
  void ApplyPosition(Vector3 start, Vector3 end);
  void ApplyDefaultColor() override;
  void ApplyInactiveColor() override;

 protected:
  void RememberLook() override;

 private:
  Ref<Transform> _signTransform;
  float _signOffset = 0;
  Ref<LineRenderer> _lineRenderer;
  Color _inactiveLineStartColor;
  Color _inactiveLineEndColor;
  std::optional<Gradient> _defaultLineColors;
};

/// A shape that is stretched towards the target.
class SpellGunScaledIndicatorView : public SpellGunIndicatorView {
 public:
  void ApplyScale(float scaleZ);
};

}  // namespace torvane
