#pragma once

#include "engine/assets/asset.h"
#include "engine/base/animation_curve.h"
#include "game/prelude.h"

namespace engine {
class AnimationClip;
}

namespace torvane {

/// Lets a clip be referenced, and loaded, as an asset of its own.
class AnimationClipRef : public Asset {
 public:
  void Describe(Archive& archive) override;

  Shared<engine::AnimationClip> AnimationClip;
};

/// Curves that designers tune.
class CurvesConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  AnimationCurve BallisticShellFadeCurve;
};

}  // namespace torvane
