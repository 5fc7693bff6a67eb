#pragma once

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/game_ai_math.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/state_conditions.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/timed_vfx.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"

namespace torvane {

class VFXView;

class EnemyView;
enum class MonsterSoundStates;

/// A state that marks on the ground where its monster will come up, which hurts whoever it comes up on: the fight that
/// stops as the hero falls takes the mark away, and once he stands the mark shows again for the rest of its time.
class IMarksWhereItComesUp {
 public:
  virtual ~IMarksWhereItComesUp() = default;
  virtual void HideTheMark() = 0;
  virtual void ShowTheMarkAgain() = 0;
};

/// One step of a character's cycle. It is started again on every pass, and may be stopped without having been started:
/// a death stops all the states of the cycle.
class BaseAiState : public Object {
 public:
  void Init(const Ref<BaseEffectHelperLinks>& helperLinks, const Ref<MonsterAI>& context,
            const Ref<CharacteristicsComponent>& characteristics, Shared<IStateCondition> condition);

  virtual void Start();
  virtual void Tick(float dt) { _timePassed += dt; }
  virtual void Stop() { StopAgent(); }
  virtual void StopWithDeath() { Stop(); }
  virtual void StopWithSwitchPhase() { Stop(); }
  virtual void OnTakeDamage(float repulsionTime) {}
  virtual bool IsFinishedState() const { return !Condition || Condition->IsFinished(); }
  /// The cycle skips a state that says no.
  virtual bool IsSwitchable() const { return true; }
  /// A state that was never started does not freeze.
  bool IsFrozen() const;

  Shared<IStateCondition> Condition;

 protected:
  /// Reads the parameters that hold for as long as the cycle does.
  virtual void OnInit() {}

  ParametersDataCollection& Parameters() const { return *_parameters; }
  /// These two leave a missing parameter missing.
  void UpdateCooldown(float dt, std::string_view name) const;
  /// For a timer that the state counts on every tick, kept as a `KnownFloat` among its own fields.
  void UpdateCooldown(float dt, KnownFloat& timer) const { Parameters().AddToStoredFloat(timer, dt); }
  void ResetCooldownToZero(std::string_view name) const;

  Transform& Body() const { return *_context->MonsterController->GetTransform(); }
  Vector3 Position() const { return Body().Position(); }
  bool HasTarget() const { return static_cast<bool>(_context->TargetBaseController); }
  Vector3 TargetPosition() const { return _context->TargetBaseController->GetTransform()->Position(); }
  bool HasHero() const { return static_cast<bool>(_context->PlayerBaseController); }
  Vector3 HeroPosition() const { return _context->PlayerBaseController->GetTransform()->Position(); }
  bool IsEnemyOrTargetEmpty() const { return !HasHero() || !_context->MonsterController; }
  /// Empty for an ally.
  Ref<EnemyView> GetEnemyView() const;

  NavMeshAgent& Agent() const { return *_context->NavAgent; }
  bool IsAgentActive() const { return _context->NavAgent && Agent().IsActiveAndEnabled(); }
  /// These do nothing, and hit nothing, while the agent is off.
  void MoveTo(Vector3 destination) const;
  void StopAgent() const;
  std::optional<NavMeshHit> TraceTo(Vector3 point) const;
  std::optional<NavMeshHit> TraceAlong(Vector3 direction) const;
  bool IsMovementEnded(float slack = 0) const;

  /// Empty while the view has none.
  const Ref<Animator>& ViewAnimator() const;
  void SetAnimationTrigger(std::string_view name) const;
  void SetAnimationFloat(std::string_view name, float value) const;
  void ChooseAttackAnimationAndRun() const;
  std::string MoveAnimationTrigger() const;
  void PlaySound(MonsterSoundStates state) const;
  /// Shows the effect on the ground, where it goes by itself after `seconds`.
  void ShowOnGround(std::string_view vfx, Vector3 position, float seconds = 1) const;
  /// The same, as a mark that the state takes away if it stops first, by the monster's death or a state forced on it.
  TimedVfx ShowOnGroundFor(std::string_view vfx, Vector3 position, float seconds) const;
  /// Answers the seconds that the mark had left, 0 for one gone.
  float TakeOffTheGround(TimedVfx& mark) const;

  bool HasTargetType() const { return static_cast<bool>(Parameters().GetInt(CharacteristicsNames::TargetType)); }
  /// Allies drop a monster that can no longer be aimed at.
  void SetTargetable(bool isTargetable) const;

  // What a tick reads lies first, and a subclass's own fields follow it: in a crowd each state's lines are read apart.
  Ref<MonsterAI> _context;
  /// The owner's as the state began. A boss's are a copy.
  Shared<ParametersDataCollection> _parametersDataCollection;
  float _timePassed = 0;

 private:
  /// The character's own, taken from its characteristics once: a character keeps those and their list for life, and a
  /// tick asks for several numbers, which through the component would read three more objects and their controls.
  Ref<ParametersDataCollection> _parameters;
  mutable KnownInt _frozen{CharacteristicsNames::FreezedState};

 protected:
  /// The timer that the moving states count on every tick; the attacks keep theirs beside their own fields.
  KnownFloat _timeAfterAttack{CharacteristicsNames::TimeAfterAttack};
  Ref<BaseEffectHelperLinks> _links;
  LevelBounds _levelBounds;
};

}  // namespace torvane
