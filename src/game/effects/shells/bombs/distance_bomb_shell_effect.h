#pragma once

#include "game/effects/shells/shell_effect.h"
#include "game/prelude.h"

namespace torvane {

/// Shells that burst at the first enemy, or at the end of their range, and hurt all within "DmgAreaMeters".
class DistanceBombShellEffect : public ShellEffect {
 protected:
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override;
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override;
  virtual std::vector<Ref<Entity>> GetEnemiesInRange(const Ref<ShellView>& view);
  void Explosion(const Ref<ShellView>& view);
};

}  // namespace torvane
