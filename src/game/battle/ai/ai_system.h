#pragma once

#include "game/core/ecs/base_system.h"
#include "game/core/ecs/live_entity_list.h"

namespace torvane {

class GamePool;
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
  /// The blows wound up at a hero who has fallen and the leaps under way are called off, with the marks that they drew
  /// on the ground, which would lie over him through the offer to raise him and the result; the rings of those about
  /// to come up go, and the walks are held where their monsters stand: the fight stands still until he rises.
  void CallOffBlows();
  /// A monster that stands over the fallen hero, as one that comes down on him does, walks off him to just beside his
  /// body, which it would hide through the offer to raise him and the result.
  void StepOffTheHero();
  /// Each monster that has walked off him stands there as it does once a walk ends: the AI that would tell it to
  /// ticks no more while he lies fallen.
  void StandThoseSteppedOff();
  /// Once he is raised, each monster whose blow was called off begins its round again, and each ring that went shows
  /// again, so that nothing lands or comes up unmarked.
  void WindUpCalledOffBlowsAgain();
  EntitySet AllAi() const;
  /// A failure costs only that one character its turn.
  template <class F>
  void ForEachAi(F action);
  void SetAllAiAsPlayerFollow();
  void BeginBattle();
  void UpdateAll();

  Inject<TargetSearcher> _targetSearcher;
  Inject<LocalDataBase> _localDataBase;
  Inject<GamePool> _gamePool;
  Task<> _cor;
  /// Those walking off the fallen hero.
  std::vector<Ref<MonsterAI>> _steppingOff;
  /// Those whose walk stands held while he lies fallen.
  std::vector<Ref<MonsterAI>> _walksHeld;
  /// Each character with its AI at hand, so that a frame reads neither the set's node nor the entity and its component
  /// for each of a crowd: a character's AI is given to its component before the component joins the entity, and is
  /// never replaced.
  Shared<LiveEntityList<MonsterAI>> _brains = New<LiveEntityList<MonsterAI>>();
};

}  // namespace torvane
