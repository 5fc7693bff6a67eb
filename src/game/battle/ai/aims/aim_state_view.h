#pragma once

#include <span>

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

enum class EnemyAimType { Empty, Line, Circle, LineBouncing, LineDash, Square, CircleZone };

/// The base of the views that telegraph an attack.
class BaseAimStateView : public Component {
 public:
  virtual EnemyAimType GetAimType() const = 0;
};

/// A line through the corners of the way that a shell or a charge will take.
class IAimLineView {
 public:
  virtual ~IAimLineView() = default;
  virtual void UpdateAim(std::span<const Vector3> positions) = 0;
};

/// A line that may have corners.
class IAimLineBouncingView : public virtual IAimLineView {};

/// A mark whose colour tells whose blow it is.
class ISetColor {
 public:
  virtual ~ISetColor() = default;
  virtual void SetColor(Color color) = 0;
};

/// A circle on the ground that fills until the blow falls.
class IAimCircleView {
 public:
  virtual ~IAimCircleView() = default;
  virtual void UpdateAim(Vector3 pos, float radius) = 0;
  virtual void SetTime(float time) = 0;
};

/// A sector of `angle` degrees of a circle, about the rotation's forward direction.
class IAimCircleZoneView {
 public:
  virtual ~IAimCircleZoneView() = default;
  virtual void UpdateAim(Vector3 pos, Quaternion rotation, float radius, float angle) = 0;
};

/// A rectangle, `length` along the rotation's forward direction and `width` across it.
class IAimSquareView {
 public:
  virtual ~IAimSquareView() = default;
  virtual void UpdateAim(Vector3 position, Quaternion rotation, float length, float width) = 0;
};

}  // namespace torvane
