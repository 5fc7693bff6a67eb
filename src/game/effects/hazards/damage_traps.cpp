/*
 * Gives the concrete traps their ways of hurting, on top of the hooks of BaseTrapEffect. Spikes
 * and chainsaw share a timer for each creature, spears and geyser share a cycle of states driven
 * by one clock, and the damage zone counts how long each creature has stayed. Apart from the zone,
 * which uses the hero's force, they hurt through DealTrapDamage. Their clocks advance only inside
 * OnDoAction, so they stop whenever the base class withholds that hook.
 */
#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/traps/tile_controller.h"
#include "game/battle/traps/trap_component.h"
#include "game/battle/traps/trap_entity_view.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/hazards/base_trap_effect.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_system.h"
#include "game/quests/journal/game_event_records.h"

namespace torvane {

namespace {

/// When each creature can next be hurt. A timer runs on while its creature is away, so stepping out gains nothing.
class TimersCollection {
 public:
  // Timers may run below zero; TryRestart only asks whether one is above it.
  void CountDown() {
    for (auto& [id, seconds] : _timers) seconds -= EffectSystem::GetTimeStep();
  }

  /// Winds the creature's timer up if it has run out, and tells whether it had.
  bool TryRestart(int creatureId, float seconds) {
    // A creature not met before gets a timer of 0 from the map, which counts as run out, so its
    // first hurt comes at once.
    float& timer = _timers[creatureId];
    if (timer > 0) return false;
    timer = seconds;
    return true;
  }

 private:
  std::map<int, float> _timers;
};

/// A trap that hurts a creature at once, and then at a steady rate.
template <class Base>
class SteadyDamageTrap : public Base {
 public:
  // The values given here are each trap's defaults, which Describe exposes to the archive.
  SteadyDamageTrap(float damagePercent, float damageFrequency)
      : _damagePercent(damagePercent), _damageFrequency(damageFrequency) {}

  void Describe(Archive& archive) override {
    Base::Describe(archive);
    TORVANE_FIELDS(archive, _damagePercent, _damageFrequency);
  }

 protected:
  // Call it once a step, since each call counts all the timers down. With the spikes' values a
  // creature is hurt for 0.1 on the first step inside and again after each full second it stays.
  void HurtThoseInside(const typename Base::Trap& trap, const typename Base::Kinds& kinds) {
    _timer.CountDown();
    // The base is a template parameter, so its members are found only through this.
    for (const Ref<Entity>& creature : this->Inside(trap, kinds)) {
      if (_timer.TryRestart(creature->Id, _damageFrequency)) this->DealTrapDamage(creature, trap, _damagePercent);
    }
  }

 private:
  float _damagePercent;
  float _damageFrequency;
  TimersCollection _timer;
};

}  // namespace

/// Hurts whoever steps on it.
class TrapSpikesEffect : public SteadyDamageTrap<BaseTrapEffect> {
 public:
  TrapSpikesEffect() : SteadyDamageTrap(/*damagePercent=*/0.1f, /*damageFrequency=*/1) {}

 private:
  // Picks its victims by _whoCanActivate, while the chainsaw goes by _toWhomItApplies; a change to
  // one list in an asset affects the two traps differently.
  void OnDoAction(const Trap& trap) override { HurtThoseInside(trap, _whoCanActivate); }
};

/// Hurts as spikes do, while it runs along its rail.
class TrapChainsawEffect : public SteadyDamageTrap<RailTrapEffect> {
 public:
  TrapChainsawEffect() : SteadyDamageTrap(/*damagePercent=*/0.15f, /*damageFrequency=*/0.75f) {}

 private:
  void OnDoAction(const Trap& trap) override { HurtThoseInside(trap, _toWhomItApplies); }
};

/// A trap that warns, strikes each creature once, and reloads.
class CyclingTrapEffect : public BaseTrapEffect {
 public:
  void Describe(Archive& archive) override {
    BaseTrapEffect::Describe(archive);
    TORVANE_FIELDS(archive, _damagePercent, _preparingTime, _attackBeginTime, _attackTime, _reloadTime);
  }

  void InitTrapEffectParameters(int trapEntityId) override {
    BaseTrapEffect::InitTrapEffectParameters(trapEntityId);
    // Finish is the resting state: no branch of the cycle acts on it, so nothing happens until a
    // derived trap calls Arm.
    _state = FloorSpearsStatesEnum::Finish;
  }

  using BaseTrapEffect::DestroySelf;
  void DestroySelf(const Ref<Entity>& trapEntity) override {
    // Lowers the trap first, while its entity is still there to animate.
    Animate(trapEntity, false);
    BaseTrapEffect::DestroySelf(trapEntity);
  }

 protected:
  // A cycle runs from Ready through AttackBegin and Attack to Reload, and OnReloaded then chooses
  // between a new cycle and rest in Finish.
  enum class FloorSpearsStatesEnum { Ready, AttackBegin, Attack, Reload, Finish };

  virtual void OnStrikeBegin(const Trap& trap) {}
  virtual void OnStrikeEnd(const Trap& trap) {}
  /// Called in every step from the end of the reload until the state changes.
  virtual void OnReloaded(const Trap& trap) = 0;

  void Arm(float delay = 0) {
    // A delay starts the clock below zero: with 1.5 and the default preparing time of 0.65, the
    // strike is prepared after 2.15 seconds.
    _timer = -delay;
    _state = FloorSpearsStatesEnum::Ready;
    _damaged.clear();
  }

  // One clock runs through the whole cycle and is not reset between states, so each limit is a sum
  // of the times before it. With the defaults the states change at 0.65, 0.85 and 1.35 seconds,
  // and the reload is over at 3.35. At most one change happens in a step, so even a very long step
  // skips no state.
  void OnDoAction(const Trap& trap) override {
    using enum FloorSpearsStatesEnum;
    _timer += EffectSystem::GetTimeStep();
    const float strikeBegin = _preparingTime + _attackBeginTime;
    const float strikeEnd = strikeBegin + _attackTime;
    if (_state == Ready && _timer >= _preparingTime) {
      _state = AttackBegin;
      Animate(trap.entity, true);
    } else if (_state == AttackBegin && _timer >= strikeBegin) {
      _state = Attack;
      OnStrikeBegin(trap);
    } else if (_state == Attack) {
      // Runs in each step of the strike, so one who walks in halfway is hit too. It also comes
      // before the end is checked, so a strike shorter than a step still hits once.
      HitCreatures(trap);
      if (_timer < strikeEnd) return;
      _state = Reload;
      OnStrikeEnd(trap);
    } else if (_state == Reload && _timer >= strikeEnd + _reloadTime) {
      OnReloaded(trap);
    }
  }

  static void Animate(const Ref<Entity>& trapEntity, bool strike) {
    if (const auto tiles = trapEntity->GameObjectController->GetComponentInChildren<AnimatedTrapController>())
      tiles->Attack(strike);
  }

  static const std::vector<Ref<Transform>>& CellsOf(const Trap& trap) {
    // Holds only for a trap whose controller is a TrapEntityView, as the result of the cast is
    // used directly.
    return trap.entity->GameObjectController.Cast<TrapEntityView>()->GetCells();
  }

  void ShowOnEveryCell(const Trap& trap, std::string_view vfxName, float seconds, Vector3 offset = {}) const {
    for (const Ref<Transform>& cell : CellsOf(trap))
      _links->GamePool->VFXPool->SpawnAndDestroy(vfxName, seconds, cell->Position() + offset);
  }

  float _reloadTime = 2;
  FloorSpearsStatesEnum _state = FloorSpearsStatesEnum::Finish;

 private:
  void HitCreatures(const Trap& trap) {
    for (const Ref<Entity>& creature : Inside(trap, _toWhomItApplies)) {
      // The insert succeeds only for a creature not yet hit in this cycle; Arm empties the set for
      // the next one.
      if (_damaged.insert(creature->Id).second) DealTrapDamage(creature, trap, _damagePercent);
    }
  }

  float _damagePercent = 0.2f;
  float _preparingTime = 0.65f;
  float _attackBeginTime = 0.2f;
  float _attackTime = 0.5f;

  // Seconds since the cycle was armed, negative while a start delay is still running.
  float _timer = 0;
  /// Those hit in this cycle.
  std::set<int> _damaged;
};

/// Spears that spring up after someone has stepped on them.
class TrapFloorSpearsEffect : public CyclingTrapEffect {
 public:
  void Describe(Archive& archive) override {
    CyclingTrapEffect::Describe(archive);
    TORVANE_FIELDS(archive, _vfxDuration, _vfxReloadDuration);
    TORVANE_KEYS(archive, "vfx", _vfxName, _vfxReloadName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, 3 * enemyCount).WithVfx(_vfxReloadName, 3 * enemyCount);
  }

 private:
  void OnEnterTrap(const Ref<Entity>& creature, const Trap& trap) override {
    // Stepping on spears that are already in a cycle does not start it over.
    if (_state == FloorSpearsStatesEnum::Finish && IsInside(creature->Id, trap, _whoCanActivate))
      ApplyReadyState(creature, trap);
  }

  void OnStrikeEnd(const Trap& trap) override {
    // These spears stay up for the whole strike, unlike the timed trap, which lowers its animation
    // as the strike begins.
    Animate(trap.entity, false);
    ShowOnEveryCell(trap, _vfxReloadName, _vfxReloadDuration, Vector3::Up);
  }

  /// Each of those on them, in the order they came, arms the spears again if he may, and stops them if not: the last
  /// one decides. With nobody on them they wait, reloaded.
  void OnReloaded(const Trap& trap) override {
    // With nobody here the state stays Reload and this is asked again in the next step. That is
    // how a newcomer then sets them off, since OnEnterTrap responds only in Finish.
    for (const auto& [id, kind] : trap.component->TrappedEntityData.Type()) {
      const Ref<Entity> creature = trap.entities->GetEntityById(id);
      if (!creature) continue;
      if (IsInside(id, trap, _whoCanActivate)) {
        ApplyReadyState(creature, trap);
      } else {
        _state = FloorSpearsStatesEnum::Finish;
      }
    }
  }

  // Starts a new cycle and shows the warning on one cell, the nearest to the creature, although
  // the strike covers the whole trap.
  void ApplyReadyState(const Ref<Entity>& creature, const Trap& trap) {
    Arm();
    const auto& cells = CellsOf(trap);
    const auto nearest = std::ranges::min_element(cells, {}, [&](const Ref<Transform>& cell) {
      return Vector3::Distance(cell->Position(), PositionOf(creature));
    });
    // With no cells at all, min_element returns the end, and the warning is shown at the origin
    // instead.
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxDuration,
                                               nearest == cells.end() ? Vector3{} : (*nearest)->Position());
  }

  std::string _vfxName = "vfx_TrapFloorSpearsWarning";
  float _vfxDuration = 1;
  std::string _vfxReloadName = "vfx_TrapFloorSpearsReload";
  float _vfxReloadDuration = 1;
};

/// Strikes to a rhythm of its own, as a geyser does.
class TrapTimeDamageEffect : public CyclingTrapEffect {
 public:
  // Replaces the base default of 2, so a full cycle takes 6.35 seconds unless the archive says
  // otherwise.
  TrapTimeDamageEffect() { _reloadTime = 5; }
  void Describe(Archive& archive) override {
    CyclingTrapEffect::Describe(archive);
    TORVANE_FIELDS(archive, _vfxWarningDuration, _vfxAttackDuration, _startDelayTime);
    TORVANE_KEYS(archive, "vfx", _vfxWarningName, _vfxAttackName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxAttackName, enemyCount).WithVfx(_vfxWarningName, enemyCount);
  }

 private:
  void OnDoAction(const Trap& trap) override {
    // Rest lasts one step here: finding Finish, the trap arms itself and shows the warning, and
    // the clock starts in the step after.
    if (_state != FloorSpearsStatesEnum::Finish) return CyclingTrapEffect::OnDoAction(trap);
    // The exchange yields false only the first time, so just the first cycle gets the delay. The
    // warning appears at once even then, ahead of the delay.
    Arm(std::exchange(_startDelayDone, true) ? 0 : _startDelayTime);
    ShowOnEveryCell(trap, _vfxWarningName, _vfxWarningDuration);
  }

  void OnStrikeBegin(const Trap& trap) override {
    Animate(trap.entity, false);
    ShowOnEveryCell(trap, _vfxAttackName, _vfxAttackDuration);
  }

  // Does not arm directly but goes through Finish, so that the next step shows the warning again.
  void OnReloaded(const Trap& trap) override { _state = FloorSpearsStatesEnum::Finish; }

  std::string _vfxWarningName = "vfx_TrapFloorSpearsWarning";
  float _vfxWarningDuration = 1;
  std::string _vfxAttackName = "vfx_TrapFloorSpearsReload";
  float _vfxAttackDuration = 1;
  /// Lengthens the first warning only.
  float _startDelayTime = 0;
  bool _startDelayDone = false;
};

/// Hurts those who linger in it, by the hero's force.
class TrapDamageZone : public BaseTrapEffect {
 public:
  void Describe(Archive& archive) override {
    BaseTrapEffect::Describe(archive);
    TORVANE_FIELDS(archive, _damageMultiplier, _damageDelay);
  }

 private:
  // Unlike spikes, it gives no hurt on entry: time inside has to exceed the delay first, and
  // counting then starts over from zero.
  void OnDoAction(const Trap& trap) override {
    for (const Ref<Entity>& creature : Inside(trap, _whoCanActivate)) {
      float& seconds = _entitiesInTrap[creature->Id];
      seconds += Time::DeltaTime();
      if (seconds <= _damageDelay) continue;
      seconds = 0;
      // The force is worked out at each hurt, so the zone keeps up with the hero's growth. A force
      // of 50 with a multiplier of 2 deals 100.
      const float damage =
          ForceFormulas::PlayerForce(_links->LocalDataBase->PlayerCharacteristics()) * _damageMultiplier;
      _links->CharacteristicsManager->DealDamage(damage, creature, -1, trap.entities, Tag::None,
                                                 DamageType::normalDamage, DamageLabels::Default);
    }
  }

  // Leaving wipes the time gathered, so one who steps out in time begins again at zero.
  void OnExitTrap(const Ref<Entity>& creature, const Trap& trap) override { _entitiesInTrap.erase(creature->Id); }

  float _damageMultiplier = 1;
  float _damageDelay = 1;
  std::map<int, float> _entitiesInTrap;
};

TORVANE_TYPE(TrapSpikesEffect);
TORVANE_TYPE(TrapChainsawEffect);
TORVANE_TYPE(TrapFloorSpearsEffect);
TORVANE_TYPE(TrapTimeDamageEffect);
TORVANE_TYPE(TrapDamageZone);

}  // namespace torvane
