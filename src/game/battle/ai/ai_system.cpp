#include "game/battle/ai/ai_system.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/scope_guard.h"
#include "game/battle/ai/movement/player_follow_movement_state.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/logging/log_facade.h"
#include "game/data/local_data_base.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"

namespace torvane {

template <class F>
void AISystem::ForEachAi(F action) {
  // As a walk of the set would: those that join during it wait for the next one, and those that leave are skipped.
  const size_t count = _brains.size();
  ++_walks;
  const ScopeGuard walked([this] {
    if (--_walks > 0 || !std::exchange(_brainsLeft, false)) return;
    std::erase_if(_brains, [](const Brain& brain) { return !brain.member; });
  });
  for (size_t i = 0; i < count; ++i) {
    const Brain& brain = _brains[i];
    if (!brain.member) continue;
    try {
      if (!brain.ai.IsEmpty()) {
        action(brain.entity, *brain.ai);
      } else if (const auto component = brain.entity->GetComponent<AIComponent>()) {
        action(brain.entity, *component->AI);
      }
    } catch (const std::exception& error) {
      FirebaseAnalyticsWrapper::LogException(error);
    }
  }
}

void AISystem::Follow() {
  Unfollow();
  _all = AllAi();
  for (const Ref<Entity>& entity : *_all) OnAiChanged(entity, true);
  _all->Changed().Subscribe(this, &AISystem::OnAiChanged);
}

void AISystem::Unfollow() {
  if (_all) _all->Changed().Unsubscribe(this, &AISystem::OnAiChanged);
  _all.reset();
  if (_walks == 0) {
    _brains.clear();
    _brainsLeft = false;
    return;
  }
  // A walk holds its entries: it skips them from here on, and they go as it ends.
  for (Brain& brain : _brains) brain.member = false;
  _brainsLeft = true;
}

void AISystem::OnAiChanged(Ref<Entity> entity, bool joined) {
  if (joined) {
    const Ref<AIComponent> component = entity->GetComponent<AIComponent>();
    _brains.push_back({std::move(entity), component ? Ref<MonsterAI>(component->AI) : nullptr});
    return;
  }
  // An entity is in the set at most once.
  const auto left =
      std::ranges::find_if(_brains, [&](const Brain& brain) { return brain.member && brain.entity == entity; });
  if (left == _brains.end()) return;
  if (_walks > 0) {
    left->member = false;
    _brainsLeft = true;
  } else {
    _brains.erase(left);
  }
}

void AISystem::Start() {
  Follow();
  _cor = Scheduler->StartCoroutine(Run());
}

void AISystem::Stop() {
  if (EntityManager) ForEachAi([](const Ref<Entity>&, MonsterAI& ai) { ai.Deinit(); });
  _cor.Cancel();
  Unfollow();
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
  for (; Stage() == GameStage::Battle || _localDataBase->PlayerProgress->IsPlayerDead; co_await NextFrame()) {
    if (Stage() == GameStage::Battle) UpdateAll();
  }
  SetAllAiAsPlayerFollow();
  for (; Stage() != GameStage::StageChanging; co_await NextFrame()) UpdateAll();
}

GameStage AISystem::Stage() const { return _localDataBase->RoomModel->gameStage; }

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
