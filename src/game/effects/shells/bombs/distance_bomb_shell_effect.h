#pragma once

#include "game/effects/shells/shell_effect.h"
#include "game/prelude.h"

namespace torvane {

/// Shells that burst at the first enemy, or at the end of their range, and hurt all within "DmgAreaMeters".
class DistanceBombShellEffect : public ShellEffect {
 public:
  /// A volley of bombs, with the radius of their bursts, read as it is fired.
  struct BombShellConfigParams : ShellConfigParams {
    float _explosionRange = 0;
  };
  /// A bomb in flight, with the radius of its own burst.
  struct BombShellElement : ShellElement {
    float _explosionRange = 0;
  };

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<BombShellElement>(); }
  Shared<ShellConfigParams> NewShellConfigParams() const override { return New<BombShellConfigParams>(); }
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position, Vector3 direction) override;
  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override;
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override;
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override;
  /// Those within the shell's own burst radius.
  virtual std::vector<Ref<Entity>> GetEnemiesInRange(const Ref<ShellView>& view);
  void Explosion(const Ref<ShellView>& view);
};

}  // namespace torvane
