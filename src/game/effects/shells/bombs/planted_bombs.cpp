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
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/ballistic/ballistic_shell_effect.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

/// Bombs that lie where they land, over a zone that fills for "ShellDestroyTimer" seconds, and then explode.
class BallisticTimerBombAttShellEffect : public BallisticBombShellEffect {
 public:
  /// A volley of timed bombs, with their fuse and the look of their zone, read as it is fired.
  struct BombTimerShellConfigParams : BombShellConfigParams {
    float _explosionTimer = 0;
    float _visualRadius = 0;
    float _visualAngle = 0;
  };
  /// A timed bomb, with its fuse as it burns and the look of its zone.
  struct BallisticBombTimerShellElement : BombShellElement {
    float _explosionTimer = 0;
    float _explosionTimerMax = 0;
    /// The next whole second of the fuse.
    float _visualTimerNextStep = 0;
    float _visualRadius = 0;
    float _visualAngle = 0;
  };

  static constexpr float VisualTimeStep = 1;
  static constexpr float MinimumTimerVfxHeight = 0.1f;
  static constexpr float MinimumOffsetVFXHeight = 0.05f;

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = BallisticBombShellEffect::GetGamePoolPrewarmData(enemyCount, {});
    data.MultiplyForEnemyCount = 2;
    data.UseEnemyZoneForEnemyWithBulletCount = true;
    return data;
  }

  using BallisticBombShellEffect::DestroySelf;
  void DestroySelf() override {
    BallisticBombShellEffect::DestroySelf();
    _timerHeights->clear();
    // Bombs that burst as the fight stops leave without their removal, and a copy handed out again must not take
    // another volley's zones for its own.
    while (!_zoneIndicators.empty()) ReleaseZone(_zoneIndicators.begin()->first);
  }

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<BallisticBombTimerShellElement>(); }
  Shared<ShellConfigParams> NewShellConfigParams() const override { return New<BombTimerShellConfigParams>(); }

  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = BallisticBombShellEffect::ReadShellsQuantity(caster, position, direction);
    if (const auto timed = config.As<BombTimerShellConfigParams>()) {
      timed->_explosionTimer = Parameter(CharacteristicsNames::ShellDestroyTimer);
      timed->_visualRadius = Parameter(CharacteristicsNames::DmgAreaMeters);
      timed->_visualAngle = Parameter(CharacteristicsNames::DmgAreaDegrees);
    }
    return config;
  }

  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override {
    _timerHeight.reset();
    const Shared<ShellElement> shell =
        BallisticBombShellEffect::AddShell(caster, position, direction, config, bulletData);
    const auto bomb = shell.As<BallisticBombTimerShellElement>();
    const auto* timed = dynamic_cast<const BombTimerShellConfigParams*>(&config);
    if (!bomb || !timed) return shell;
    bomb->_explosionTimer = bomb->_explosionTimerMax = bomb->_visualTimerNextStep = timed->_explosionTimer;
    bomb->_visualRadius = timed->_visualRadius;
    bomb->_visualAngle = timed->_visualAngle;
    shell->ShellRangeCounter = std::max(kShortestThrow, shell->ShellRangeCounter);
    shell->MaxShellRange = std::max(kShortestThrow, shell->MaxShellRange);
    return shell;
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    if (!dynamic_cast<BallisticBombTimerShellElement*>(&shell) || shell.ShellRangeCounter > 0)
      BallisticBombShellEffect::MoveShellStandard(view, shell);
  }

  /// It runs in every step after the landing, and so burns the fuse.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    const uint64_t key = view->InstanceId();
    const bool hadZone = _zoneIndicators.contains(key);
    if (auto* bomb = dynamic_cast<BallisticBombTimerShellElement*>(&shell)) {
      bomb->_explosionTimer -= EffectSystem::GetTimeStep();
      const float height = GetTimerHeight(key);
      if (bomb->_explosionTimer < bomb->_visualTimerNextStep) bomb->_visualTimerNextStep -= VisualTimeStep;
      const float left =
          std::abs(bomb->_explosionTimerMax) <= kEpsilon ? 0 : bomb->_explosionTimer / bomb->_explosionTimerMax;
      ShowFuse(*bomb, key, view->Position().WithY(height), 1 - left);
      if (bomb->_explosionTimer > 0) return;
    }
    if (hadZone) ReleaseZone(key);
    BallisticBombShellEffect::RangeOut(view, shell);
  }

  void RemoveShell(const Ref<ShellView>& view) override {
    const uint64_t key = view ? view->InstanceId() : 0;
    BallisticBombShellEffect::RemoveShell(view);
    ReleaseZone(key);
  }

  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (IsShellExist(view)) ElementOf<BallisticShellElement>(view).ForwardSpeed = 0;
  }
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {}
  void OnShieldCollisionEnter(const Ref<Collider>& other, const Ref<ShellView>& view) override {}

  /// Each lying bomb of a volley draws its zone a little above the last one's, so that they do not flicker.
  float GetTimerHeight(uint64_t shellId) {
    if (_timerHeight) return *_timerHeight;
    auto& heights = *_timerHeights;
    const auto known = std::ranges::find(heights, shellId, &std::pair<uint64_t, float>::first);
    const float height = known != heights.end()
                             ? known->second
                             : MinimumTimerVfxHeight + static_cast<float>(heights.size()) * MinimumOffsetVFXHeight;
    if (known == heights.end()) heights.emplace_back(shellId, height);
    return *(_timerHeight = height);
  }

 private:
  static constexpr char kZone[] = "EnemyZone";
  static constexpr float kShortestThrow = 1;
  static constexpr float kEpsilon = 0.0001f;

  /// The zone is laid in the first step on the ground, and fills from the next on.
  void ShowFuse(const BallisticBombTimerShellElement& bomb, uint64_t key, Vector3 position, float burnt) {
    if (const auto zone = _zoneIndicators.find(key); zone != _zoneIndicators.end()) {
      zone->second->Reset(bomb._visualAngle, bomb._visualRadius);
      zone->second->Fill(burnt);
      return;
    }
    const Ref<ZoneIndicatorView> zone = _links->GamePool->IndicatorZonePool->TrySpawn(kZone);
    if (!zone) return;
    zone->GetSceneObject()->SetActive(true);
    zone->GetTransform()->SetPosition(position);
    _zoneIndicators.emplace(key, zone);
  }

  void ReleaseZone(uint64_t key) {
    const auto zone = _zoneIndicators.find(key);
    if (zone == _zoneIndicators.end()) return;
    _links->GamePool->IndicatorZonePool->Despawn(kZone, zone->second);
    _zoneIndicators.erase(zone);
  }

  /// By the instance id of the bomb's view.
  std::map<uint64_t, Ref<ZoneIndicatorView>> _zoneIndicators;
  std::optional<float> _timerHeight;
  /// Shared by every timer bomb, and emptied when any of them ends.
  static inline PerApp<std::vector<std::pair<uint64_t, float>>> _timerHeights;
};

/// A mine of the hero's. It lies until an enemy touches it, and then hurts all who are close.
class HandGunBombEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_KEYS(archive, "shell", _customShellName);
  }

  /// A mine that went off leaves the count of those that lie, even while its copy waits in the pool.
  using ShellEffect::DestroySelf;
  void DestroySelf() override;

  /// Takes it away with a puff, but without damage.
  void DestroyBomb() {
    if (!_shellView || !IsShellExist(_shellView)) return;
    ShowHitFx(_shellView);
    AddToRemoveShell(_shellView);
  }

 protected:
  std::string GetShellName() const override { return _customShellName; }
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = ShellEffect::TryCreateShellView(shell);
    if (view) _shellView = view;
    return view;
  }
  /// It starts where it lies, so nobody between there and the hero is in its way.
  void PrepareShell(ShellElement& shell) override { shell.ShellOwnerPosition = shell.StartPosition; }
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {}
  void DestroyByStatic(const Ref<ShellView>& view) override {}

  using ShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& touched, const Ref<ShellView>& view) override {
    const NormalDamageConfig damage{Parameter(CharacteristicsNames::WeaponDMG),
                                    Parameter(CharacteristicsNames::Repulsion)};
    for (const Ref<Entity>& enemy : EnemiesAround(view, kRadius))
      DamageInRange->SubWeaponSetDamage(damage, enemy, CharacteristicsNames::WeaponBasic, _entityManager,
                                        view->Position());
  }

 private:
  static constexpr float kRadius = 2;

  Ref<ShellView> _shellView;
  std::string _customShellName = "vfx_PlantBomb";
};

/// Lobbed shells that plant a mine where they land.
class HandGunBallisticShellEffect : public BallisticShellEffect {
  friend class HandGunBombEffect;

 public:
  void Describe(Archive& archive) override {
    BallisticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _handGunBombEffect, _maxBombCount);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return BallisticShellEffect::GetGamePoolPrewarmData(enemyCount, parameters)
        .AddOtherEffect(_handGunBombEffect, std::max(enemyCount, _maxBombCount + 1));
  }

 protected:
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    MakeRoom();
    const auto bomb = _links->BaseEffectFactory->Create(_handGunBombEffect).Cast<HandGunBombEffect>();
    _handGunBombEffects->push_back(bomb);
    const auto layout = torvane::SpecialShootingParams::GetInstance();
    layout->AddSpawn().ShootingSpawnElements.push_back({view->Position().WithY(0), Vector3::Up});
    bomb->SetSpecialShootingParam(layout);
    EffectLauncher(_links, _entityManager)
        .Burst(bomb, _casterEntity, DamageInRange, ShootPositionOf(view), WeaponTypeName);
    bomb->DoAction(_casterEntity, _entityManager);
    AddToRemoveShell(view);
  }

  /// Oldest first, of every hand gun.
  static inline PerApp<std::vector<Ref<HandGunBombEffect>>> _handGunBombEffects;

 private:
  void MakeRoom() const {
    auto& planted = *_handGunBombEffects;
    std::erase_if(planted, [](const Ref<HandGunBombEffect>& bomb) { return !bomb || !bomb->IsLingering(); });
    for (; std::ssize(planted) >= std::max(_maxBombCount, 1); planted.pop_back()) planted.back()->DestroyBomb();
  }

  Shared<BaseEffect> _handGunBombEffect;
  int _maxBombCount = 1;
};

void HandGunBombEffect::DestroySelf() {
  std::erase(*HandGunBallisticShellEffect::_handGunBombEffects, Ref<HandGunBombEffect>(this));
  ShellEffect::DestroySelf();
}

TORVANE_TYPE(BallisticTimerBombAttShellEffect);
TORVANE_TYPE(HandGunBombEffect);
TORVANE_TYPE(HandGunBallisticShellEffect);

}  // namespace torvane
