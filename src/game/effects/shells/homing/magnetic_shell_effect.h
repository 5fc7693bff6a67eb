#pragma once

#include "game/effects/shells/shell_effect.h"
#include "game/prelude.h"

namespace torvane {

class BaseAimStateView;

/// Shells that fly straight at first, and then turn towards whomever their caster aims at.
class MagneticShellEffect : public ShellEffect {
 public:
  static constexpr float MinDelayRangeBeforeMagnetic = 0.33f;

  /// A homing shell in flight, with the enemy that it turns to.
  struct MagneticShellElement : ShellElement {
    Ref<Entity> _target;
    /// Radians a second.
    float _trajectorySpeed = 0;
    /// It does not turn while this exceeds the distance flown.
    float _magneticLockRange = 0;
  };

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  void DestroySelf() override;

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<MagneticShellElement>(); }
  /// Also takes the volley's turn rate, "TrajectorySpeed", and its straight stretch, "MagneticLockRange".
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position, Vector3 direction) override;
  void PrepareShell(ShellElement& shell) override;
  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override;
  bool ProcessBouncing(const Ref<ShellView>& view) override;

  /// The volley's: each new shell takes these, and a bounce gives the lock distance back.
  float _delayRangeBeforeMagnetic = 1;
  float _aimDegree = 10;

 private:
  /// A monster's homing shell, and the line that draws its way.
  struct DrawnWay {
    Ref<ShellView> shell;
    Ref<BaseAimStateView> line;
  };

  /// A monster's homing shell draws, in the look of its attack's line, the way that it flies now, from where it is to
  /// the first wall: the lines that marked the volley's start say nothing of where its shells turn.
  void DrawWay(const Ref<ShellView>& view, const ShellElement& shell);
  /// Takes back the lines of shells that have gone; of all of them, with `all`.
  void ReleaseWays(bool all);

  std::vector<DrawnWay> _ways;
};

/// The level direction after one step of turning towards a point.
Vector3 TurnedTowards(Vector3 direction, Vector3 from, Vector3 to, float radiansPerSecond);

}  // namespace torvane
