#pragma once

#include "engine/base/animation_curve.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// One curve over time for each axis; a constant 1 by default.
struct VectorCurves {
  void Describe(Archive& archive) {
    archive.Field("_XCurve", XCurve);
    archive.Field("_YCurve", YCurve);
    archive.Field("_ZCurve", ZCurve);
  }

  AnimationCurve XCurve = AnimationCurve::Linear(0, 1, 1, 1);
  AnimationCurve YCurve = XCurve;
  AnimationCurve ZCurve = XCurve;
};

}  // namespace torvane
