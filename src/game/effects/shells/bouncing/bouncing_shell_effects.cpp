#include "engine/serial/archive.h"
#include "game/core/game_constants.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/shells/shell_effect.h"

namespace torvane {

/// Shells that bounce off two walls.
class BouncingShellEffect : public ShellEffect {
 protected:
  void PrepareShell(ShellElement& shell) override {
    shell.BulletData.BouncingCount = GameConstants::BouncingCountStandard;
    shell.BulletData.BouncingAndRicochetCount = GameConstants::BouncingAndRicochetCountStandard;
  }
};

/// Bouncing shells that also ricochet twice, and pierce when they cannot.
class BouncingRicochetShellEffect : public BouncingShellEffect {
 public:
  void Describe(Archive& archive) override {
    BouncingShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _ricochetRange);
  }

 protected:
  void PrepareShell(ShellElement& shell) override {
    BouncingShellEffect::PrepareShell(shell);
    shell.BulletData.RicochetCount = GameConstants::RicochetCountStandart;
    shell.BulletData.RicochetRange = _ricochetRange;
    shell.BulletData.PiercingCount = GameConstants::PiercingCountEndless;
  }

 private:
  float _ricochetRange = 12;
};

/// Shells that go on to two more enemies, weaker each time.
class RicochetShellEffect : public ShellEffect {
 protected:
  void PrepareShell(ShellElement& shell) override {
    shell.BulletData.RicochetCount = GameConstants::RicochetCountStandart;
    shell.BulletData.BouncingAndRicochetCount = GameConstants::BouncingAndRicochetCountStandard;
    shell.BulletData.RicochetRange = GameConstants::RicochetRangeStandart;
    shell.BulletData.RicochetDamageFadingCoefficient = GameConstants::RicochetFadeStandart;
  }
};

/// A spell's darts, which lose half their damage at each of two walls.
class SharpDartsRicochetShellEffect : public ShellEffect {
 protected:
  void PrepareShell(ShellElement& shell) override {
    shell.BulletData.BouncingCount = shell.BulletData.BouncingAndRicochetCount = kWallBounces;
    shell.BulletData.WallBounceDamageFadingCoefficient = kFadingAtWall;
    shell.BulletData.Damage = DamageInRange->SubWeaponCalculatedDamage(_entityManager).Damage;
  }

 private:
  /// Both of its budgets: it ricochets off no enemy.
  static constexpr int kWallBounces = 2;
  static constexpr float kFadingAtWall = 0.5f;
};

TORVANE_TYPE(BouncingShellEffect);
TORVANE_TYPE(BouncingRicochetShellEffect);
TORVANE_TYPE(RicochetShellEffect);
TORVANE_TYPE(SharpDartsRicochetShellEffect);

}  // namespace torvane
