#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class BaseSwitchVisibilityComponent;

/// A pooled visual effect.
class VFXView : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Lets it fade out.
  void DisableVFX();
  float DelayDestroyTime() const { return _delayDestroyTime; }
  bool ImmediateDespawnWithCharacterDeath() const { return _immediateDespawnWithCharacterDeath; }

 private:
  float _delayDestroyTime = 0;
  bool _immediateDespawnWithCharacterDeath = false;
};

}  // namespace torvane
