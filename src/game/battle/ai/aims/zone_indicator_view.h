#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Marks on the ground where an attack will land.
class ZoneIndicatorView : public Component {
 public:
  virtual void Reset(float angle, float radius) = 0;
  virtual void Fill(float fillAmount) = 0;

  float Angle = 0;
  float Radius = 0;
  float FillAmount = 0;
};

}  // namespace torvane
