/*
 * Gives a monster a parting effect: a last volley or a cloud of poison. The shared template starts
 * listening to the death system when the factory makes the copy, learns its monster in InitEffect,
 * and acts once that monster's death has been processed. It then copies chosen parameters under
 * new names, creates the real effect from the configured one, fits it out and hands it to
 * ExecuteCreatedEffect. The two subclasses differ in where the copies go: the volley writes them
 * into the monster's own parameters, while the poison reads them from a separate collection.
 */
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/parameter.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/attacks/distance_att_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/hazards/enemy_mech_effect.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/run/death/death_system.h"

namespace torvane {

/// A monster's parameter that its last act reads under another name.
struct CopyFromTo {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

  // Key is looked up in the monster's parameters; Value is the name that the copy gets, not a
  // number.
  std::string Key;
  std::string Value;
};

/// Something that a monster lets loose once its death has been dealt with.
template <class T>
class EnemyDeathEffect : public EnemyMechEffect {
 public:
  void Describe(Archive& archive) override {
    EnemyMechEffect::Describe(archive);
    TORVANE_FIELDS(archive, _effect, _copyFromToParameterNames);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_effect, enemyCount);
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    EnemyMechEffect::OnCreateInFactory(links);
    // A second call must not subscribe again, or one death would reach the handler twice. Until
    // InitEffect names the monster, OnDeathProcessed turns down whatever death it hears.
    if (std::exchange(_isSubscribed, true)) return;
    _deathSystem = links->DeathSystem.Value();
    _deathSystem->OnEnemyDeathEndProcessed.Subscribe(this, &EnemyDeathEffect::OnDeathProcessed);
  }

  void SetParameters(std::span<const std::string> parameters) override {}

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& monster, const Ref<EntityManager>& entityManager) override {
    if (std::exchange(_init, true)) return;
    _targetEntity = monster;
    _entityManager = entityManager;
    _characteristics = New<ParametersDataCollection>();
  }

  void DestroySelf() override {
    EnemyMechEffect::DestroySelf();
    // A copy destroyed before its monster dies has to stop listening, or the death system would
    // still call it. After the death this does nothing, as the flag is already down.
    Unsubscribe();
  }

 protected:
  // Receives the effect created but not yet initialised, so an override calls InitEffect and
  // DoAction itself. The copies are already in _characteristics by then.
  virtual void ExecuteCreatedEffect(const Shared<T>& effect, const Ref<Entity>& enemy,
                                    const Ref<EntityManager>& entityManager) {}

  Shared<BaseEffect> _effect;
  /// Receives the copies, under their new names.
  Shared<ParametersDataCollection> _characteristics;

 private:
  void OnDeathProcessed(const Ref<Entity>& dead) {
    if (!dead || dead != _targetEntity) return;
    // Unsubscribing comes before the work, so this death sets the effect off once, even when a
    // later step gives up.
    Unsubscribe();
    const ParametersDataCollection& monster = MainParamsOf(dead);
    // One key is tried as a float, an integer and a string, and whichever kinds exist are copied.
    // With Key A and Value B, a float of 12 under A becomes a float of 12 under B; a key the
    // monster lacks adds nothing.
    for (const CopyFromTo& pair : _copyFromToParameterNames) {
      if (const auto value = monster.GetFloat(pair.Key)) _characteristics->SetFloat(pair.Value, value->Value);
      if (const auto value = monster.GetInt(pair.Key)) _characteristics->SetInt(pair.Value, value->Value);
      if (const auto value = monster.GetString(pair.Key)) _characteristics->SetString(pair.Value, value->Value);
    }
    const Shared<T> effect = _links->BaseEffectFactory->template Create<T>(_effect);
    if (!effect) return;
    if (const auto damaging = effect.template As<IHaveDamageInRange>())
      damaging->SetDamageInRange(_links->DamageInRangeOperationsFactory->Create(dead));
    // Offsets pass over when both the monster and the new effect deal in them; otherwise the
    // effect keeps its own.
    const auto shooter = dead->GameObjectController.template As<IHaveShootingOffsets>();
    if (const auto shot = effect.template As<IHaveShootingOffsets>(); shot && shooter)
      shot->SetShootingOffsets(shooter->GetShootingOffsets());
    ExecuteCreatedEffect(effect, dead, _entityManager);
  }

  void Unsubscribe() {
    if (!std::exchange(_isSubscribed, false) || !_deathSystem) return;
    _deathSystem->OnEnemyDeathEndProcessed.Unsubscribe(this, &EnemyDeathEffect::OnDeathProcessed);
  }

  std::vector<CopyFromTo> _copyFromToParameterNames;
  bool _isSubscribed = false;
  Ref<Entity> _targetEntity;
  Ref<DeathSystem> _deathSystem;
  Ref<EntityManager> _entityManager;
};

/// A last volley from where the monster fell.
class EnemyDeadShotEffect : public EnemyDeathEffect<DistanceAttEffect> {
 public:
  static constexpr char EffectName[] = "EnemyDeadShotEffect";

 protected:
  void ExecuteCreatedEffect(const Shared<DistanceAttEffect>& attack, const Ref<Entity>& enemy,
                            const Ref<EntityManager>& entityManager) override {
    const auto mechanic =
        CharacteristicsComponent::Of(enemy)->MechParams->GetByNamePart(CharacteristicsNames::MechAddDeadShot);
    const std::vector<std::string> shell = MechParamsCollection::ParseMechParamsWithBracketsParams(mechanic);
    // Set after the copies, so a shell named in the mechanic's brackets wins over one copied under
    // the same name. Without arguments, the copied shell type stands.
    if (!shell.empty()) _characteristics->SetString(CharacteristicsNames::ShellType, shell.front());
    // The attack and its shells read their numbers through the monster's damage operations. He acts no more, so his
    // own parameters take the copies.
    ParametersDataCollection& monster = MainParamsOf(enemy);
    monster.OverwriteParams(_characteristics->Floats(), _characteristics->Strings(), _characteristics->Integers());
    attack->InitEffect(enemy, entityManager);
    attack->DoAction(enemy, entityManager);
  }
};

/// A cloud of poison where the monster fell.
class EnemyPoisonDeathEffect : public EnemyDeathEffect<PeriodicDamageArea> {
 public:
  static constexpr char EffectName[] = "EnemyPoisonDeathEffect";

 protected:
  void ExecuteCreatedEffect(const Shared<PeriodicDamageArea>& zone, const Ref<Entity>& enemy,
                            const Ref<EntityManager>& entityManager) override {
    zone->SetCustomDataParams(true);
    // The zone gets the collection of copies, so the monster's own parameters stay as they were.
    zone->SetParametersCollection(_characteristics);
    zone->SetData(PositionOf(enemy));
    zone->InitEffect(enemy, entityManager);
    // The zone ticks on an entity of its own, with no owner, and not on the dead monster's. That
    // entity borrows the monster's controller before DoAction receives it as the target.
    const Ref<Entity> tick = _links->EffectFactory->CreateTickableEntity(zone, TickableEffectComponent::kNoOwner);
    tick->GameObjectController = enemy->GameObjectController;
    zone->DoAction(tick, entityManager);
  }
};

TORVANE_TYPE(EnemyDeadShotEffect);
TORVANE_TYPE(EnemyPoisonDeathEffect);

}  // namespace torvane
