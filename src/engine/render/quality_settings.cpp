/*
 * Keeps one set of picture quality choices per app and limits the level and the render scale as
 * they are written, so the getters hand them back unchecked.
 */
#include "engine/render/quality_settings.h"

#include "engine/base/maths/scalar.h"
#include "engine/base/per_app.h"

namespace engine {
namespace {

constexpr float kLowestRenderScale = 0.25f;

struct Quality {
  int level = 2;
  float renderScale = 1;
  // Starts at the largest int, so nothing is cut for being below a threshold until a lower value
  // is set.
  int shaderLevelOfDetail = std::numeric_limits<int>::max();
};

PerApp<Quality> quality;

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names = {"Low", "Medium", "High", "Ultra"};
  return names;
}

int QualitySettings::QualityLevel() { return quality->level; }
// With four names the range is 0 to 3: 7 is kept as 3, and -1 as 0.
void QualitySettings::SetQualityLevel(int level) { quality->level = Clamp(level, 0, LevelCount() - 1); }
float QualitySettings::RenderScale() { return quality->renderScale; }
void QualitySettings::SetRenderScale(float scale) { quality->renderScale = Clamp(scale, kLowestRenderScale, 1); }
int QualitySettings::ShaderLevelOfDetail() { return quality->shaderLevelOfDetail; }
void QualitySettings::SetShaderLevelOfDetail(int level) { quality->shaderLevelOfDetail = level; }

}  // namespace engine
