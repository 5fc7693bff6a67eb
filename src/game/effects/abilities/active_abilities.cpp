/*
 * Carries out the active abilities that strike, kill, add time or boost the caster, with the
 * helpers for effects and damage that they share. An instant ability does its work in one
 * `DoAction` and ends with `DestroySelf`. Work that outlasts it goes to a static coroutine, which
 * gets its own handles and values, or to a tickable effect, which is set up by `InitEffect` and
 * then handed to `CreateTickableEntity`. `BloodLustBoost` is such an effect: it changes the hero
 * when set up, and undoes the change when its time or the battle is over.
 */
#include "game/effects/abilities/active_abilities.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/damage_type.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/characteristics_parameter.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/modes/tickable_rotational_mode_data.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/death/death_factory.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"

namespace torvane {

void StartVfxData::Describe(Archive& archive) {
  TORVANE_KEYS(archive, "vfx", _startVFX);
  TORVANE_FIELDS(archive, _startVFXLifeTime);
}

// Goes through the keys one after another, and waits only for those that the pool can't supply
// yet. A key without a prefab is passed over silently. The list is taken by value because the loop
// is still walking it after a wait. Callers have to check their own handles again afterwards.
Task<> PoolMissingVfx(Ref<BaseEffectHelperLinks> links, PrewarmData prewarm) {
  // Held by handles, and the look of a key copied before the wait: nothing it reads may go away while it waits.
  const Ref<VFXPool> pool = links->GamePool->VFXPool;
  const Ref<StringAssetReferencePairContainer> looks = links->PrefabsConfig->VFXRefsConfig;
  for (const PrewarmStringPair& vfx : prewarm.VFXPrewarm) {
    // A count of 0 or less is treated as 1, so a listed key is still made ready.
    const int count = std::max(vfx.Count, 1);
    if (pool->CanSpawn(vfx.Key, count)) continue;
    if (const std::optional<AssetReferenceGameObject> prefab = FindPrefab(*looks, vfx.Key))
      co_await pool->PrewarmFree(vfx.Key, *prefab, count, false);
  }
}

// Does nothing for a null character or one without a controller, so callers may pass a caster they
// haven't checked.
void ShowOn(const BaseEffectHelperLinks& links, const Ref<Entity>& character, const std::string& vfx, float seconds) {
  if (character && character->GameObjectController)
    links.GamePool->VFXPool->SpawnOnCharacterAndDestroy(vfx, seconds, character->GameObjectController);
}

// The one route by which the strikes here deal damage: normal damage with the default label. An
// `attackerId` of -1 names no entity as the attacker.
void HurtByAbility(const BaseEffectHelperLinks& links, float damage, const Ref<Entity>& enemy, int attackerId,
                   const Ref<EntityManager>& entityManager, Tag tag) {
  links.CharacteristicsManager->DealDamage(damage, enemy, attackerId, entityManager, tag, DamageType::normalDamage,
                                           DamageLabels::Default);
}

/// A blow that shows itself on the caster and on whom it strikes.
struct StrikeData : StartVfxData {
  void Describe(Archive& archive) {
    StartVfxData::Describe(archive);
    TORVANE_FIELDS(archive, _damage, _killsAmount);
    TORVANE_KEYS(archive, "vfx", _enemyHitVFX);
    TORVANE_FIELDS(archive, _enemyHitVFXDuration, _attachVFXToEnemy);
  }

  float _damage = 276.5f;
  int _killsAmount = 5;
  std::string _enemyHitVFX = "Heal";
  float _enemyHitVFXDuration = 0.5f;
  bool _attachVFXToEnemy = false;
};

/// What the strikes below share: their record, and a recharge counted in kills.
template <class TData>
class StrikeAbility : public InstantEffect, public virtual IKillsCoolDown {
 public:
  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }
  int KillsAmount() const override { return data._killsAmount; }
  // Asks for as many of both visuals as there are enemies, since a strike may show one on each of
  // them at once.
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(data._startVFX, enemyCount).WithVfx(data._enemyHitVFX, enemyCount);
  }

  TData data;
};

/// A blow to every enemy in the room.
class MassDamage : public StrikeAbility<StrikeData> {
 public:
  using Data = StrikeData;

  // The caster serves only to show the start effect, so the blow falls even without one.
  // `_attachVFXToEnemy` decides whether the hit effect is spawned on the enemy's controller or
  // merely at the spot where he stands.
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    ShowOn(*_links, caster, data._startVFX, data._startVFXLifeTime);
    for (const Ref<Entity>& enemy : Helpers::GetAllEnemies(entityManager)) {
      if (data._attachVFXToEnemy) {
        ShowOn(*_links, enemy, data._enemyHitVFX, data._enemyHitVFXDuration);
      } else {
        _links->GamePool->VFXPool->SpawnAndDestroy(data._enemyHitVFX, data._enemyHitVFXDuration, PositionOf(enemy));
      }
      // Dealt with no attacker, unlike `ClosestHit`, which passes on the caster's id.
      HurtByAbility(*_links, data._damage, enemy, -1, entityManager, EffectTag());
    }
    DestroySelf();
  }
};

/// Every enemy in the room dies on the spot.
class MassExecution : public InstantEffect, public virtual IKillsCoolDown {
 public:
  struct Data {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, _killsAmount); }

    int _killsAmount = 5;
  };

  static constexpr char kVfx[] = "Heal";
  /// How long it shows on each enemy as he dies.
  static constexpr float kVfxSeconds = 0.5f;

  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }
  int KillsAmount() const override { return data._killsAmount; }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(kVfx, enemyCount);
  }

  // Bypasses `HurtByAbility`: no damage is worked out and no tag is passed, and each enemy goes
  // straight to the death factory.
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    for (const Ref<Entity>& enemy : Helpers::GetAllEnemies(entityManager)) {
      // A death before it in the walk may have taken it along, as a summoner's does his summoned.
      if (!entityManager->GetEntityById(enemy->Id)) continue;
      // Shown before the kill, while the enemy still has the controller that `ShowOn` needs.
      ShowOn(*_links, enemy, kVfx, kVfxSeconds);
      // Health goes to 0 first, so that whatever reads it during the death finds a dead enemy's
      // value.
      MainParamsOf(enemy).SetFloat(CharacteristicsNames::Health, 0);
      _links->DeathFactory->KillEntity(enemy->Id);
    }
    DestroySelf();
  }

  Data data;
};

/// A blow that lands a moment after it shows.
struct DelayedStrikeData : StrikeData {
  void Describe(Archive& archive) {
    StrikeData::Describe(archive);
    TORVANE_FIELDS(archive, _damageDelay);
  }

  float _damageDelay = 0;
};

/// A strike on the enemy that the caster aims at, a moment later.
class ClosestHit : public StrikeAbility<DelayedStrikeData> {
 public:
  using Data = DelayedStrikeData;

  // The enemy is chosen at the moment of casting and is not chosen again when the blow lands. With
  // a `_damageDelay` of 0.4, both visuals start at once and the damage follows 0.4 seconds later.
  // Without an aimed enemy only the caster's effect is shown, and the ability still ends.
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    ShowOn(*_links, caster, data._startVFX, data._startVFXLifeTime);
    if (const Ref<Entity> enemy = AimedEnemyOf(caster, entityManager)) {
      ShowOn(*_links, enemy, data._enemyHitVFX, data._enemyHitVFXDuration);
      StrikeAsync(_links, data._damage, data._damageDelay, enemy, caster ? caster->Id : -1, entityManager, EffectTag())
          .Forget();
    }
    DestroySelf();
  }

 private:
  // The copy may be in use again by the time the strike lands, so it is given all it needs.
  static Task<> StrikeAsync(Ref<BaseEffectHelperLinks> links, float damage, float delay, Ref<Entity> enemy,
                            int casterId, Ref<EntityManager> entityManager, Tag tag) {
    co_await DelayRealtime(delay);
    // Either may have gone during the delay, in which case the blow is dropped.
    if (enemy && links) HurtByAbility(*links, damage, enemy, casterId, entityManager, tag);
  }
};

/// Adds seconds to the clock of a timed run.
class ExtraTime : public InstantEffect {
 public:
  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, _time);
  }

  // In a mode whose data is not tickable the cast gives null, so no time is added, yet the ability
  // still ends. With 25 seconds left, the default of 40 makes 65.
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    if (const auto timed =
            _links->LocalDataBase->PlayerProgress->GetRotationalModeData().As<TickableRotationalModeData>())
      timed->SetLeftSeconds(timed->LeftSeconds() + _time);
    DestroySelf();
  }

 private:
  float _time = 40;
};

/// Starts a lasting effect on the caster.
class SpawnTickableEffect : public InstantEffect {
 public:
  struct Data : StartVfxData {
    void Describe(Archive& archive) {
      StartVfxData::Describe(archive);
      TORVANE_FIELDS(archive, _tickableEffect);
    }

    Shared<BaseEffect> _tickableEffect;
  };

  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(data._startVFX, enemyCount).AddOtherEffect(data._tickableEffect, enemyCount);
  }

  // The lasting effect is created here, before `DestroySelf`, so the coroutine never has to read
  // this ability's `data`.
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    StartAsync(_links, _links->BaseEffectFactory->Create(data._tickableEffect), caster, entityManager).Forget();
    ShowOn(*_links, caster, data._startVFX, data._startVFXLifeTime);
    DestroySelf();
  }

  Data data;

 private:
  // Runs on after the ability's copy has ended.
  static Task<> StartAsync(Ref<BaseEffectHelperLinks> links, Shared<BaseEffect> effect, Ref<Entity> caster,
                           Ref<EntityManager> entityManager) {
    // Waits for the visuals of a single enemy's worth, so that they are in the pool when
    // `InitEffect` runs.
    co_await PoolMissingVfx(links, effect->GetGamePoolPrewarmData(1, {}));
    // A caster who left during the wait gets no effect: it is neither set up nor given an entity.
    if (!caster || !links) co_return;
    // Setting up comes before ticking, because a tick relies on what `InitEffect` stored, such as
    // the timer of `BloodLustBoost`.
    effect->InitEffect(caster, entityManager);
    links->EffectFactory->CreateTickableEntity(effect, caster->Id);
  }
};

/// The hero grows for a moment, and his numbers with him.
class BloodLustBoost : public TickableEffect {
 public:
  struct Data {
    void Describe(Archive& archive) {
      TORVANE_FIELDS(archive, Time, ScaleDelta, Parameters);
      TORVANE_KEYS(archive, "vfx", EndVFX);
      TORVANE_FIELDS(archive, EndVFXDuration);
    }

    // In seconds. `BloodLust` overwrites it with its own `_duration`.
    float Time = 0;
    // Added to the scale on each axis, not multiplied: at 1, a body of scale 1 grows to 2.
    float ScaleDelta = 1;
    std::vector<CharacteristicsParameter> Parameters;
    std::string EndVFX = "Heal";
    float EndVFXDuration = 0.5f;
  };

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(data.EndVFX, enemyCount);
  }

  using BaseEffect::InitEffect;
  // `data` must stay unchanged from here to the end of the boost, because the same delta and
  // parameters are read again to undo it.
  void InitEffect(const Ref<Entity>& hero) override {
    _timer = data.Time;
    // Has to be set before `Grow`, which finds the body through it.
    _hero = hero;
    Grow(data.ScaleDelta);
    // Kept as a handle of its own, so that `TakeOff` doesn't have to go through the hero, who may
    // be gone by then.
    _effectedCharacteristics = CharacteristicsComponent::Of(hero);
    if (_effectedCharacteristics)
      _effectedCharacteristics->MainParams->ApplyParams(
          ConvertCharacteristicsParameterToParameterFloat(data.Parameters));
  }

  // Counts down only while the hero is there and the battle lasts; otherwise the boost ends on
  // this tick, whatever time is left. With a `Time` of 0.35 and steps of 0.1, the timer reads
  // 0.25, 0.15, 0.05 and then -0.05, so the fourth tick ends it.
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (_hero && _links->LocalDataBase->RoomModel->gameStage != GameStage::AfterBattle) {
      _timer -= Time::FixedDeltaTime();
      if (_timer > 0) return;
    }
    if (_hero) {
      // Subtracting the same delta lets boosts overlap and end in any order: two of 0.5 take a
      // scale of 1 to 2, and the first to end leaves 1.5.
      Grow(-data.ScaleDelta);
      ShowOn(*_links, _hero, data.EndVFX, data.EndVFXDuration);
    }
    TakeOff();
    DestroySelf(tickEntity);
  }

  Data data;

 private:
  // Gives the parameters back when the effect is destroyed by some other way than its own last
  // tick.
  void OnDestroy() override { TakeOff(); }

  // The exchange clears the handle first, so a second call, as from `OnDestroy` after `DoAction`,
  // finds null and takes nothing off twice.
  void TakeOff() {
    if (const Ref<UnitCharacteristics> boosted = std::exchange(_effectedCharacteristics, nullptr))
      boosted->MainParams->TakeOffParams(ConvertCharacteristicsParameterToParameterFloat(data.Parameters));
  }

  // Scales the transform of the animator, and does nothing when the hero has no `CharacterView` or
  // the view no animator.
  void Grow(float delta) const {
    const auto view = _hero ? _hero->GameObjectController.As<CharacterView>() : nullptr;
    if (const Ref<Animator> body = view ? view->GetAnimator() : nullptr)
      body->GetTransform()->SetLocalScale(body->GetTransform()->LocalScale() + Vector3::One * delta);
  }

  float _timer = 0;
  Ref<Entity> _hero;
  Ref<UnitCharacteristics> _effectedCharacteristics;
};

/// A short rage: a `BloodLustBoost` on the caster.
class BloodLust : public InstantEffect, public virtual IKillsCoolDown {
 public:
  struct Data : StartVfxData {
    void Describe(Archive& archive) {
      StartVfxData::Describe(archive);
      TORVANE_FIELDS(archive, _effect, _duration, _killsAmount);
      TORVANE_KEYS(archive, "vfx", _duringLiveVFX);
    }

    Shared<BaseEffect> _effect;
    float _duration = 0.5f;
    int _killsAmount = 5;
    std::string _duringLiveVFX = "Heal";
  };

  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }
  int KillsAmount() const override { return data._killsAmount; }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData()
        .WithVfx(data._startVFX, enemyCount)
        .WithVfx(data._duringLiveVFX, enemyCount)
        .AddOtherEffect(data._effect, enemyCount);
  }

  // Without a boost from the factory, both visuals are still shown and the ability ends as usual.
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    if (const Shared<BloodLustBoost> boost = _links->BaseEffectFactory->Create<BloodLustBoost>(data._effect)) {
      // Must precede `InitEffect`, which copies `Time` into the timer; set later, it would have no
      // effect on this boost.
      boost->data.Time = data._duration;
      boost->InitEffect(caster);
      _links->EffectFactory->CreateTickableEntity(boost, caster->Id);
    }
    ShowOn(*_links, caster, data._startVFX, data._startVFXLifeTime);
    // Given the boost's own duration, so the two run equally long unless the battle ends first.
    ShowOn(*_links, caster, data._duringLiveVFX, data._duration);
    DestroySelf();
  }

  Data data;
};

TORVANE_TYPE(MassDamage);
TORVANE_TYPE(MassExecution);
TORVANE_TYPE(ClosestHit);
TORVANE_TYPE(ExtraTime);
TORVANE_TYPE(SpawnTickableEffect);
TORVANE_TYPE(BloodLustBoost);
TORVANE_TYPE(BloodLust);

}  // namespace torvane
