/*
 * Turns the number of worn armour pieces into bonuses for the hero, with the two ByQuantity
 * helpers mapping that number to each set's own value. The shield ring and the lightning run from
 * DoAction on the tick, while the damage buff and the touch defence answer events of
 * EquipSetManagerGame that they join in InitEffect. The freeze bonus is written into the hero's
 * parameters at InitEffect, and the quick-weapon bonus is added to whatever collection the caller
 * passes. The quantity has to be set before InitEffect and the first tick, because values are read
 * from it there.
 */
#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/loadout/player_buffs.h"
#include "game/effects/loadout/set_effect.h"
#include "game/effects/loadout/shield_controller.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/inventory_manager.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/encounters/player_hider.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

/// A per-piece value of a set that keeps one for each number of pieces worn.
template <class T>
T ByQuantity(int quantity, T two, T three, T four) {
  // Zero, one or more than four pieces fall to the default and get T{}, which is 0 for the int and
  // float used here, so one piece gives no shields and no boost.
  switch (quantity) {
    case 2:
      return two;
    case 3:
      return three;
    case 4:
      return four;
    default:
      return T{};
  }
}

/// A per-piece value of a set that keeps them in an array by the number of pieces.
float ByQuantity(const std::vector<float>& values, int quantity) {
  // The piece count is the index itself, so the first two entries stand for zero and one piece.
  // With {0, 0, 0.1, 0.2, 0.3}, three pieces give 0.2, and five pieces, past the end, give 0
  // instead of reading outside the array.
  return quantity >= 0 && quantity < std::ssize(values) ? values[quantity] : 0;
}

Ref<PlayerHider> HiderOf(const Ref<Entity>& player) {
  return player && player->GameObjectController ? player->GameObjectController->GetComponent<PlayerHider>() : nullptr;
}

}  // namespace

/// Shields that circle the hero and swallow enemy shells; each breaks on a hit and comes back a moment later.
class InquisitorArchonMagicShieldEffect : public SetEffect, public virtual IRechargeableAbility {
 public:
  void Describe(Archive& archive) override {
    SetEffect::Describe(archive);
    TORVANE_FIELDS(archive, _shieldsQuantity_2, _angleBetweenShields_2, _shieldsQuantity_3, _angleBetweenShields_3,
                   _shieldsQuantity_4, _angleBetweenShields_4, _shieldCooldown, _distance, _period);
    TORVANE_KEYS(archive, "vfx", _prefabName, _vfxDestroyShieldName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_prefabName, 4).WithVfx(_vfxDestroyShieldName, 4);
  }

  void SetQuantity(int quantity) override {
    SetEffect::SetQuantity(quantity);
    // One quantity picks both the count and the spacing: by default three pieces give 2 shields
    // and 180 degrees, four give 3 and 120. CreateShields reads both, so this must run before the
    // first tick.
    _shieldsQuantity = GetIntParamValueByQuantity(quantity);
    _angle = GetParamValueByQuantity(quantity);
    _instances.clear();
    _instancesDirection.clear();
    _instances.reserve(_shieldsQuantity);
    _instancesDirection.reserve(_shieldsQuantity);
  }
  int GetIntParamValueByQuantity(int quantity) const override {
    return ByQuantity(quantity, _shieldsQuantity_2, _shieldsQuantity_3, _shieldsQuantity_4);
  }
  float GetParamValueByQuantity(int quantity) const override {
    return ByQuantity(quantity, _angleBetweenShields_2, _angleBetweenShields_3, _angleBetweenShields_4);
  }
  std::string GetCurrentValue(int amount) const override { return std::to_string(GetIntParamValueByQuantity(amount)); }
  std::string GetMechParamName() const override { return Names::MechAddArchonMagicShield; }

  using SetEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    SetEffect::InitEffect(entity);
    _init = true;
    _viewIsExisted = false;
    _shieldVerticalOffset = {0, 3, 0};
    // _period must not be zero. A full circle of 360 degrees over the default 4 seconds gives 90
    // degrees a second.
    _anglesPerSecondRotation = kFullCircle / _period;
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    // Spawning waits for the first tick, and the flag is set before the attempt, so CreateShields
    // runs at most once for each InitEffect, even if it finds no hero. MoveShields follows in the
    // same tick and puts the new shields in place.
    if (!std::exchange(_viewIsExisted, true)) CreateShields();
    MoveShields();
  }

  // CreateShields put the shields' scene objects in the hero's PlayerHider list; this takes out
  // the same ones and leaves entries added by others.
  void DeinitEffect(const Ref<Entity>& effectEntity, const Ref<EntityManager>& entityManager) override {
    if (const Ref<PlayerHider> hider = HiderOf(_links->LocalDataBase->PlayerEntity)) {
      for (const Ref<ShieldController>& shield : _instances)
        std::erase(hider->RuntimeGeneratedObjects, shield->GetSceneObject());
    }
  }

 private:
  void CreateShields() {
    const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
    if (!player || !player->GameObjectController) return;
    const Ref<Transform> hero = TransformOf(player);
    const Ref<PlayerHider> hider = HiderOf(player);
    for (int i = 0; i < _shieldsQuantity; ++i) {
      const Ref<VFXView> view =
          _links->GamePool->VFXPool->TrySpawn(_prefabName, hero->Position(), hero->Rotation(), nullptr);
      // A failed spawn or a view without a ShieldController is skipped, so the ring may hold fewer
      // shields than _shieldsQuantity; the later code therefore goes by the size of _instances.
      if (!view) continue;
      const Ref<ShieldController> shield = view->GetComponent<ShieldController>();
      if (!shield) continue;
      shield->Init(player->Id, kFullCircle, 0, _shieldCooldown, {this, [this, shield] { OnShieldBroken(shield); }});
      _instances.push_back(shield);
      _instancesDirection.push_back(Vector3::Forward);
      if (hider) hider->RuntimeGeneratedObjects.push_back(view->GetSceneObject());
    }
    const Vector3 forward = hero->Forward();
    // The second and third shields take opposite turns from the hero's forward. With 120 degrees
    // they stand at +120 and -120, which also leaves 120 degrees between the two.
    if (_instances.size() >= 2) _instancesDirection[1] = Turned(forward, _angle);
    if (_instances.size() >= 3) {
      _instancesDirection[2] = Turned(forward, -_angle);
      _instances[2]->GetTransform()->SetForward(_instancesDirection[2]);
    }
  }

  void MoveShields() {
    const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
    const Vector3 centre = player && player->GameObjectController ? PositionOf(player) : Vector3{};
    // The turn is scaled by the effect system's time step, so the speed does not depend on the
    // tick rate. At 90 degrees a second, a step of 0.02 seconds would turn the ring by 1.8
    // degrees.
    const Quaternion turn = Quaternion::AngleAxis(_anglesPerSecondRotation * EffectSystem::GetTimeStep(), Vector3::Up);
    for (int i = 0; i < std::ssize(_instances) && i < std::ssize(_instancesDirection) && i < _shieldsQuantity; ++i) {
      const Vector3 direction = turn * _instancesDirection[i];
      const Ref<Transform> shield = _instances[i]->GetTransform();
      shield->SetForward(direction);
      shield->SetPosition(centre + direction * _distance + _shieldVerticalOffset);
      // The turned direction is kept as the start of the next tick; without this the shields would
      // stay at one angle.
      _instancesDirection[i] = direction;
    }
  }

  void OnShieldBroken(const Ref<ShieldController>& shield) {
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxDestroyShieldName, _shieldCooldown,
                                               shield->GetTransform()->Position());
  }

  int _shieldsQuantity_2 = 1;
  float _angleBetweenShields_2 = 0;
  int _shieldsQuantity_3 = 2;
  float _angleBetweenShields_3 = 180;
  int _shieldsQuantity_4 = 3;
  float _angleBetweenShields_4 = 120;
  float _shieldCooldown = 0.5f;
  float _distance = 7;
  /// Seconds for a full turn.
  float _period = 4;
  std::string _prefabName = "InquisitorShield";
  std::string _vfxDestroyShieldName = "vfx_InquisitorMagicShieldDestroy";

  int _shieldsQuantity = 0;
  float _angle = 0;
  float _anglesPerSecondRotation = 90;
  Vector3 _shieldVerticalOffset{0, 3, 0};
  bool _viewIsExisted = false;
  std::vector<Ref<ShieldController>> _instances;
  std::vector<Vector3> _instancesDirection;
};

/// Each quick cast sharpens the main weapon for a few seconds.
class FatherArmorEffect : public SetEffect, public virtual IBuffAbility {
 public:
  void Describe(Archive& archive) override {
    SetEffect::Describe(archive);
    TORVANE_FIELDS(archive, _chance_2, _chance_3, _chance_4, _time, _playerAttackDamageBoostBuff);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_playerAttackDamageBoostBuff, enemyCount).WithVfx(_vfxName, enemyCount);
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    SetEffect::OnCreateInFactory(links);
    _createdPlayerEffectInstance = {};
  }

  void SetQuantity(int quantity) override {
    SetEffect::SetQuantity(quantity);
    _currentChanceAndMod = GetParamValueByQuantity(quantity);
  }
  float GetParamValueByQuantity(int quantity) const override {
    return ByQuantity(quantity, _chance_2, _chance_3, _chance_4);
  }
  std::string GetMechParamName() const override { return Names::MechAddFatherArmorSet; }

  using SetEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    SetEffect::InitEffect(entity);
    _links->EquipSetManagerGame->ActionOnSpellCast.Subscribe(this, &FatherArmorEffect::OnSpellCast);
  }

 protected:
  void OnDestroy() override {
    // The buff ticks on an entity of its own, so it is turned off and disconnected here rather
    // than left running after its owner has gone.
    ReleaseBuff();
    SetEffect::OnDestroy();
  }

 private:
  void OnSpellCast(SpellAction spellAction) {
    if (spellAction != SpellAction::Fast || !_playerAttackDamageBoostBuff) return;
    // The old buff goes before the new one is made, so quick casts restart the time and do not
    // stack: with four pieces the boost handed over is still 0.07 at the third cast.
    ReleaseBuff();
    const auto buff = _links->BaseEffectFactory->Create<PlayerAttackDamageBoostBuff>(_playerAttackDamageBoostBuff);
    if (!buff) return;
    // The copy gets its strength, look and duration and is relayed before InitEffect and Activate,
    // so that it starts with these values and with the connection to this effect already made.
    buff->BaseDamageBoost = _currentChanceAndMod;
    buff->VfxName = _vfxName;
    buff->BuffTime = _time;
    Relay(this, *buff);
    buff->InitEffect(_links->LocalDataBase->PlayerEntity);
    buff->Activate();
    _createdPlayerEffectInstance = {
        _links->EffectFactory->CreateTickableEntity(buff, _links->LocalDataBase->PlayerEntity->Id), buff};
  }

  /// A new copy of the buff starts from nothing, so the old one takes back its own boost first.
  void ReleaseBuff() {
    // Emptying the record first makes a second call find nothing, so a boost is taken back only
    // once.
    const auto [entity, buff] = std::exchange(_createdPlayerEffectInstance, {});
    if (!buff || !entity) return;
    buff->TurnOff();
    StopRelaying(this, *buff);
    buff->DestroySelf(entity);
  }

  // No chance is rolled with these: the value for the worn pieces goes straight to the buff as
  // BaseDamageBoost on each quick cast, so three pieces give 0.05.
  float _chance_2 = 0.03f;
  float _chance_3 = 0.05f;
  float _chance_4 = 0.07f;
  float _time = 5;
  std::string _vfxName = "vfx_FatherarmorEffectCut";
  Shared<BaseEffect> _playerAttackDamageBoostBuff;

  float _currentChanceAndMod = 0;
  /// The tick entity and the buff of the last quick cast.
  std::pair<Ref<Entity>, Ref<PlayerAttackDamageBoostBuff>> _createdPlayerEffectInstance;
};

/// In a fight, a chain of lightning leaps from the hero every few seconds.
class ElectroArmorEffect : public SetEffect {
 public:
  static constexpr char kMechName[] = "addElectroArmor";

  void Describe(Archive& archive) override {
    SetEffect::Describe(archive);
    TORVANE_FIELDS(archive, _weaponDamage, _period, _radius, _elementalEffect);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_elementalEffect, enemyCount).WithVfx(_vfxName, enemyCount);
  }

  float GetParamValueByQuantity(int quantity) const override { return ByQuantity(_weaponDamage, quantity); }
  /// As a percentage of the set's equip force.
  std::string GetCurrentValue(int amount) const override {
    // Clamped at 0 before scaling, so 0.03 for three pieces is shown as 3 and a negative setting
    // as 0.
    return Helpers::FloatToString(std::max(GetParamValueByQuantity(amount), 0.f) * 100);
  }
  std::string GetMaxValue() const override { return Helpers::FloatToString(GetParamValueByQuantity(kFullSet) * 100); }
  std::string GetMechParamName() const override { return kMechName; }

  using SetEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    SetEffect::InitEffect(entity);
    _timer = _period;
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    // Outside battle the timer stands still and goes on from the same value in the next fight.
    if (!_links->InBattle()) return;
    if (_timer < 0) {
      Pulse(entityManager);
      // Adding the period keeps the overshoot, so the rhythm does not drift. With 0.5, a timer at
      // -0.01 becomes 0.49 and not 0.5.
      _timer += _period;
    }
    _timer -= Time::FixedDeltaTime();
  }

 private:
  void Pulse(const Ref<EntityManager>& entityManager) {
    const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
    if (!player || !player->GameObjectController) return;
    _links->SoundManager->OneShotSound(_activationSound);
    _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxName, 1, player->GameObjectController);
    const Shared<DamageInRangeOperations> operations = _links->DamageInRangeOperationsFactory->Create(player);
    if (!operations || !_elementalEffect) return;
    // One figure serves every enemy of this pulse. An average force of 200 with three pieces
    // passes 200 * 0.03 = 6 to the formula, which also takes the hero's characteristics.
    const float damage = DamageFormulas::GetPlayerElementalDamageToEnemy(
        SetEquipForce() * GetParamValueByQuantity(_equipSetQuantity), _links->LocalDataBase->PlayerCharacteristics(),
        DamageType::electric, player);
    for (const Ref<Entity>& enemy :
         operations->GetEnemiesInRange(torvane::PositionOf(player), _radius, entityManager).Enemies)
      Strike(enemy, damage, entityManager);
  }

  /// The average equip force of the pieces that count.
  float SetEquipForce() const {
    const auto pieces = _links->InventoryManager->GetWornEquipSet(_equipSetId, true);
    // An empty set would divide by zero below. Otherwise forces of 100, 200 and 300 give 200: an
    // average, so extra pieces raise the damage through the _weaponDamage share and not by adding
    // up force.
    if (pieces.empty()) return 0;
    float sum = 0;
    for (const auto& piece : pieces) sum += _links->InventoryManager->CalculateEquipForce(piece);
    return sum / static_cast<float>(pieces.size());
  }

  void Strike(const Ref<Entity>& enemy, float damage, const Ref<EntityManager>& entityManager) {
    const Shared<BaseEffect> chain = _links->BaseEffectFactory->Create(_elementalEffect);
    chain->SetTag(Tag::Player);
    chain->InitEffect(enemy, entityManager);
    // Set after InitEffect and before the effect runs. An asset that is not an
    // IElementalDamageEffect still runs, but without this figure.
    if (const auto elemental = chain.As<IElementalDamageEffect>()) elemental->SetDamage(damage);
    _links->EffectFactory->TickOrRun(chain, enemy);
  }

  std::vector<float> _weaponDamage{0, 0, 0.01f, 0.03f, 0.05f};
  float _period = 0.5f;
  float _radius = 6;
  std::string _vfxName = "vfx_electricChain";
  Shared<BaseEffect> _elementalEffect;

  float _timer = 0;
};

/// The hero's freezes last longer.
class FrostArmorEffect : public SetEffect {
 public:
  static constexpr char kMechName[] = "addFrostArmor";

  void Describe(Archive& archive) override {
    SetEffect::Describe(archive);
    TORVANE_FIELDS(archive, _freezeTimerBuffCoefficients);
  }

  float GetParamValueByQuantity(int quantity) const override {
    return ByQuantity(_freezeTimerBuffCoefficients, quantity);
  }
  std::string GetMechParamName() const override { return kMechName; }

  using SetEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override {
    SetEffect::InitEffect(entity, entityManager);
    // Overwrites the value instead of adding to it, so starting the effect again does not build
    // up: three pieces leave 0.7 however often this runs. The quantity is read only here, so it
    // must be set before.
    _links->LocalDataBase->PlayerCharacteristics()->MainParams->SetFloat(Names::FreezeTimerBuffCoef,
                                                                         GetParamValueByQuantity(_equipSetQuantity));
  }

 private:
  std::vector<float> _freezeTimerBuffCoefficients{0, 0, 0.4f, 0.7f, 1};
};

/// A guard shrugs off part of what touches him, and strikes faster with quick weapons.
class InTheGuardNowEffect : public SetEffect, public virtual IEquipSetUpdatePlayerParams {
 public:
  void Describe(Archive& archive) override {
    SetEffect::Describe(archive);
    TORVANE_FIELDS(archive, _touchDamageDefense, _fastAttackBuff);
  }

  std::string GetCurrentValue(int amount) const override {
    return Helpers::FloatToString(ByQuantity(_fastAttackBuff, amount));
  }
  std::string GetMaxValue() const override { return Helpers::FloatToString(ByQuantity(_fastAttackBuff, kFullSet)); }
  std::string GetMechParamName() const override { return Names::MechAddInTheGuardNow; }

  void ApplyEquipSetEffectToPlayerParams(int equipSetQuantity, ParametersDataCollection& parameters) const override {
    // Adds to what the collection already holds, so applying it twice to the same collection
    // counts the bonus twice.
    parameters.AddToFloat(Names::EquipFastModDMG, ByQuantity(_fastAttackBuff, equipSetQuantity));
  }

  using SetEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    SetEffect::InitEffect(entity);
    _links->EquipSetManagerGame->ActionOnPlayerWasHit.Subscribe(this, &InTheGuardNowEffect::OnPlayerWasHit);
  }

 private:
  // damage is a reference, so the cut reaches whoever raised the event. Only touches count, and
  // only from an attacker that can still be found and has an enemy view; other hits pass
  // unchanged.
  void OnPlayerWasHit(const Ref<Entity>& player, const Ref<EntityManager>& entityManager, DamageType damageType,
                      int attackerId, float& damage) {
    if (damageType != DamageType::touchDamage) return;
    const Ref<Entity> attacker = entityManager->GetEntityById(attackerId);
    if (!attacker || !EnemyViewOf(attacker)) return;
    // A share of the hit and not a flat amount: with three pieces a touch of 50 loses 0.2 * 50 =
    // 10 and leaves 40.
    damage -= ByQuantity(_touchDamageDefense, _equipSetQuantity) * damage;
  }

  std::vector<float> _touchDamageDefense{0, 0, 0.1f, 0.2f, 0.3f};
  std::vector<float> _fastAttackBuff{0, 0, 0.4f, 0.7f, 1};
};

TORVANE_TYPE(InquisitorArchonMagicShieldEffect);
TORVANE_TYPE(FatherArmorEffect);
TORVANE_TYPE(ElectroArmorEffect);
TORVANE_TYPE(FrostArmorEffect);
TORVANE_TYPE(InTheGuardNowEffect);

}  // namespace torvane
