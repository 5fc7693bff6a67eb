#include "engine/base/per_app.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/aims/zone_indicator_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_system.h"
#include "game/effects/effects_helper.h"
#include "game/effects/shells/ballistic/ballistic_shell_effect.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"

namespace torvane {

/// Bombs that lie where they land, over a zone that fills for "ShellDestroyTimer" seconds, and then explode.
class BallisticTimerBombAttShellEffect : public BallisticBombShellEffect {
 public:
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = BallisticBombShellEffect::GetGamePoolPrewarmData(enemyCount, {});
    data.MultiplyForEnemyCount = 2;
    data.UseEnemyZoneForEnemyWithBulletCount = true;
    return data;
  }

  using BallisticBombShellEffect::DestroySelf;
  void DestroySelf() override {
    BallisticBombShellEffect::DestroySelf();
    *_zoneLayers = 0;
    _timerHeight.reset();
  }

 protected:
  struct BallisticBombTimerShellElement : BombShellElement {
    float _explosionTimer = 0;
    float _explosionTimerMax = 0;
    Ref<ZoneIndicatorView> zone;
  };

  Shared<ShellElement> NewShellElement() const override { return New<BallisticBombTimerShellElement>(); }

  void PrepareShell(ShellElement& shell) override {
    BallisticBombShellEffect::PrepareShell(shell);
    auto& bomb = static_cast<BallisticBombTimerShellElement&>(shell);
    bomb._explosionTimer = bomb._explosionTimerMax = Parameter("ShellDestroyTimer");
    shell.ShellRangeCounter = shell.MaxShellRange = std::max(shell.MaxShellRange, kShortestThrow);
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    if (shell.ShellRangeCounter > 0) BallisticBombShellEffect::MoveShellStandard(view, shell);
  }

  /// It runs in every step after the landing, and so burns the fuse.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    auto& bomb = static_cast<BallisticBombTimerShellElement&>(shell);
    bomb._explosionTimer -= EffectSystem::GetTimeStep();
    if (bomb._explosionTimer > 0) return ShowFuse(bomb, view->Position());
    OnShellEnd(view);
    BallisticBombShellEffect::RangeOut(view, shell);
  }

  void OnShellEnd(const Ref<ShellView>& view) override {
    _links->GamePool->IndicatorZonePool->Despawn(
        kZone, std::exchange(ElementOf<BallisticBombTimerShellElement>(view).zone, nullptr));
  }

  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (IsShellExist(view)) ElementOf<BallisticShellElement>(view).ForwardSpeed = 0;
  }
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {}
  void OnShieldCollisionEnter(const Ref<Collider>& other, const Ref<ShellView>& view) override {}

 private:
  static constexpr char kZone[] = "EnemyZone";
  static constexpr float kShortestThrow = 1;
  static constexpr float MinimumTimerVfxHeight = 0.1f;
  static constexpr float MinimumOffsetVFXHeight = 0.05f;

  void ShowFuse(BallisticBombTimerShellElement& bomb, Vector3 position) {
    if (!bomb.zone) {
      if (!_links->GamePool->IndicatorZonePool->TrySpawn(kZone, bomb.zone)) return;
      if (!_timerHeight)
        _timerHeight = MinimumTimerVfxHeight + static_cast<float>((*_zoneLayers)++) * MinimumOffsetVFXHeight;
      bomb.zone->GetSceneObject()->SetActive(true);
      bomb.zone->GetTransform()->SetPosition(position.WithY(*_timerHeight));
      bomb.zone->Reset(Parameter(CharacteristicsNames::DmgAreaDegrees), Parameter(CharacteristicsNames::DmgAreaMeters));
    }
    bomb.zone->Fill(1 - bomb._explosionTimer / bomb._explosionTimerMax);
  }

  /// Each volley draws its zones a little above the last one's, so that they do not flicker.
  static inline PerApp<int> _zoneLayers;
  std::optional<float> _timerHeight;
};

/// A mine of the hero's. It lies until an enemy touches it, and then hurts all who are close.
class HandGunBombEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _customShellName);
  }

  using ShellEffect::DestroySelf;
  void DestroySelf() override {
    std::erase(*Planted, Ref<HandGunBombEffect>(this));
    ShellEffect::DestroySelf();
  }

  /// Takes it away, without damage.
  void DestroyBomb() {
    for (const auto& [view, shell] : Shells()) AddToRemoveShell(view);
  }

  /// Oldest first.
  static inline PerApp<std::vector<Ref<HandGunBombEffect>>> Planted;

 protected:
  std::string GetShellName() const override { return _customShellName; }
  /// It starts where it lies, so nobody between there and the hero is in its way.
  void PrepareShell(ShellElement& shell) override { shell.ShellOwnerPosition = shell.StartPosition; }
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {}
  void DestroyByStatic(const Ref<ShellView>& view) override {}

  using ShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& touched, const Ref<ShellView>& view) override {
    const NormalDamageConfig damage{Parameter("WeaponDMG"), Parameter(CharacteristicsNames::Repulsion)};
    for (const Ref<Entity>& enemy : EnemiesAround(view, kRadius))
      DamageInRange->SubWeaponSetDamage(damage, enemy, CharacteristicsNames::WeaponBasic, _entityManager,
                                        view->Position());
  }

 private:
  static constexpr float kRadius = 2;

  std::string _customShellName = "vfx_PlantBomb";
};

/// Lobbed shells that plant a mine where they land.
class HandGunBallisticShellEffect : public BallisticShellEffect {
 public:
  void Describe(Archive& archive) override {
    BallisticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _handGunBombEffect, _maxBombCount);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = BallisticShellEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    data.AddOtherEffect(_handGunBombEffect, std::max(enemyCount, _maxBombCount + 1));
    return data;
  }

 protected:
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    MakeRoom();
    const auto bomb = _links->BaseEffectFactory->Create(_handGunBombEffect).Cast<HandGunBombEffect>();
    HandGunBombEffect::Planted->push_back(bomb);
    const auto layout = torvane::SpecialShootingParams::GetInstance();
    layout->AddSpawn().ShootingSpawnElements.push_back({view->Position().WithY(0), Vector3::Up});
    bomb->SetSpecialShootingParam(layout);
    EffectLauncher(_links, _entityManager)
        .Burst(bomb, _casterEntity, DamageInRange, ShootPositionOf(view), WeaponTypeName);
    bomb->DoAction(_casterEntity, _entityManager);
    AddToRemoveShell(view);
  }

 private:
  void MakeRoom() const {
    auto& planted = *HandGunBombEffect::Planted;
    std::erase_if(planted, [](const Ref<HandGunBombEffect>& bomb) { return !bomb || !bomb->IsLingering(); });
    for (; std::ssize(planted) >= std::max(_maxBombCount, 1); planted.pop_back()) planted.back()->DestroyBomb();
  }

  Shared<BaseEffect> _handGunBombEffect;
  int _maxBombCount = 1;
};

TORVANE_TYPE(BallisticTimerBombAttShellEffect);
TORVANE_TYPE(HandGunBombEffect);
TORVANE_TYPE(HandGunBallisticShellEffect);

}  // namespace torvane
