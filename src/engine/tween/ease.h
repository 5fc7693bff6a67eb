/*
 * Names the easing curves and declares the function that evaluates them.
 */
#pragma once

#include "engine/serial/enum_names.h"

namespace engine {

// After `Linear` the order is fixed: In, Out and InOut of each family in turn. `EvaluateEase`
// divides by 3 to find them: `OutQuad` is 4 past `InSine`, so family 1, form 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};
TORVANE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
             InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc, InElastic,
             OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

/// The eased progress at time `t`: exactly 0 up to 0, and exactly 1 from 1 on.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
