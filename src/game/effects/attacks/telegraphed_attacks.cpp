/*
 * Lands attacks on spots that were marked on the floor beforehand. `InitEffect` copies the marks
 * off the caster; `DoAction` bundles them with the aim view into a `Telegraph`, hands that to a
 * coroutine and ends the use straight away, so the coroutine may outlast the use that began it.
 * The circle attack strikes all its marks in one pass and then holds for the delay, while the
 * strip attack waits between strikes and afterwards watches over its cracks. The indicators are
 * released when the coroutine finishes, or at once if there is nothing to strike with.
 */
#include "game/effects/attacks/telegraphed_attacks.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/aims/aim_view_base.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/vfx/crack_spawner.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace Names = CharacteristicsNames;

TORVANE_TYPE(DisRandomAreaAtt);
TORVANE_TYPE(SquareAreaRoomAtt);

namespace {

/// A caster's view that has gone, or that the pool has given to another monster since, is as dead as he is.
bool HasFallen(const Ref<Entity>& caster, const Ref<BaseGameObjectController>& body) {
  // Without a caster there is nobody to fall: the test is false, and the attack runs on.
  return caster && (!body || !body->ShowsAlive(caster->Id));
}

}  // namespace

void TelegraphedAttack::Telegraph::RemoveNext() const {
  if (view) view->RemoveLastIndicator();
}

void TelegraphedAttack::Telegraph::ReleaseIndicators() const {
  if (view) view->ReleaseIndicators();
}

void TelegraphedAttack::InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  const auto marked = caster->GetComponent<BeforeAttackStateDataComponent>();
  // A caster without the component gives an empty list, which also clears the marks that a pooled
  // copy kept from its last use.
  _spawnVisualIndicators = marked ? marked->SpawnVisualIndicatorData : Indicators();
}

TelegraphedAttack::Telegraph TelegraphedAttack::TakeTelegraph() {
  // The view is moved out, so that the copy's next use cannot reach it. The marks are copied, and
  // stay in the field until the next initialisation replaces them.
  Telegraph telegraph{_spawnVisualIndicators, std::exchange(_aimViewBase, nullptr)};
  // Removal takes the view's last indicator, while the strikes run from the front of the list.
  // Reversed, marks A, B, C stand as C, B, A in the view, so the first removal clears A as A is
  // struck.
  if (telegraph.view) telegraph.view->ReverseIndicatorsOrder();
  return telegraph;
}

Task<> TelegraphedAttack::StrikeOneByOne(Telegraph telegraph, Ref<Entity> caster, float delay,
                                         std::function<void(const SpawnVisualIndicatorData&)> strike) {
  // Held from the start, so that the later checks test the body that began the attack.
  const Ref<BaseGameObjectController> body = caster ? caster->GameObjectController : nullptr;
  for (const SpawnVisualIndicatorData& indicator : telegraph.indicators) {
    telegraph.RemoveNext();
    strike(indicator);
    // Without a delay the whole row falls in one go, unchecked. With four marks and a delay of 0.5
    // the strikes come at 0, 0.5, 1 and 1.5 seconds, and the release follows one last wait, at 2.
    if (delay <= 0) continue;
    // The room's own time, which a pause stops: the rest of the row waits for the hero it would strike.
    co_await Delay(delay);
    // Nor does it fall on, over a fallen hero, through the offer of his last chance, whether a monster or a curse
    // casts it.
    if (HasFallen(caster, body) || _links->FightStandsStill()) break;
  }
  // The break leads here too, so marks that were never struck are also released.
  telegraph.ReleaseIndicators();
}

void DisRandomAreaAtt::Describe(Archive& archive) {
  TelegraphedAttack::Describe(archive);
  TORVANE_FIELDS(archive, _damageArea, _ignoreDamage);
  TORVANE_KEYS(archive, "vfx", _vfxOnStart);
}

PrewarmData DisRandomAreaAtt::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  constexpr int kSpotsPerCaster = 3;
  PrewarmData data;
  data.AddOtherEffect(_damageArea, enemyCount);
  data.VFXPrewarm.push_back({_vfxOnStart, enemyCount});
  data.MultiplyForEnemyCount = kSpotsPerCaster;
  return data;
}

void DisRandomAreaAtt::InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  TelegraphedAttack::InitEffect(caster, entityManager);
  // Recorded now, not in `DoAction`, so that a caster who moves in between does not turn the
  // strikes.
  _characterEntityPosition = PositionOf(caster);
}

void DisRandomAreaAtt::DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  const Telegraph telegraph = TakeTelegraph();
  const auto operations = CreateOperations(caster);
  if (const auto aimed = operations ? operations->GetAimedPoint(entityManager) : std::nullopt) {
    DamageInAreasAsync(telegraph, entityManager, caster, operations, FlatDirection(_characterEntityPosition, *aimed))
        .Forget();
  } else {
    // No coroutine starts without operations or an aimed point, so the marks must be released
    // here.
    telegraph.ReleaseIndicators();
  }
  DestroySelf();
}

Task<> DisRandomAreaAtt::DamageInAreasAsync(Telegraph telegraph, Ref<EntityManager> entityManager, Ref<Entity> caster,
                                            Shared<DamageInRangeOperations> operations, Vector3 direction) {
  const Ref<ParametersDataCollection> parameters = operations->GetParametersDataCollection();
  for (const SpawnVisualIndicatorData& indicator : telegraph.indicators) {
    const Vector3 spot = indicator.Postition.value();
    telegraph.RemoveNext();
    // The damage, the zone and the visual are independent: with `_ignoreDamage` set, a mark still
    // gets its zone and its visual.
    if (!_ignoreDamage) DealDamageFromIndicator(entityManager, operations, indicator);
    if (_damageArea) CreateEffectFromIndicator(entityManager, operations, indicator);
    ShowScaledVfx(VfxKeyOr(_vfxOnStart, parameters), spot, Quaternion::LookRotation(direction),
                  parameters->FloatOr(Names::DmgAreaMeters, 1));
  }
  // Every mark waits the same delay, side by side, so one wait stands for them all.
  const float shellDelay = parameters->FloatOr(Names::ShellDelay);
  // All the strikes are done by now, and the wait only puts off the release. Nothing after it
  // reads the effect's fields, which may by then belong to another use.
  if (shellDelay > 0 && !telegraph.indicators.empty()) co_await WaitAttackAsync(caster, shellDelay);
  telegraph.ReleaseIndicators();
}

Task<> DisRandomAreaAtt::WaitAttackAsync(Ref<Entity> caster, float shellDelay) {
  const Ref<BaseGameObjectController> body = caster ? caster->GameObjectController : nullptr;
  // The room's own time, as `Delay` counts it.
  const float end = Time::Now() + shellDelay;
  // Checked repeatedly rather than slept through, so that a fall ends the wait early: begun at 10
  // with a delay of 2 it ends at 12, or at 11 if the caster falls then. The references are to
  // locals in this coroutine's own frame, which outlives the wait.
  co_await WaitUntil([&] { return Time::Now() >= end || HasFallen(caster, body); });
}

void DisRandomAreaAtt::CreateEffectFromIndicator(const Ref<EntityManager>& entityManager,
                                                 const Shared<DamageInRangeOperations>& operations,
                                                 const SpawnVisualIndicatorData& indicator) const {
  PlaceDamageArea(_damageArea, operations, indicator.Postition.value(), entityManager, {});
}

void DisRandomAreaAtt::DealDamageFromIndicator(const Ref<EntityManager>& entityManager,
                                               const Shared<DamageInRangeOperations>& operations,
                                               const SpawnVisualIndicatorData& indicator) {
  const Vector3 spot = indicator.Postition.value();
  DealDamage(PrepareStrike(operations->GetEnemiesInRange(spot, indicator.Range, entityManager).Enemies, operations,
                           entityManager, spot));
}

Task<> DisRandomAreaAtt::DealDamageCustom(Ref<ParametersDataCollection> parameters,
                                          Action<const SpawnVisualIndicatorData&> damageAction) {
  const auto strike = [this, damageAction,
                       vfx = VfxKeyOr(_vfxOnStart, parameters)](const SpawnVisualIndicatorData& indicator) {
    if (!_ignoreDamage) damageAction(indicator);
    ShowScaledVfx(vfx, indicator.Postition.value(), Quaternion::Identity, 1);
  };
  // Needs `InitCustom` first, as the marks are taken here. With no caster passed, only a fight
  // that stands still can cut the row short. The use is not ended here.
  co_await StrikeOneByOne(TakeTelegraph(), nullptr, parameters->FloatOr(Names::ShellDelay), strike);
}

void SquareAreaRoomAtt::DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  const Telegraph telegraph = TakeTelegraph();
  if (const auto operations = CreateOperations(caster)) {
    DamageInAreas(telegraph, entityManager, caster, operations).Forget();
  } else {
    telegraph.ReleaseIndicators();
  }
  DestroySelf();
}

Task<> SquareAreaRoomAtt::DamageInAreas(Telegraph telegraph, Ref<EntityManager> entityManager, Ref<Entity> caster,
                                        Shared<DamageInRangeOperations> operations) {
  // Shared by the strikes, which add to the list, and by the watch after them, which empties it.
  const auto cracks = std::make_shared<Cracks::element_type>();
  const auto strike = [this, entityManager, operations, cracks](const SpawnVisualIndicatorData& indicator) {
    DealDamageFromIndicator(entityManager, operations, indicator, cracks);
  };
  // Fetched before the first strike, since the watch below begins only after the whole row and
  // must still test the body that struck.
  const Ref<BaseGameObjectController> body = caster ? caster->GameObjectController : nullptr;
  co_await StrikeOneByOne(std::move(telegraph), caster,
                          operations->GetParametersDataCollection()->FloatOr(Names::ShellDelay), strike);
  // Also follows a row cut short: if the caster fell midway, the cracks already open are closed on
  // the first check.
  co_await CloseTheCracksAsTheCasterFalls(caster, body, cracks);
}

Task<> SquareAreaRoomAtt::CloseTheCracksAsTheCasterFalls(Ref<Entity> caster, Ref<BaseGameObjectController> body,
                                                         Cracks cracks) {
  // A crack stays open for a second or two after its strip has struck, which would leave the floor gaping on after the
  // body of the Old Stump who struck it has gone.
  for (std::erase(*cracks, nullptr); !cracks->empty(); std::erase(*cracks, nullptr)) {
    if (HasFallen(caster, body)) {
      // The erase before each check has dropped the cracks that went by themselves, so only live
      // ones are told to close. Once none is left the loop ends without waiting for a fall.
      for (const Ref<CrackControll>& crack : std::exchange(*cracks, {})) crack->CloseEarly();
      co_return;
    }
    co_await NextFrame();
  }
}

void SquareAreaRoomAtt::DealDamageFromIndicator(const Ref<EntityManager>& entityManager,
                                                const Shared<DamageInRangeOperations>& operations,
                                                const SpawnVisualIndicatorData& indicator, const Cracks& cracks) {
  const Vector3 spot = indicator.Postition.value();
  const Quaternion lookingDown = Quaternion::Euler(90, 0, 0);
  // The mark gives only the centre. No range is passed, unlike for the circles, so the rectangle's
  // size comes from the operations.
  DealDamage(PrepareStrike(operations->GetEnemiesInSquareRange(spot, lookingDown, entityManager).Enemies, operations,
                           entityManager, spot));
  SpawnVFX(spot, *operations->GetParametersDataCollection(), cracks);
}

void SquareAreaRoomAtt::SpawnVFX(Vector3 position, const ParametersDataCollection& parameters, const Cracks& cracks) {
  constexpr float kSeconds = 3;
  const float length = parameters.FloatOr(Names::DmgAreaLength, 1);
  const float width = parameters.FloatOr(Names::DmgAreaWidth, 1);
  const Vector3 halfLength(0, 0, length / 2);
  // Called at once, as the strip's effect is put down.
  const auto stretch = [=](const Ref<VFXView>& vfx) {
    vfx->GetTransform()->SetLocalScale({width, 1, length});
    if (const auto crack = vfx->GetComponent<CrackSpawner>()) {
      crack->Distance = 2 * length;
      cracks->push_back(crack->SpawnCrack(halfLength));
    }
  };
  // Put down half a length back from the centre: a strip 6 long centred on z = 10 has its effect
  // at z = 7, scaled to 6 along z, with a crack distance of 12.
  _links->GamePool->VFXPool->SpawnAndDestroy(parameters.StringOr(Names::ShellType), kSeconds, position - halfLength,
                                             Quaternion::Identity, nullptr, {kNoOwner, stretch});
}

}  // namespace torvane
