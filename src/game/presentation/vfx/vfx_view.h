#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class BaseSwitchVisibilityComponent;
class ISoundManager;

/// A pooled visual effect.
class VFXView : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Lets it fade out.
  void DisableVFX();
  void PlaySound(const Ref<ISoundManager>& soundManager) const;
  float DelayDestroyTime() const { return _delayDestroyTime; }
  bool ImmediateDespawnWithCharacterDeath() const { return _immediateDespawnWithCharacterDeath; }

 private:
  std::string _soundName;
  float _delayDestroyTime = 0;
  bool _immediateDespawnWithCharacterDeath = false;
};

}  // namespace torvane
