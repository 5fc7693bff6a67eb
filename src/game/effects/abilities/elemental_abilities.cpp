/*
 * Turns moments of a fight into elemental effects. The passive abilities are set up by InitEffect:
 * two then wait for events of the EquipSetManagerGame, the wave ability starts a ticking effect on
 * the hero, and the aura measures distances on every fixed step. The ice explosion is a plain
 * effect that does its work once, from DoAction. The effect to release is a field filled through
 * Describe, and the factories in _links make the running instance from it, so the field itself
 * serves only as the pattern.
 */
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/damage_type.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/parameters_ability.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/statuses/elemental_wave_effect.h"
#include "game/effects/statuses/freeze.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"

namespace torvane {

/// The hits of one weapon also inflict a status, in proportion to their damage.
class ElementalAttackAbility : public ParametersAbility {
 public:
  void Describe(Archive& archive) override {
    ParametersAbility::Describe(archive);
    TORVANE_FIELDS(archive, _elementalEffect, _usedWeaponTypeName, _damageCoef);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_elementalEffect, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _links->EquipSetManagerGame->ActionOnPlayerDamageEnemy.Subscribe(this, &ElementalAttackAbility::OnDamageEnemy);
  }

 private:
  // Runs for the hits that the EquipSetManagerGame reports. Only normal and touch damage from the
  // weapon named in _usedWeaponTypeName goes on, so damage of another type inflicts nothing. The
  // label and damage come by reference, but both are left as they were: the status comes on top of
  // the hit and does not change it.
  void OnDamageEnemy(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager, DamageType type,
                     std::string_view weaponType, std::string& label, float& damage) {
    const bool isPlain = type == DamageType::normalDamage || type == DamageType::touchDamage;
    if (!enemy || !_elementalEffect || !isPlain || weaponType != _usedWeaponTypeName || IgnoresBadEffects(enemy))
      return;
    const auto status = _links->BaseEffectFactory->Create<ElementalEffect>(_elementalEffect);
    // The tag and the weapon name are set before InitEffect and TickOrRun, so both are in place
    // when the status starts.
    status->SetTag(Tag::Player);
    status->WeaponTypeName = _usedWeaponTypeName;
    status->InitEffect(enemy);
    // Not every status deals damage, so the strength is set only on one that has the interface.
    // With the default 0.1, a hit of 40 gives the status a damage of 4.
    if (const auto damaging = status.As<IElementalDamageEffect>()) damaging->SetDamage(damage * _damageCoef);
    _links->EffectFactory->TickOrRun(status, enemy);
  }

  Shared<BaseEffect> _elementalEffect;
  std::string _usedWeaponTypeName;
  float _damageCoef = 0.1f;
};

/// Sends waves out from the hero. Several take turns, evenly spaced.
class ElementalWaveAbility : public PlayerPassiveAbility, public virtual ITimerAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _waveEffect);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_waveEffect, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    // The base class is set up even when no wave is configured; only the wave itself and its
    // events are then left out.
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    if (!_waveEffect) return;
    const auto wave = _links->BaseEffectFactory->Create<ElementalWaveEffect>(_waveEffect);
    wave->InitEffect(hero);
    // The ticking wave knows its own timer, while listeners hold on to this ability. Both events
    // are therefore passed on under the ability's own name.
    wave->OnUpdateTimer.Subscribe(this, [this](float fill) { OnUpdateTimer.Raise(fill); });
    wave->OnAbilityWorked.Subscribe(this, [this] { OnAbilityWorked.Raise(); });
    _links->EffectFactory->CreateTickableEntity(wave, hero->Id);
    // Comes after the new wave has its tickable entity, because the spacing is worked out over the
    // waves found on the hero and the new one has to be counted.
    CheckOtherWaves(hero, entityManager);
  }

 private:
  static void CheckOtherWaves(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) {
    const auto waves = EffectsHelper::TryGetTickables<ElementalWaveEffect>(hero->Id, entityManager);
    // Spreads the delays over one whole turn by giving wave i the fraction i / n. Three waves get
    // 0, 0.33 and 0.67; a fourth changes them all to 0, 0.25, 0.5 and 0.75, which is why every
    // wave is set again and not just the newest. The casts keep the division from being cut down
    // to 0.
    for (size_t i = 0; i < waves.size(); ++i)
      waves[i]->SetDelay(static_cast<float>(i) / static_cast<float>(waves.size()));
  }

  Shared<BaseEffect> _waveEffect;
};

/// An aura that chills each enemy once as it comes in, and lets it go as it leaves.
class FrozenHeartBuff : public PlayerPassiveAbility {
 public:
  // Asks for the fixed step, on which DoAction compares the enemies' distances with the aura.
  FrozenHeartBuff() { EventTypes.insert(EventType::FixedStep); }
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _elementalEffect, _distance, _elemntalApplyTime, _freezeDelay);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_elementalEffect, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _playerEntity = hero;
    // Both records are keyed by enemy id and belong to one setup of the aura, so a new start
    // forgets them.
    _damagedEnemiesWithDamageTime.clear();
    _lastApplyDamageTimeAfterFreeze.clear();
  }

  // First chills whoever stands inside, then goes through the records for those who no longer do.
  // An enemy that stays inside keeps its record and is not chilled again.
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const Vector3 centre = PositionOf(_playerEntity);
    std::vector<Ref<Entity>> inside = Helpers::GetAllEnemies(entityManager);
    // Leaves only the enemies strictly nearer than _distance; one exactly at that distance counts
    // as outside.
    std::erase_if(inside,
                  [&](const Ref<Entity>& enemy) { return Vector3::Distance(centre, PositionOf(enemy)) >= _distance; });
    for (const Ref<Entity>& enemy : inside) Chill(enemy->Id, entityManager);

    // The predicate also does the work of leaving: it resets the chill's timers and notes the time
    // before the record is erased. An enemy missing from GetAllEnemies is not in the inside list
    // either, so its record ends in the same way.
    std::erase_if(_damagedEnemiesWithDamageTime, [&](const auto& record) {
      const auto& [id, chill] = record;
      if (std::ranges::any_of(inside, [&](const Ref<Entity>& enemy) { return enemy->Id == id; })) return false;
      chill->ResetTimers();
      _lastApplyDamageTimeAfterFreeze[id] = Time::Now();
      return true;
    });
  }

 private:
  // Chills an enemy unless it left less than _freezeDelay ago or already has a record. With the
  // default 0.3, one that left at 10.0 is refused at 10.2. If it is still inside once 0.3 has
  // passed, a later step chills it, without its having to go out and in again.
  void Chill(int enemyId, const Ref<EntityManager>& entityManager) {
    const auto left = _lastApplyDamageTimeAfterFreeze.find(enemyId);
    if (left != _lastApplyDamageTimeAfterFreeze.end() && Time::Now() - left->second < _freezeDelay) return;
    if (_damagedEnemiesWithDamageTime.contains(enemyId)) return;
    const auto chill = _links->ElementalEffectFactory
                           ->CreateElementalEffectOnEnemy(enemyId, entityManager, _elementalEffect, {}, false)
                           .As<Freeze>();
    // An effect that is not a Freeze leaves no record, since there would be no timers to reset
    // when the enemy leaves.
    if (!chill) return;
    chill->SetFreezeTime(_elemntalApplyTime);
    chill->SetFullFreezeTime(_elemntalApplyTime);
    _damagedEnemiesWithDamageTime.emplace(enemyId, chill);
  }

  /// Write it in place, so that it is not pooled: the aura keeps its copies after they end.
  Shared<BaseEffect> _elementalEffect;
  float _distance = 0;
  float _elemntalApplyTime = 0;
  float _freezeDelay = 0.3f;

  Ref<Entity> _playerEntity;
  std::map<int, Ref<Freeze>> _damagedEnemiesWithDamageTime;
  // When each enemy last left the aura. Entries stay after the delay has run out and are
  // overwritten the next time the enemy leaves.
  std::map<int, float> _lastApplyDamageTimeAfterFreeze;
};

/// After a short wait, chills every enemy around a character.
class IceExplosionAbilityEffect : public BaseEffect {
 public:
  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _delay, _iceSpellRange, _vfxTime, _iceEffect);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_iceEffect, enemyCount).WithVfx(_vfxName, enemyCount);
  }

  // An instance bursts once, however often it is ticked: the exchange sets the flag and returns
  // its old value in one step. The position and rotation are read here, so the burst stays where
  // the character stood even if he moves during the wait.
  void DoAction(const Ref<Entity>& character, const Ref<EntityManager>& entityManager) override {
    if (!std::exchange(_usedEffect, true))
      IceSpell(PositionOf(character), TransformOf(character)->Rotation(), entityManager).Forget();
  }

 private:
  // The parameters are taken by value because the coroutine goes on after DoAction has returned.
  // Its frame keeps its own copies, where references could outlive what they refer to.
  Task<> IceSpell(Vector3 position, Quaternion rotation, Ref<EntityManager> entityManager) {
    // The room's own time, which a pause stops: the burst waits for the room to go on.
    co_await Delay(_delay);
    // Looked up after the wait, so the enemies in range at the burst count, not those who were
    // there when it was set off.
    const EnemiesInRange found =
        DamageInRangeOperations::GetByTypeInRange<EnemyView>(position, _iceSpellRange, entityManager);
    for (const Ref<Entity>& enemy : found.Enemies) {
      if (co_await StandsAtTheFramesEnd(enemy, entityManager))
        _links->ElementalEffectFactory->CreateElementalEffectOnEnemy(enemy->Id, entityManager, _iceEffect, 0.f, false);
    }
    // Outside the loop: there is one visual effect for the whole burst, and it is shown even when
    // no enemy was hit.
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxTime, position, rotation);
  }

  float _delay = 0.5f;
  float _iceSpellRange = 5;
  std::string _vfxName = "vfx_IceTouchExplosion";
  float _vfxTime = 1;
  Shared<BaseEffect> _iceEffect;
  bool _usedEffect = false;
};

/// Every monster that the hero kills releases an effect where it falls.
class AfterEnemyDeath : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _effect);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_effect, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    _links->EquipSetManagerGame->ActionOnKill.Subscribe(this, &AfterEnemyDeath::OnKill);
  }

 private:
  void OnKill(const Ref<Entity>& dead, const Ref<Entity>& killer, const Ref<EntityManager>& entityManager,
              bool isCritical) {
    // Kills by anyone but the hero are passed over, as are the dead that have no enemy view.
    if (!IsHero(killer) || !EnemyViewOf(dead)) return;
    const Shared<BaseEffect> effect = _links->BaseEffectFactory->Create(_effect);
    effect->SetTag(Tag::Player);
    // The dead enemy is the target of the effect, both here and in TickOrRun, which is what ties
    // it to the place of the fall.
    effect->InitEffect(dead, entityManager);
    _links->EffectFactory->TickOrRun(effect, dead);
  }

  Shared<BaseEffect> _effect;
};

TORVANE_TYPE(ElementalAttackAbility);
TORVANE_TYPE(ElementalWaveAbility);
TORVANE_TYPE(FrozenHeartBuff);
TORVANE_TYPE(IceExplosionAbilityEffect);
TORVANE_TYPE(AfterEnemyDeath);

}  // namespace torvane
