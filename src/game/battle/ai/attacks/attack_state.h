#pragma once

#include "game/battle/ai/states/base_ai_state.h"
#include "game/effects/effect_roles.h"

namespace torvane {

class BaseEffect;

/// Strikes or shoots once, "timeAttackDelay" after its animation begins.
class AttackState : public BaseAiState, public virtual ITransferAimViewBase {
 public:
  void Start() override;
  void Tick(float dt) override;
  void Stop() override;
  void StopWithDeath() override;
  bool IsSwitchable() const override { return HasTarget(); }
  void TransferAimViewBase(Shared<AimViewBase> aimViewBase) override;

  /// Copies an attack for the AI's character, and fires it. An attack that takes over telegraphs is given
  /// `aimViewBase`; for any other they are put away.
  static void ApplyAttackEffect(const Ref<BaseEffect>& asset, const MonsterAI& ai, BaseEffectHelperLinks& links,
                                Shared<AimViewBase> aimViewBase = nullptr);

 private:
  bool IsActiveAttack() const;
  /// A missing delay counts as none.
  void InitTimeAttackDelay();
  /// The asset, not a copy.
  Ref<BaseEffect> GetAttackEffect() const;
  void ReleaseAimView();
  /// Leaves the marks on the ground until the blow that they telegraph has fallen: a circle waits for the delay
  /// before the blow, and for the flight of what is lobbed at it.
  void ReleaseAimViewAfterTheBlow();

  /// The timers that it counts on every tick.
  KnownFloat _timeAttack{CharacteristicsNames::TimeAttack};
  KnownFloat _timeAttackDelay{CharacteristicsNames::TimeAttackDelay};
  Shared<AimViewBase> _aimViewBase;
  /// The marks left on the ground for the blow until it falls, which a death before it takes away.
  Shared<AimViewBase> _marksOfTheBlow;
  bool _attackIsReleased = false;
};

}  // namespace torvane
