#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class EnemyView;

/// Particles that take the size of the monster that they are on.
class ScalableVFX : public Component {
 public:
  void ApplyToCharacter(const Ref<EnemyView>& character);
};

}  // namespace torvane
