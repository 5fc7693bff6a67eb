#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// The guild tab's track of activity rewards. No prefab has it yet.
class GuildActivityRewardPanel : public Component {
 public:
  /// Where the particles of activity points fly.
  const Ref<Transform>& AttractVfxTarget() const { return _attractVfxTarget; }

 private:
  Ref<Transform> _attractVfxTarget;
};

}  // namespace torvane
