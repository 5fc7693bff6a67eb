#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

enum class EnemyAimType;

/// The base of the views that telegraph an attack.
class BaseAimStateView : public Component {
 public:
  virtual EnemyAimType GetAimType() const = 0;
};

/// A circle on the ground that fills until the blow falls.
class IAimCircleView {
 public:
  virtual ~IAimCircleView() = default;
  virtual void UpdateAim(Vector3 pos, float radius) = 0;
  virtual void SetTime(float time) = 0;
};

}  // namespace torvane
