/*
 * Shows the renderers of one chosen level and hides those of the others, whenever the group is
 * enabled.
 */
#include "engine/render/lod_group.h"

#include "engine/render/quality_settings.h"

namespace engine {

TORVANE_TYPE(LODGroup);

void LODGroup::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, levels);
}

void LODGroup::OnEnable() {
  // With no levels this wraps round, but the loop then runs zero times.
  const size_t shown = QualitySettings::QualityLevel() == 0 ? levels.size() - 1 : 0;
  for (size_t level = 0; level < levels.size(); ++level) {
    for (const Ref<Renderer>& renderer : levels[level]) {
      if (renderer) renderer->visible = level == shown;
    }
  }
}

}  // namespace engine
