/*
 * Runs a repeating attack from the fixed step. CreateAttack picks the zones and shows their marks,
 * PreAttack lets the drops fall shortly before the end, and CreateEffect hands zones and marks to
 * the attack effect, which calls back into MakeDamage. The attack under way is held in
 * _currentAim, which is empty between attacks, so there is one at a time. The zones are chosen
 * once, at the start, and all later stages use that same list.
 */
#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "game/battle/ai/aims/aim_view_base.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/room/build/room_build_system.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/damage_type.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/abilities/length_zone_count.h"
#include "game/effects/attacks/telegraphed_attacks.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/system/effect_components.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// A curse: every few seconds of a fight, rain is marked on the floor around the hero, and hurts him where it falls.
class HeavyRainDebuff : public PlayerPassiveAbility {
 public:
  HeavyRainDebuff() { EventTypes.insert(EventType::FixedStep); }

  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _parametersDataCollection, _attackEffect, _attackTime, _damageMultiplier,
                   _fieldLengthZoneCounts, _vfxSpawnOffset, _preAttackTime);
    TORVANE_KEYS(archive, "vfx", _preAttackVfx);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = PlayerPassiveAbility::GetGamePoolPrewarmData(enemyCount, parameters);
    data.AddOtherEffect(_attackEffect, enemyCount);
    int most = 0;
    // Takes the largest count of any field length, as the current level is not asked here. The
    // pools are then big enough whichever entry applies.
    for (const LengthZoneCount& pair : _fieldLengthZoneCounts) most = std::max(most, pair.Value);
    const std::string shell = _parametersDataCollection->StringOr(CharacteristicsNames::ShellType);
    data.VFXPrewarm.push_back({shell, most});
    data.VFXPrewarm.push_back({_preAttackVfx, most});
    data.ShellPrewarm.push_back({shell, most});
    return data;
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    PlayerPassiveAbility::OnCreateInFactory(links);
    _currentAim.reset();
    _parametersDataCollection->InitCache();
    // Set before the BeforeAttackState gets the collection, so that it finds the right number of
    // areas. Without a level or a matching entry, the quantity already in the collection stays.
    if (const std::optional<int> zones = ZoneCount())
      _parametersDataCollection->SetInt(CharacteristicsNames::AttAreaQuantity, *zones);
    _beforeAttackState = New<BeforeAttackState>();
    _beforeAttackState->Init(links, _parametersDataCollection);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _playerEntity = hero;
    // Counting starts here, so the first rain comes only after a full _attackTime.
    _lastAttackTime = Time::Now();
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    // It holds off while the fight stands still, as the monsters do: a won room, or a fallen hero, lies under no marks.
    if (_links->FightStandsStill()) return CallOff();
    // The time is renewed only when an attack really starts. If the interval runs out with no
    // enemies about, the next one to appear brings the rain at once.
    if (Time::Now() - _lastAttackTime > _attackTime && Helpers::EnemiesExist(entityManager)) {
      _lastAttackTime = Time::Now();
      CreateAttack(entityManager);
    }
    if (!_currentAim) return;
    // A new attack already loses its first step here. Exactly one of three things happens per
    // step: the strike, the start of the fall or an update of the marks. With a telegraph of 1.5
    // and the default 0.4, the drops start after about 1.1 seconds and the strike comes at about
    // 1.5.
    const float left = _currentAim->timeLeft - Time::FixedDeltaTime();
    if (left < 0) {
      CreateEffect(entityManager);
      // The effect has taken over the zones and the view by now, so the aim is dropped without
      // releasing the indicators, unlike in CallOff.
      _currentAim.reset();
    } else if (!_currentAim->preAttackDone && left < _preAttackTime) {
      _currentAim->timeLeft = left;
      // Keeps the drops from being spawned again on every remaining step before the strike.
      _currentAim->preAttackDone = true;
      PreAttack();
    } else {
      _currentAim->timeLeft = left;
      UpdateAim();
    }
  }

 private:
  /// The attack in its telegraph.
  struct Aim {
    float timeLeft = 0;
    bool preAttackDone = false;
    Shared<AimViewBase> aimView;
    std::vector<SpawnVisualIndicatorData> indicators;
    /// Where the aim's views read the zones. They only observe them, so these must be owned here: with no owner they
    /// would be gone at once, and every mark would go to the world's origin, off the room's corner, while the rain fell
    /// round the hero unmarked.
    Shared<BeforeAttackStateDataComponent> marks;
  };

  std::optional<int> ZoneCount() const {
    const Ref<LevelInfoData> level = _links->RoomBuildSystem->CurrentLevelInfoData();
    return level ? ZoneCountFor(_fieldLengthZoneCounts, level->FieldLength) : std::nullopt;
  }

  // Ends the attack without a strike. The indicators are released before the aim is let go, as the
  // view is reached through it. With no attack under way it does nothing.
  void CallOff() {
    if (_currentAim && _currentAim->aimView) _currentAim->aimView->ReleaseIndicators();
    _currentAim.reset();
  }

  void CreateAttack(const Ref<EntityManager>& entityManager) {
    // A telegraph longer than _attackTime could still be running. Its marks are released first,
    // and that older attack never strikes.
    CallOff();
    const std::string indicatorType = _parametersDataCollection->StringOr(CharacteristicsNames::AttackFeedback);
    Aim aim{.aimView = _beforeAttackState->CreateAimViewBase(indicatorType)};
    const Ref<Transform> hero = TransformOf(_playerEntity);
    aim.indicators = _beforeAttackState->CreateBeforeAttackStateIndicators(hero->Position(), hero->Forward());
    const float telegraph = _parametersDataCollection->FloatOr(CharacteristicsNames::TimeBeforeAttack);
    // The view is optional. Without one the zones go unmarked, but the drops and the strike still
    // follow from aim.indicators.
    if (aim.aimView) {
      aim.marks = New<BeforeAttackStateDataComponent>();
      // The marks get their zones before Init hands them to the view, which reads them from there.
      aim.marks->SpawnVisualIndicatorData = aim.indicators;
      aim.aimView->Init(aim.marks, _parametersDataCollection);
      aim.aimView->CreateIndicatorInstances(_links->GamePool->AimStateViewPool, Count(aim.indicators), indicatorType,
                                            telegraph);
    }
    aim.timeLeft = telegraph;
    // Moving the aim moves only the shared pointer to the marks, so the object that the view
    // observes stays where it is.
    _currentAim = std::move(aim);
  }

  void UpdateAim() const {
    if (!_currentAim->aimView || !_playerEntity) return;
    const Ref<Transform> hero = TransformOf(_playerEntity);
    _currentAim->aimView->UpdateAims({hero->Position(), hero->Position(), Vector3::Down, hero, Vector3::Zero}, true);
  }

  /// The drops fall into their zones.
  void PreAttack() const {
    for (const SpawnVisualIndicatorData& zone : _currentAim->indicators) {
      if (!zone.Postition) continue;
      const Vector3 ground = *zone.Postition;
      const float fall = _preAttackTime;
      // A drop starts at the offset above its zone, 25 units up by default, and lives exactly as
      // long as its fall. As the fall begins when about _preAttackTime is left, it lands as the
      // telegraph ends.
      _links->GamePool->VFXPool->SpawnAndDestroy(
          _preAttackVfx, fall, ground + _vfxSpawnOffset, Quaternion::Identity, nullptr,
          {kNoOwner, [ground, fall](const Ref<VFXView>& drop) { Tweens::Move(drop->GetTransform(), ground, fall); }});
    }
  }

  void CreateEffect(const Ref<EntityManager>& entityManager) {
    const Shared<DisRandomAreaAtt> rain = _links->BaseEffectFactory->Create<DisRandomAreaAtt>(_attackEffect);
    // With no effect to take over the view, the marks have to be released here, since the caller
    // drops the aim right afterwards.
    if (!rain) {
      if (_currentAim->aimView) _currentAim->aimView->ReleaseIndicators();
      return;
    }
    if (_currentAim->aimView) rain->TransferAimViewBase(_currentAim->aimView);
    rain->InitCustom(_currentAim->indicators);
    // Captures the entity manager by value, because DealDamageCustom is not awaited and may call
    // the strike after this method has returned.
    const Action<const SpawnVisualIndicatorData&> strike{
        this, [this, entityManager](const SpawnVisualIndicatorData& zone) { MakeDamage(zone, entityManager); }};
    rain->DealDamageCustom(_parametersDataCollection, strike).Forget();
  }

  /// Only in the fight, as nothing else hurts before or after it.
  void MakeDamage(const SpawnVisualIndicatorData& zone, const Ref<EntityManager>& entityManager) const {
    const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
    // The hero's position is read at the strike, so he can still walk out of a marked zone;
    // exactly at its range he is already outside. Each zone is judged by itself, so he can be hurt
    // by two that overlap.
    if (!_links->InBattle() || !zone.Postition || !hero ||
        Vector3::Distance(PositionOf(hero), *zone.Postition) >= zone.Range)
      return;
    // Grows with the strength of the enemies: at the default 0.2, a force of 50 gives 10 damage.
    const float damage = _damageMultiplier * ForceFormulas::EnemyForce(_links->LocalDataBase);
    _links->CharacteristicsManager->DealDamage(damage, hero, -1, entityManager, Tag::None, DamageType::normalDamage,
                                               DamageLabels::Default, {}, false);
  }

  Shared<ParametersDataCollection> _parametersDataCollection = New<ParametersDataCollection>();
  Shared<BaseEffect> _attackEffect;
  float _attackTime = 7;
  float _damageMultiplier = 0.2f;
  std::vector<LengthZoneCount> _fieldLengthZoneCounts;
  std::string _preAttackVfx;
  Vector3 _vfxSpawnOffset{0, 25, 0};
  // Serves both as the time before the strike at which the drops appear and as the length of their
  // fall, which keeps the two in step.
  float _preAttackTime = 0.4f;

  Shared<BeforeAttackState> _beforeAttackState;
  Ref<Entity> _playerEntity;
  float _lastAttackTime = 0;
  std::optional<Aim> _currentAim;
};

TORVANE_TYPE(HeavyRainDebuff);

}  // namespace torvane
