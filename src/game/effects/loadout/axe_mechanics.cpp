#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/loadout/player_buffs.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

/// The slot of the quick spell, which the fast weapon fills.
Ref<SpellGunUsing> FastSlotOf(const Ref<Entity>& hero) {
  const auto guns = hero ? hero->GetComponent<SpellGunComponent>() : nullptr;
  return guns && !guns->SpellGunUsings.empty() ? guns->SpellGunUsings.front() : nullptr;
}

}  // namespace

/// Every second hit of the fast weapon is a rage hit: each hit quickens the hero, and a rage hit also strengthens the
/// weapon and shortens its pause, until a while after the last hit.
class RageAxeEffect : public BaseEffect, public virtual IBuffAbility {
 public:
  static constexpr char EffectName[] = "RageAxeEffect";

  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _speedBuff, _damageBuff, _timeBoost, _speedBoost, _attackBoost, _cooldownBoost);
    TORVANE_KEYS(archive, "vfx", _vfxName);
    TORVANE_KEYS(archive, "sound", _activateSound);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, enemyCount * 2).AddOtherEffect(_speedBuff, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    _playerEntity = _links->LocalDataBase->PlayerEntity;
    _spellGunUsing = FastSlotOf(_playerEntity);
    _cooldownActive = _effectActive = false;
    _timer = 0;
    _speedBuffEffect = StartBuff<PlayerMovementSpeedBuff>(_speedBuff, entity);
    if (_speedBuffEffect) {
      _speedBuffEffect->SetData(_timeBoost, _speedBoost);
      // A pooled buff may still carry the links of its last use.
      StopRelaying(this, *_speedBuffEffect);
      Relay(this, *_speedBuffEffect);
    }
    _damageBuffEffect = StartBuff<PlayerAttackDamageBoostBuff>(_damageBuff, entity);
    if (_damageBuffEffect) _damageBuffEffect->SetData(_timeBoost, SpellAction::Fast, _attackBoost);
    _links->EquipSetManagerGame->ActionOnPlayerHitEnemyWithFastWeapon.Subscribe(this, &RageAxeEffect::OnSpellCast);
    _links->EquipSetManagerGame->ActionRoomStart.Subscribe(this, &RageAxeEffect::OnRoomStart);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (!_cooldownActive) return;
    if (_timer >= 0) {
      _timer -= EffectSystem::GetTimeStep();
      return;
    }
    _timer = _timeBoost;
    if (_spellGunUsing) _spellGunUsing->Parameters[Names::TimeAfterAttackMax] += _cooldownValue;
    _cooldownActive = _effectActive = false;
  }

 private:
  /// A copy of a buff asset, ticked on the hero. One of another class still runs, but is not steered from here.
  template <class Buff>
  Ref<Buff> StartBuff(const Ref<BaseEffect>& asset, const Ref<Entity>& entity) {
    if (!asset) return nullptr;
    const Shared<BaseEffect> buff = _links->BaseEffectFactory->Create(asset);
    buff->InitEffect(entity);
    _links->EffectFactory->CreateTickableEntity(buff, entity->Id);
    return buff.As<Buff>();
  }

  void OnSpellCast(Ref<Entity> enemy, Ref<EntityManager> entityManager) {
    if (_effectActive) {
      if (_damageBuffEffect) _damageBuffEffect->Activate();
      if (!_cooldownActive && _spellGunUsing) {
        float& pause = _spellGunUsing->Parameters[Names::TimeAfterAttackMax];
        _cooldownValue = pause * _cooldownBoost;
        pause -= _cooldownValue;
        _cooldownActive = true;
      }
    }
    _effectActive = !_effectActive;
    _timer = _timeBoost;
    if (_speedBuffEffect) _speedBuffEffect->Activate();
    _links->SoundManager->OneShotSound(_activateSound);
    if (_playerEntity)
      _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxName, _timeBoost, _playerEntity->GameObjectController);
  }

  void OnRoomStart(Ref<Entity> player, Ref<EntityManager> entityManager) {
    if (!_playerEntity) return;
    SpeedFormulas::SetPlayerSpeed(_playerEntity->GetComponent<CharacteristicsComponent>(),
                                  _links->LocalDataBase->PlayerCharacteristics());
  }

  Shared<BaseEffect> _speedBuff;
  Shared<BaseEffect> _damageBuff;
  float _timeBoost = 4;
  float _speedBoost = 0.3f;
  float _attackBoost = 0.5f;
  /// The share of the quick spell's pause that a rage hit takes away.
  float _cooldownBoost = 0.3f;
  std::string _vfxName = "vfx_RageAxeEffectCut";
  std::string _activateSound;

  Ref<Entity> _playerEntity;
  Ref<SpellGunUsing> _spellGunUsing;
  Ref<PlayerMovementSpeedBuff> _speedBuffEffect;
  Ref<PlayerAttackDamageBoostBuff> _damageBuffEffect;
  /// What was taken off the pause, to be given back.
  float _cooldownValue = 0;
  float _timer = 0;
  bool _cooldownActive = false;
  /// Armed by a hit: the next one is a rage hit.
  bool _effectActive = false;
};

/// Each quick spell calls up a fresh electric aura around the hero, in place of the one before.
class StormbreakerElectrificationEffect : public BaseEffect, public virtual IBuffAbility {
 public:
  static constexpr char EffectName[] = "StormbreakerElectrificationEffect";

  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _startVFXLifeTime, _stormbreakerAxeEffect);
    TORVANE_KEYS(archive, "vfx", _startVFX);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_startVFX, enemyCount).AddOtherEffect(_stormbreakerAxeEffect, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override {
    BaseEffect::InitEffect(entity, entityManager);
    _entityManager = entityManager;
    _oldEffect = nullptr;
    _links->EquipSetManagerGame->ActionOnSpellCast.Subscribe(this, &StormbreakerElectrificationEffect::OnSpellCast);
  }

  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}

 private:
  void OnSpellCast(SpellAction action) {
    if (action != SpellAction::Fast || !_stormbreakerAxeEffect) return;
    const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
    if (!hero) return;
    if (const Ref<BaseEffect> old = std::exchange(_oldEffect, nullptr)) {
      // Its copy may be handed out again, and must not speak for this aura then.
      if (const auto buff = old.As<IBuffAbility>()) StopRelaying(this, *buff);
      old->DestroySelf();
    }
    _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_startVFX, _startVFXLifeTime, hero->GameObjectController);
    const Shared<BaseEffect> aura = _links->BaseEffectFactory->Create(_stormbreakerAxeEffect);
    if (const auto buff = aura.As<IBuffAbility>()) {
      Relay(this, *buff);
      buff->OnEndBuff.Subscribe(this, &StormbreakerElectrificationEffect::OnAuraEnd);
    }
    aura->InitEffect(_links->EffectFactory->CreateTickableEntity(aura, hero->Id), _entityManager);
    _oldEffect = aura;
  }

  /// An aura that ended by itself is no longer there to replace.
  void OnAuraEnd() {
    if (const Ref<BaseEffect> ended = std::exchange(_oldEffect, nullptr)) {
      if (const auto buff = ended.As<IBuffAbility>()) StopRelaying(this, *buff);
    }
  }

  std::string _startVFX = "vfx_Stormbreaker_lightning";
  float _startVFXLifeTime = 0.5f;
  Shared<BaseEffect> _stormbreakerAxeEffect;

  Ref<BaseEffect> _oldEffect;
  Ref<EntityManager> _entityManager;
};

TORVANE_TYPE(RageAxeEffect);
TORVANE_TYPE(StormbreakerElectrificationEffect);

}  // namespace torvane
