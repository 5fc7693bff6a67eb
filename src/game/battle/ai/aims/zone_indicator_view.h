#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Renderer;
}

namespace torvane {

/// Marks on the ground where an attack will land, and fills as it comes due. Each has a material of its own.
class ZoneIndicatorView : public Component {
 public:
  void Describe(Archive& archive) override;
  virtual void Reset(float angle, float radius) = 0;
  /// From 0 to 1.
  virtual void Fill(float fillAmount);

  float Angle = 0;
  float Radius = 0;
  float FillAmount = 0;

 protected:
  void SetShape(float angle, float radius, Vector3 bodyScale);

  Ref<Transform> _body;
  Ref<Renderer> _renderer;
};

/// A circle, or a sector about its forward direction.
class CircleZoneIndicatorView : public ZoneIndicatorView {
 public:
  void Reset(float angle, float radius) override;
  const Ref<Renderer>& MyRenderer() const { return _renderer; }
};

/// An arrow as long as its radius.
class ArrowZoneIndicatorView : public ZoneIndicatorView {
 public:
  void Describe(Archive& archive) override;
  void Reset(float angle, float radius) override;

 private:
  float _arrowOffset = 1;
};

}  // namespace torvane
