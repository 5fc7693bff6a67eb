#pragma once

#include "game/battle/ai/states/base_ai_state.h"
#include "game/core/ecs/updatable.h"
#include "game/effects/system/effect_components.h"

namespace torvane {

class AimComponent;
class AimViewBase;
class BaseScheduler;

/// The telegraph: the monster turns to its target and marks on the ground what it is about to do. A hit makes all but
/// the sturdy begin again.
class BeforeAttackState : public BaseAiState, public virtual IFixedUpdate {
 public:
  using BaseAiState::Init;
  /// For an effect that telegraphs without an AI, and needs only the two `Create` functions.
  void Init(const Ref<BaseEffectHelperLinks>& helperLinks, Shared<ParametersDataCollection> parameters);

  void Start() override;
  void Tick(float dt) override;
  void OnFixedUpdate(float dt, float timeScale) override;
  void OnTakeDamage(float repulsionTime) override;
  void Stop() override;
  void StopWithDeath() override;
  void StopWithSwitchPhase() override { StopWithDeath(); }
  bool IsSwitchable() const override { return HasTarget(); }

  /// Where the attack will land; empty for one that has a single mark.
  std::vector<SpawnVisualIndicatorData> CreateBeforeAttackStateIndicators(Vector3 areaCheckPosition,
                                                                          Vector3 direction) const;
  /// Empty when the pool has no view of that key.
  Shared<AimViewBase> CreateAimViewBase(const std::string& indicatorType) const;

 private:
  void OnInit() override;
  void CreateIndicatorInstances(int indicatorsCount, const std::string& indicatorType);
  void UpdateAimData(bool isAimLock);
  /// Where a spray's shells go in its arc, for its marks and its volley; empty for any other attack.
  std::vector<float> DrawSpraySectors() const;
  static Ref<AimComponent> GetOrCreateAimComponent(const Ref<Entity>& shooterEntity);
  void RotateMonster(Vector3 direction, float dt) const;
  /// Moves the marks to the aim, and shows them unless a hit holds the telegraph back.
  void UpdateVisualEnemyIndicators(Vector3 aimed, Vector3 direction) const;
  bool IgnoresRepulsion() const;
  void HandOverIndicators() const;
  void ReleaseAimIndicators();

  /// The timer that it counts on every tick.
  KnownFloat _timeBeforeAttack{CharacteristicsNames::TimeBeforeAttack};
  Ref<BaseScheduler> _scheduler;
  Ref<AimComponent> _aimComponent;
  Shared<AimViewBase> _currentAimViewBase;
  /// The last telegraph's, which an attack may still be showing.
  Shared<AimViewBase> _createdAimViewBase;
  bool _isAimLock = false;
  bool _noRotateMonster = false;
  bool _isOnlyDownAttack = false;
  bool _haveRepulsion = false;
  float _timeOfRepulsionDelay = 0;
  float _rotationAngleSpeed = 0;
  float _timeBeforeAttackMaxParam = 0;
  float _timeAttackDelay = 0;
};

}  // namespace torvane
