#pragma once

#include <deque>
#include <optional>

#include "game/core/ecs/base_system.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

class LocalDataBase;
class MonsterAI;
class TargetSearcher;
enum class GameStage;

/// Ticks every AI once a frame. Before and after the fight they all follow the hero.
class AISystem : public BaseSystem {
 public:
  static constexpr float StartDelay = 0.5f;

  void Start() override;
  void Stop() override;

 private:
  Task<> Run();
  GameStage Stage() const;
  EntitySet AllAi() const;
  /// A failure costs only that one character its turn.
  template <class F>
  void ForEachAi(F action);
  void SetAllAiAsPlayerFollow();
  void BeginBattle();
  void UpdateAll();
  void Follow();
  void Unfollow();
  void OnAiChanged(Ref<Entity> entity, bool joined);

  /// One character of the room's live set of AIs, with its AI at hand, so that a frame reads neither the set's node
  /// nor the entity and its component for each of a crowd: a character's AI is given to its component before the
  /// component joins the entity, and never replaced.
  struct Brain {
    Ref<Entity> entity;
    /// Empty where the component had no AI yet as its entity joined: the walk then reads it there.
    Ref<MonsterAI> ai;
    /// Cleared as the entity leaves during a walk; such entries go once the walk ends.
    bool member = true;
  };

  Inject<TargetSearcher> _targetSearcher;
  Inject<LocalDataBase> _localDataBase;
  Task<> _cor;
  /// The set that `_brains` follows, in its order, changed as it is.
  std::optional<EntitySet> _all;
  /// A deque, so that a character handed to its action stays where it is while others join.
  std::deque<Brain> _brains;
  bool _brainsLeft = false;
  int _walks = 0;
};

}  // namespace torvane
