#pragma once

#include <string>
#include <vector>

namespace engine {

/// How much work goes into the cameras' picture. The UI is always drawn at full size.
class QualitySettings {
 public:
  /// From the cheapest up.
  static const std::vector<std::string>& Names();
  static int LevelCount() { return static_cast<int>(Names().size()); }
  static int QualityLevel();
  static void SetQualityLevel(int level);

  /// The share of the screen's width and height at which cameras draw, from 0.25 to 1.
  static float RenderScale();
  static void SetRenderScale(float scale);

  /// Below 200, surfaces lose their rim light.
  static int ShaderLevelOfDetail();
  static void SetShaderLevelOfDetail(int level);
};

}  // namespace engine
