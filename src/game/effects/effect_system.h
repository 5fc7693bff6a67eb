#pragma once

#include <deque>
#include <optional>

#include "engine/async/task.h"
#include "engine/async/time.h"
#include "engine/base/event.h"
#include "engine/inject/inject.h"
#include "game/core/ecs/base_system.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

class AbilitiesViewManager;
class BaseEffect;
class BaseEffectHelperLinks;
class CheatApplier;
class Entity;
class HPBarsManager;
class IAnalytics;
class MainWeaponShellDataManager;

/// Drives a room's effects: starts new passive ones, ticks the ticked ones, and destroys what is left at the end.
class EffectSystem : public BaseSystem {
 public:
  /// The seconds by which one tick moves an effect on.
  static float GetTimeStep() { return Time::FixedDeltaTime() * Time::TimeScale(); }

  void Start() override;
  void Stop() override;

  /// Raised with each passive effect, just before it is initialised.
  Event<Ref<BaseEffect>> OnPreInitAbility;

 private:
  Task<> Run();
  void FirstPass();
  void StepPass();
  void FindNewEffects(bool isStart);
  void ApplyAbility(const Ref<BaseEffect>& effect, const Ref<Entity>& owner, bool isStart);
  void CreateObstacleEffects();
  void ApplyBulletCollisionEffects();
  void TickEffects();
  void FollowTicked();
  void Unfollow();
  void OnTickedChanged(Ref<Entity> entity, bool joined);

  /// One entity of the room's live set of ticked effects, with its effect at hand, so that a tick reads neither the
  /// set's node nor the entity and its component.
  struct Tick {
    Ref<Entity> entity;
    /// Empty where the component had no effect yet as its entity joined: the tick then reads it there.
    Ref<BaseEffect> effect;
    /// Cleared as the entity leaves during a walk; such entries go once the walk ends.
    bool member = true;
  };

  Inject<BaseEffectHelperLinks> _links;
  Inject<MainWeaponShellDataManager> _mainWeaponShellDataManager;
  Inject<IAnalytics> _analytics;
  Inject<HPBarsManager> _hpBarsManager;
  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Shared<CheatApplier> _cheats;
  Task<> _loop;
  /// The set that `_ticks` follows, in its order, changed as it is.
  std::optional<EntitySet> _ticked;
  /// A deque, so that an entity handed to its effect stays where it is while others join.
  std::deque<Tick> _ticks;
  bool _ticksLeft = false;
  bool _unfollowAfterWalk = false;
  int _tickWalks = 0;
};

}  // namespace torvane
