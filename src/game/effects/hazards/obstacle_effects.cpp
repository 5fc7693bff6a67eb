/*
 * Lets an obstacle fire shells by a clock of its own. `InitEffect` must run before the first
 * `Shoot`: it makes the damage operations that a volley uses and reads the three phase lengths
 * from the effect's own parameters. After that `Shoot` moves `_timer` through the phases, and
 * `_canAttack` lets a single volley out of the many steps that an attack phase may last.
 */
#include "engine/base/type_registry.h"
#include "engine/inject/container.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/attacks/distance_att_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/side_damage_operations.h"
#include "game/effects/effect_roles.h"
#include "game/effects/hazards/trap_interactable_object_enum.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

/// An obstacle that shoots: one volley in each cycle of wind-up, attack and rest, at those its flags name.
class TrapShotDistanceAttack : public DistanceAttEffect {
 public:
  TrapShotDistanceAttack() { EventTypes = {EventType::FixedStep}; }

  void Describe(Archive& archive) override {
    DistanceAttEffect::Describe(archive);
    TORVANE_FIELDS(archive, _customParametersDataCollection, _damageType);
  }

  const Shared<ParametersDataCollection>& ParametersDataCollection() const { return _customParametersDataCollection; }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = DistanceAttEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    // Obstacles are not counted among the monsters: each of its volleys may fly while the next is fired.
    data.ShellPrewarm = {{_customParametersDataCollection->StringOr(CharacteristicsNames::ShellType), 2 * enemyCount}};
    return data;
  }

  // Puts the cycle back to the start of its wind-up with the shot ready, so a copy used again does
  // not go on from where its last use stopped.
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    DistanceAttEffect::OnCreateInFactory(links);
    _timer = 0;
    _canAttack = true;
  }

  using DistanceAttEffect::InitEffect;
  // Sets up everything from the effect's own collection and does not call the base's version. The
  // cache is filled first, before anything is handed the collection or reads from it.
  void InitEffect(const Ref<Entity>& entity) override {
    _customParametersDataCollection->InitCache();
    const auto operations = _links->DiContainer->Create<NeutralDamageInRangeOperations>();
    operations->SetParametersDataCollection(_customParametersDataCollection);
    // The flags go to the operations, which are made anew in each `InitEffect`, so a change to
    // `_damageType` after that does not reach them.
    operations->TrapDamageType = _damageType;
    _damageInRangeOperations = operations;
    // The base gets the same collection as the operations, so the volley and its damage go by one
    // set of numbers.
    SetParametersCollection(_customParametersDataCollection);
    SetCustomDataParams(true);
    const auto& times = *_customParametersDataCollection;
    _timeBeforeAttack = times.FloatOr(CharacteristicsNames::TimeBeforeAttackMax);
    _timeAttack = times.FloatOr(CharacteristicsNames::TimeAttackMax);
    _timeAfterAttack = times.FloatOr(CharacteristicsNames::TimeAfterAttackMax);
  }

 protected:
  /// Runs in every step, for as long as the room.
  void Shoot(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const auto tick = tickEntity->GetComponent<TickableEffectComponent>();
    // Without a tick component or a living obstacle this is null; the clock below still runs, but
    // nothing is fired.
    const Ref<Entity> obstacle = tick ? entityManager->GetEntityById(tick->data.characterEntityId) : nullptr;
    if (_timer < _timeBeforeAttack) {
    } else if (_timer < _timeBeforeAttack + _timeAttack) {
      // The flag is taken before the obstacle is checked, so a missing obstacle uses up the shot
      // of that cycle too.
      if (std::exchange(_canAttack, false) && obstacle) {
        _damageInRangeOperations->Owner = obstacle;
        _damageInRangeOperations->Id = obstacle->Id;
        // An obstacle aims at nobody: its volley is laid out around its own front.
        const Ref<Transform> body = TransformOf(obstacle);
        SetSpecialShootPosition(SpecialShootPosition{body->Position(), body->Forward()});
        CreateShellEffect(obstacle, entityManager, _links->BaseEffectFactory->Create(GetShellEffect()));
      }
    } else if (_timer < _timeBeforeAttack + _timeAttack + _timeAfterAttack) {
      // Only the rest readies the next shot; without this line the obstacle would fire in its
      // first cycle and then no more.
      _canAttack = true;
    } else {
      // With phases of 1, 0.5 and 2 seconds, it waits below 1, fires once from 1 on, is readied
      // from 1.5 on, and starts over at 3.5.
      _timer = 0;
    }
    _timer += EffectSystem::GetTimeStep();
  }

 private:
  Shared<torvane::ParametersDataCollection> _customParametersDataCollection = New<torvane::ParametersDataCollection>();
  TrapInteractableObjectEnum _damageType = TrapInteractableObjectEnum::Player;
  float _timer = 0;
  float _timeBeforeAttack = 0;
  float _timeAttack = 0;
  float _timeAfterAttack = 0;
  bool _canAttack = true;
};

/// An obstacle's turning blade, yet to be designed: it does nothing, and no obstacle is bound to it.
class TrapObstacleDamageRotatingEffect : public TickableEffect {
 public:
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {}
};

TORVANE_TYPE(TrapShotDistanceAttack);
TORVANE_TYPE(TrapObstacleDamageRotatingEffect);

}  // namespace torvane
