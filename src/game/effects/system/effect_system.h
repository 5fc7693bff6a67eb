#pragma once

#include "engine/async/task.h"
#include "engine/async/time.h"
#include "engine/base/event.h"
#include "engine/inject/inject.h"
#include "game/core/ecs/base_system.h"
#include "game/core/ecs/live_entity_list.h"

namespace torvane {

class AbilitiesViewManager;
class BaseEffect;
class BaseEffectHelperLinks;
class CheatApplier;
class Entity;
class HPBarsManager;
class IAnalytics;
class MainWeaponShellDataManager;
class PlayerProgressManager;

/// Drives a room's effects: starts new passive ones, ticks the ticked ones, and destroys what is left at the end.
class EffectSystem : public BaseSystem {
 public:
  /// The seconds by which one tick moves an effect on.
  static float GetTimeStep() { return Time::FixedDeltaTime() * Time::TimeScale(); }

  void Start() override;
  void Stop() override;

  /// Takes in at once the abilities granted since the last step, which a room that ends before that step must still
  /// store with the hero.
  void TakeInNewAbilities() { FindNewEffects(false); }

  /// Raised with each passive effect, just before it is initialised.
  Event<Ref<BaseEffect>> OnPreInitAbility;

 private:
  Task<> Run();
  void FirstPass();
  void StepPass();
  void FindNewEffects(bool isStart);
  /// Takes in one granted ability, and gives it back where it is new to the hero.
  Ref<BaseEffect> TakeInAbility(const Ref<Entity>& entity, bool isStart);
  void ApplyAbility(const Ref<BaseEffect>& effect, const Ref<Entity>& owner, bool isStart);
  void SetObstacleEffects();
  void ApplyBulletCollisionEffects();
  void TickEffects();

  Inject<BaseEffectHelperLinks> _links;
  Inject<MainWeaponShellDataManager> _mainWeaponShellDataManager;
  Inject<IAnalytics> _analytics;
  Inject<HPBarsManager> _hpBarsManager;
  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<PlayerProgressManager> _playerProgressManager;
  Shared<CheatApplier> _cheats;
  Task<> _loop;
  /// The live set of tick entities, each with its effect at hand, so that a tick reads neither the set's node nor the
  /// entity and its component.
  Shared<LiveEntityList<BaseEffect>> _ticks = New<LiveEntityList<BaseEffect>>();
};

}  // namespace torvane
