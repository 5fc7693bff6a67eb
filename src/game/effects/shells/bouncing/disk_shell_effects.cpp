#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/entity.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_launcher.h"
#include "game/effects/effects_helper.h"
#include "game/effects/shells/shell_effect.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// Shells that pierce everyone, and bounce and ricochet until their budget runs out.
class DiskShellEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _bouncingAndRicochetCount);
  }

 protected:
  void PrepareShell(ShellElement& shell) override {
    BulletData& bullet = shell.BulletData;
    bullet.BouncingCount = bullet.RicochetCount = bullet.BouncingAndRicochetCount = _bouncingAndRicochetCount;
    bullet.RicochetRange = kRicochetRange;
    bullet.PiercingCount = kEndlessPiercing;
  }

  /// Piercing is free.
  bool ProcessPiercing(const Ref<ShellView>& view) override {
    if (!ShellEffect::ProcessPiercing(view)) return false;
    ++ElementOf(view).BulletData.BouncingAndRicochetCount;
    return true;
  }

 private:
  static constexpr float kRicochetRange = 7;
  static constexpr int kEndlessPiercing = 99;

  int _bouncingAndRicochetCount = 5;
};

/// A large disk that wears down with all that it strikes.
class NephritisDiskShellEffect : public DiskShellEffect {
 public:
  void Describe(Archive& archive) override {
    DiskShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _startSize, _sizeOnBouncingCoef, _damageFadingCoef);
  }

 protected:
  void PrepareShell(ShellElement& shell) override {
    DiskShellEffect::PrepareShell(shell);
    shell.BulletData.Damage = DamageInRange->SubWeaponCalculatedDamage(_entityManager).Damage;
    shell.BulletData.RicochetDamageFadingCoefficient = shell.BulletData.WallBounceDamageFadingCoefficient =
        _damageFadingCoef;
  }

  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = DiskShellEffect::TryCreateShellView(shell);
    if (view) view->GetTransform()->SetLocalScale(Vector3::One * _startSize);
    return view;
  }

  bool ProcessBouncing(const Ref<ShellView>& view, int& lastCount) override {
    DecreaseShellScale(*view->GetTransform());
    return DiskShellEffect::ProcessBouncing(view, lastCount);
  }

  bool ProcessRicochet(const Ref<Entity>& enemy, Vector3 position, const Ref<ShellView>& view) override {
    DecreaseShellScale(*view->GetTransform());
    return DiskShellEffect::ProcessRicochet(enemy, position, view);
  }

 private:
  void DecreaseShellScale(Transform& disk) const {
    const float step = _startSize * _sizeOnBouncingCoef;
    disk.SetLocalScale(Vector3::One * std::max(disk.LocalScale().x - step, step));
  }

  float _startSize = 2;
  float _sizeOnBouncingCoef = 0.09f;
  float _damageFadingCoef = 0.35f;
};

/// A disk that freezes all whom it hits.
class BouncingIceDiskShellEffect : public DiskShellEffect {
 public:
  void Describe(Archive& archive) override {
    DiskShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _freezeEffect, _freezeDamageCoef, _vfxName);
  }

 protected:
  std::string GetShellName() const override { return _vfxName; }

  using DiskShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    DiskShellEffect::DamageEnemies(enemy, view);
    const LocalDataBase& run = *_links->LocalDataBase;
    const float damage =
        DamageFormulas::GetPlayerElementalDamageToEnemy(Parameter("HeavyWeaponDMG") * _freezeDamageCoef,
                                                        run.PlayerCharacteristics(), DamageType::ice, run.PlayerEntity);
    EffectLauncher(_links, _entityManager)
        .Inflict(_freezeEffect, enemy, damage, WeaponTypeName, Parameter("FreezeTime"));
  }

 private:
  Shared<BaseEffect> _freezeEffect;
  float _freezeDamageCoef = 0.2f;
  std::string _vfxName = "vfx_IceThrowingDisc";
};

/// A disk that, once it can bounce no more, flies through obstacles to where the hero stands.
class GhostlyReturnBoomerangShellEffect : public DiskShellEffect {
 public:
  void Describe(Archive& archive) override {
    DiskShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _damageCoef);
  }

  using DiskShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    DiskShellEffect::InitEffect(caster, entityManager);
    _isMoveBackToPlayer = false;
  }

 protected:
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = DiskShellEffect::TryCreateShellView(shell);
    if (view) SetGhostly(*view, false);
    return view;
  }

  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    shell.ShellRangeCounter = shell.MaxShellRange;
  }

  void DestroyByStatic(const Ref<ShellView>& view) override {
    if (_isMoveBackToPlayer || !IsShellExist(view) || IsHaveBouncing(view)) return;
    _isMoveBackToPlayer = true;
    ShellElement& shell = ElementOf(view);
    Steer(view, shell, FlatDirection(view->Position(), PositionOf(_links->LocalDataBase->PlayerEntity)));
    shell.ShellRangeCounter = shell.MaxShellRange;
    SetGhostly(*view, true);
  }

  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    _isMoveBackToPlayer ? DiskShellEffect::DestroyByStatic(view) : DestroyByStatic(view);
  }

  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (_isMoveBackToPlayer &&
        DamageInRangeOperations::CharacterOf(other, _entityManager) == _links->LocalDataBase->PlayerEntity)
      return AddToRemoveShell(view);
    DiskShellEffect::HitSomeOne(other, view);
  }

  using DiskShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    _isMoveBackToPlayer ? DealSpellDamage(enemy, view, _damageCoef) : DiskShellEffect::DamageEnemies(enemy, view);
  }

 private:
  static void SetGhostly(ShellView& view, bool ghostly) {
    view.GetSceneObject()->SetLayerRecursively(LayerMask::NameToLayer(ghostly ? "ShellNonObstacles" : "Shell"));
    if (const auto look = view.GetComponent<VFXView>()) {
      look->SetActiveVFX(!ghostly, 0);
      look->SetActiveVFX(ghostly, 1);
    }
  }

  float _damageCoef = 0.7f;
  bool _isMoveBackToPlayer = false;
};

TORVANE_TYPE(DiskShellEffect);
TORVANE_TYPE(NephritisDiskShellEffect);
TORVANE_TYPE(BouncingIceDiskShellEffect);
TORVANE_TYPE(GhostlyReturnBoomerangShellEffect);

}  // namespace torvane
