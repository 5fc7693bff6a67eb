#pragma once

#include "game/prelude.h"

namespace torvane {

class AimComponent;
class AimStateViewPool;
class BaseAimStateView;
class BeforeAttackStateDataComponent;
class Entity;
class ParametersDataCollection;
struct SpawnVisualIndicatorData;

/// The marks that telegraph one attack: it takes their views from the pool, places them, and gives them back.
class AimViewBase : public Object {
 public:
  struct AimData {
    /// Where the attacker and its target stand.
    Vector3 Start;
    Vector3 End;
    Vector3 DirToTarget;
    /// The attacker's.
    Ref<Transform> EnemyTarget;
    Vector3 SpellAimPos;
  };

  void Init(const Ref<Entity>& ownerEntity, Shared<ParametersDataCollection> parameters);
  /// For a telegraph that belongs to no character.
  void Init(const Ref<BeforeAttackStateDataComponent>& telegraph, Shared<ParametersDataCollection> parameters);
  /// Takes at least one view, and no more than the pool has.
  void CreateIndicatorInstances(const Ref<AimStateViewPool>& pool, int indicatorsCount,
                                const std::string& indicatorType, float timeBeforeAttackMax);
  void UpdateAims(const AimData& aimData, bool isActive);

  void ReverseIndicatorsOrder();
  void RemoveLastIndicator();
  /// Gives every mark back to its pool.
  void ReleaseIndicators();
  /// Only circles wait for the delay.
  virtual void ReleaseIndicatorsAsync(float delay) { ReleaseIndicators(); }
  /// Hides the marks that the last release gave back to come home later and that are not home yet: the blow that
  /// they wait for will not fall, for its monster has fallen first. They come home at their time.
  void HideThoseOnTheirWayBack();

 protected:
  static constexpr Vector3 kRenderVerticalOffset{0, 0.1f, 0};

  virtual void UpdateAim(const Ref<BaseAimStateView>& aimView, const AimData& aimData, int counter) = 0;
  /// How many marks of its own key the attack draws, where it is asked for so many.
  virtual int ViewsFor(int indicatorsCount) const { return indicatorsCount; }
  /// Marks of other kinds that the attack needs besides those of its own key, taken after them.
  virtual void TakeFurtherViews() {}
  /// Gives the view back to its pool in so many seconds of the room's own time, which a pause stops as it stops the
  /// blow that the mark waits for, a lob in the air among them.
  void GiveBackIn(const Ref<BaseAimStateView>& view, float delay);
  /// Null when the attack has predicted none for that view.
  const SpawnVisualIndicatorData* Impact(int counter) const;
  /// How far from the aim a spray turns the shell of that view, by the sectors that the volley will follow, drawn as
  /// the telegraph began; none before they are drawn.
  std::optional<float> SprayTurn(int counter) const;

  Shared<ParametersDataCollection> _parametersDataCollection;
  Ref<AimStateViewPool> _aimStateViewPool;
  Ref<Entity> _ownerEntity;
  Ref<BeforeAttackStateDataComponent> _beforeAttackStateDataComponent;
  Ref<AimComponent> _aimComponent;
  std::vector<Ref<BaseAimStateView>> _viewInstances;

 private:
  /// Each mark given back to come home later, with the room's time it is due home: after that the pool may have lent
  /// it to another monster.
  std::vector<std::pair<Ref<BaseAimStateView>, float>> _onTheirWayBack;
};

}  // namespace torvane
