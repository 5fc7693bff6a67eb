#pragma once

#include "engine/base/animation_curve.h"
#include "engine/base/maths.h"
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

  Vector3 Evaluate(float time) const { return {XCurve.Evaluate(time), YCurve.Evaluate(time), ZCurve.Evaluate(time)}; }

  AnimationCurve XCurve = AnimationCurve::Linear(0, 1, 1, 1);
  AnimationCurve YCurve = XCurve;
  AnimationCurve ZCurve = XCurve;
};

}  // namespace torvane
