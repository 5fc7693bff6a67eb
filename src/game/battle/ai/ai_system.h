#pragma once

#include "game/core/ecs/base_system.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

class LocalDataBase;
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
  void ForEachAi(F action) const;
  void SetAllAiAsPlayerFollow() const;
  void BeginBattle() const;
  void UpdateAll() const;

  Inject<TargetSearcher> _targetSearcher;
  Inject<LocalDataBase> _localDataBase;
  Task<> _cor;
};

}  // namespace torvane
