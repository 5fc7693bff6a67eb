#include "game/battle/ai/ai_system.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/attacks/dash_states.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/movement/player_follow_movement_state.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

/// A telegraph, a blow, a leap or a charge under way. A burrower's charge under the sand is not among them: it holds
/// where it is with the ring that marks where it comes up, and rises from there once the hero stands.
bool IsWindingUpOrStriking(const MonsterAI& ai) {
  const Shared<BaseAiState>& state = ai.CurrentState();
  if (!state || state.Is<IMarksWhereItComesUp>()) return false;
  return state.Is<BeforeAttackState>() || state.Is<AttackState>() || state.Is<DashState>();
}

/// Plays the clip in which it walks through the fight.
void Walk(MonsterAI& ai) {
  const Ref<Animator>& animator = ai.GetViewAnimator();
  Helpers::SetAnimatorTriggerAndResetOther(
      animator, ai.Parameters().StringOr(CharacteristicsNames::MoveAnimationTrigger, AnimationTriggerNames::Run));
  if (animator) animator->SetFloat(AnimationTriggerNames::MovementSpeed, ai.NavAgent->speed);
}

/// Plays the clip in which it stands, as its walk does once it ends.
void Stand(MonsterAI& ai) {
  const Ref<Animator>& animator = ai.GetViewAnimator();
  Helpers::SetAnimatorTriggerAndResetOther(animator, AnimationTriggerNames::Idle);
  if (animator) animator->SetFloat(AnimationTriggerNames::MovementSpeed, 0);
}

/// The larger of its body's half-width and half-depth; 0 for a character without a collider.
float BodyRadius(const BaseGameObjectController& character) {
  const Ref<Collider> body = character.GetComponentInChildren<Collider>();
  if (!body) return 0;
  const Vector3 extents = body->GetBounds().extents;
  return std::max(extents.x, extents.z);
}

}  // namespace

template <class F>
void AISystem::ForEachAi(F action) {
  _brains->ForEach([&](const LiveEntityList<MonsterAI>::Entry& brain) {
    try {
      if (!brain.held.IsEmpty()) {
        action(brain.entity, *brain.held);
      } else if (const auto component = brain.entity->GetComponent<AIComponent>()) {
        action(brain.entity, *component->AI);
      }
    } catch (const std::exception& error) {
      FirebaseAnalyticsWrapper::LogException(error);
    }
  });
}

void AISystem::Start() {
  _brains->Follow(AllAi(), [](const Entity& entity) {
    const Ref<AIComponent> component = entity.GetComponent<AIComponent>();
    return component ? Ref<MonsterAI>(component->AI) : nullptr;
  });
  _cor = Scheduler->StartCoroutine(Run());
}

void AISystem::Stop() {
  if (EntityManager) ForEachAi([](const Ref<Entity>&, MonsterAI& ai) { ai.Deinit(); });
  _cor.Cancel();
  _brains->Unfollow();
}

Task<> AISystem::Run() {
  // A fight that begins in the very frame of its room must not leave the loop waiting.
  while (Stage() == GameStage::Loading || Stage() == GameStage::StageChanging) co_await NextFrame();
  co_await DelayRealtime(StartDelay);

  if (Stage() == GameStage::BeforeBattle) {
    SetAllAiAsPlayerFollow();
    for (; Stage() == GameStage::BeforeBattle; co_await NextFrame()) UpdateAll();
    BeginBattle();
  }
  for (bool heroDown = false; Stage() == GameStage::Battle || _localDataBase->IsHeroFallen(); co_await NextFrame()) {
    if (heroDown != _localDataBase->IsHeroFallen()) {
      heroDown = !heroDown;
      heroDown ? CallOffBlows() : WindUpCalledOffBlowsAgain();
    }
    if (Stage() == GameStage::Battle) UpdateAll();
    if (!_steppingOff.empty()) StandThoseSteppedOff();
  }
  SetAllAiAsPlayerFollow();
  for (; Stage() != GameStage::StageChanging; co_await NextFrame()) UpdateAll();
}

GameStage AISystem::Stage() const { return _localDataBase->RoomModel->gameStage; }

void AISystem::CallOffBlows() {
  ForEachAi([this](const Ref<Entity>&, MonsterAI& ai) {
    // A leap, stopped, would land its blow at once: it comes down with none.
    if (const auto leap = ai.CurrentState().As<JumpAttackState>()) {
      leap->CallOff();
    } else if (IsWindingUpOrStriking(ai)) {
      ai.CurrentState()->StopWithDeath();
    } else if (const auto riser = ai.CurrentState().As<IMarksWhereItComesUp>()) {
      riser->HideTheMark();
    }
    // The AI ticks no more while he lies there, and a walk under way would carry its monster on over him; nor would
    // it tell one whose walk halts here to stop running on the spot. The walk is held, not ended, so that it goes on
    // once he is raised: a bouncing monster, which sets off again only as it reaches its mark, would stand till its
    // round moved on.
    if (ai.NavAgent && ai.NavAgent->IsActiveAndEnabled()) ai.NavAgent->isStopped = true;
    const Ref<Animator>& animator = ai.GetViewAnimator();
    if (!animator || !animator->GetCurrentStateInfo().IsName(AnimationTriggerNames::Run)) return;
    Stand(ai);
    _walksHeld.emplace_back(&ai);
  });
  StepOffTheHero();
  // A volley's shells burst as he falls, and those still to come will not.
  _gamePool->AimStateViewPool->HideThoseOnTheirWayBack();
}

void AISystem::StepOffTheHero() {
  // Room between the two bodies, so that his shape reads whole beside the monster's.
  constexpr float kGap = 0.8f;
  constexpr int kWays = 8;
  // Nearer than this, the monster stands on him, and the way from him to it says nothing.
  constexpr float kOnTop = 0.1f;
  const Shared<Entity>& hero = _localDataBase->PlayerEntity;
  if (!hero || !hero->GameObjectController) return;
  const Vector3 fallen = PositionOf(hero);
  const float heroRadius = BodyRadius(*hero->GameObjectController);
  ForEachAi([&](const Ref<Entity>&, MonsterAI& ai) {
    if (!ai.MonsterController || !ai.NavAgent || !ai.NavAgent->IsActiveAndEnabled()) return;
    const Vector3 at = ai.MonsterController->GetTransform()->Position();
    const float clear = heroRadius + BodyRadius(*ai.MonsterController) + kGap;
    const Vector3 off = (at - fallen).WithY(0);
    if (off.Magnitude() >= clear) return;
    // Straight away from him where the ground allows it, else the nearest of the other ways.
    const Vector3 away = off.Magnitude() > kOnTop ? off.Normalized() : -ai.MonsterController->GetTransform()->Forward();
    for (int way = 0; way < kWays; ++way) {
      const float turn = kFullCircle / kWays * static_cast<float>((way + 1) / 2) * (way % 2 == 0 ? 1 : -1);
      const Vector3 spot = fallen + Turned(away.WithY(0).Normalized(), turn) * clear;
      if (ai.NavAgent->Raycast(spot.WithY(at.y)) || !ai.NavAgent->SetDestination(spot.WithY(at.y))) continue;
      ai.NavAgent->isStopped = false;
      // It walks there as it walks through the fight, where it would slide in the pose of the blow called off.
      Walk(ai);
      _steppingOff.emplace_back(&ai);
      return;
    }
  });
}

void AISystem::StandThoseSteppedOff() {
  std::erase_if(_steppingOff, [](const Ref<MonsterAI>& ai) {
    if (!ai || !ai->NavAgent || !ai->NavAgent->IsActiveAndEnabled()) return true;
    const NavMeshAgent& agent = *ai->NavAgent;
    if (agent.HasPath() || agent.RemainingDistance() > agent.stoppingDistance || agent.velocity != Vector3::Zero)
      return false;
    Stand(*ai);
    return true;
  });
}

void AISystem::WindUpCalledOffBlowsAgain() {
  // Raised, each goes on with its round, which tells it how to move; one whose walk was held walks on in its clip,
  // which not every walk sets again as it goes.
  _steppingOff.clear();
  for (const Ref<MonsterAI>& ai : _walksHeld)
    if (ai && ai->NavAgent && ai->NavAgent->IsActiveAndEnabled() && ai->NavAgent->HasPath()) Walk(*ai);
  _walksHeld.clear();
  ForEachAi([](const Ref<Entity>&, MonsterAI& ai) {
    if (ai.NavAgent && ai.NavAgent->IsActiveAndEnabled()) ai.NavAgent->isStopped = false;
    if (const auto riser = ai.CurrentState().As<IMarksWhereItComesUp>()) riser->ShowTheMarkAgain();
    if (!IsWindingUpOrStriking(ai)) return;
    // From the top of its round, whose blows all come after their marks.
    ai.SetMaxStateIndex();
    ai.SwitchState();
  });
}

EntitySet AISystem::AllAi() const {
  return EntityManager->QueryEntities<AIComponent>(EntityGroupNames::charactersEntityGroup);
}

void AISystem::SetAllAiAsPlayerFollow() {
  ForEachAi([](const Ref<Entity>&, MonsterAI& ai) { ai.SetPlayerFollowMovementStates(); });
  PlayerFollowMovementState::ResetCounter();
}

void AISystem::BeginBattle() {
  ForEachAi([](const Ref<Entity>&, MonsterAI& ai) {
    if (ai.CurrentState()) ai.CurrentState()->Stop();
  });
  ForEachAi([](const Ref<Entity>& entity, MonsterAI& ai) {
    // A monster that was in the room early has been following too, and would otherwise never fight.
    const bool follows = ai.AllStates().size() == 1;
    if (follows || TagComponent::Of(entity) == Tag::Ally)
      ai.InitStates(entity->GetComponent<CharacteristicsComponent>());
  });
}

void AISystem::UpdateAll() {
  const float dt = Time::DeltaTime() * Time::TimeScale();
  ForEachAi([&](const Ref<Entity>& entity, MonsterAI& ai) {
    if (ai.IsTargetRequested) {
      ai.TargetBaseController =
          _targetSearcher->GetTarget(entity->GetComponent<AIComponent>(), entity, AllAi(), EntityManager);
      ai.IsTargetRequested = static_cast<bool>(ai.TargetBaseController);
    }
    ai.Tick(dt);
  });
}

}  // namespace torvane
