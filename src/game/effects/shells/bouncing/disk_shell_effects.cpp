/*
 * Configures four piercing disks that spend one shared budget on wall bounces and ricochets. The
 * base class fills the bullet's counters in PrepareShell and keeps pierces from using them up, and
 * the other disks extend its overrides, mostly by calling the base version and adding a step
 * before or after it. One disk shrinks as it strikes, one adds a freeze to its damage, and one
 * turns back towards the hero when its bounces are spent. The shrink step and the homeward flag
 * live on the effect, not on a shell, so all shells of one effect share them.
 */
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_effect.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// Shells that pierce everyone, and bounce and ricochet until their budget runs out.
class DiskShellEffect : public ShellEffect {
 public:
  // Derived disks call this before listing their own fields; without that call the shared budget
  // would be left out of their description.
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _bouncingAndRicochetCount);
  }

 protected:
  void PrepareShell(ShellElement& shell) override {
    BulletData& bullet = shell.BulletData;
    // The two separate counters start level with the shared budget, so neither is the tighter
    // limit. With the default 5, a disk can spend 2 on walls and 3 on enemies, or any other split.
    bullet.BouncingCount = bullet.RicochetCount = bullet.BouncingAndRicochetCount = _bouncingAndRicochetCount;
    bullet.RicochetRange = GameConstants::RicochetRangeStandart;
    bullet.PiercingCount = GameConstants::PiercingCountEndless;
  }

  /// Piercing is free.
  bool ProcessPiercing(const Ref<ShellView>& view) override {
    // The base decides first. A refused pierce must leave before the increment, or the budget
    // would grow without a pierce having been made.
    if (!ShellEffect::ProcessPiercing(view)) return false;
    ++ElementOf(view).BulletData.BouncingAndRicochetCount;
    return true;
  }

 private:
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
    // The base call sets the counters, range and piercing; the lines after it replace the bullet's
    // damage and give walls and enemies the same fading, so wear does not depend on what was
    // struck.
    DiskShellEffect::PrepareShell(shell);
    shell.BulletData.Damage = DamageInRange->SubWeaponCalculatedDamage(_entityManager).Damage;
    shell.BulletData.RicochetDamageFadingCoefficient = shell.BulletData.WallBounceDamageFadingCoefficient =
        _damageFadingCoef;
  }

  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = DiskShellEffect::TryCreateShellView(shell);
    if (!view) return nullptr;
    view->GetTransform()->SetLocalScale(Vector3::One * _startSize);
    // With the defaults the disk starts at scale 2 and the step is 2 * 0.09 = 0.18 on each axis.
    // The step has to be set before the first bounce, and creating the view comes earlier than any
    // hit.
    _scaleStep = Vector3::One * (_startSize * _sizeOnBouncingCoef);
    return view;
  }

  bool ProcessBouncing(const Ref<ShellView>& view) override {
    // The disk shrinks before the base rules on the bounce, so a bounce that is then refused has
    // shrunk it too.
    DecreaseShellScale(*view->GetTransform());
    return DiskShellEffect::ProcessBouncing(view);
  }

  bool ProcessRicochet(const Ref<Entity>& enemy, Vector3 position, const Ref<ShellView>& view) override {
    DecreaseShellScale(*view->GetTransform());
    return DiskShellEffect::ProcessRicochet(enemy, position, view);
  }

 private:
  void DecreaseShellScale(Transform& disk) const {
    // The step is also the smallest size, which keeps the scale from reaching zero or going
    // negative. From 2, ten strikes leave 0.2; the eleventh would leave 0.02 and is held at 0.18.
    disk.SetLocalScale(Vector3::Max(disk.LocalScale() - _scaleStep, _scaleStep));
  }

  float _startSize = 2;
  float _sizeOnBouncingCoef = 0.09f;
  float _damageFadingCoef = 0.35f;
  /// What each bounce or ricochet takes off its size.
  Vector3 _scaleStep;
};

/// A disk that freezes all whom it hits.
class BouncingIceDiskShellEffect : public DiskShellEffect {
 public:
  void Describe(Archive& archive) override {
    DiskShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _freezeEffect, _freezeDamageCoef);
    TORVANE_KEYS(archive, "shell", _vfxName);
  }

 protected:
  std::string GetShellName() const override { return _vfxName; }

  using DiskShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    // The ordinary hit comes first, and the freeze is a second, separate dose on top of it.
    DiskShellEffect::DamageEnemies(enemy, view);
    const LocalDataBase& run = *_links->LocalDataBase;
    // With HeavyWeaponDMG at 50 and the default coefficient, 10 goes into the ice formula. The
    // formula's result, not that 10, is what the freeze is inflicted with.
    const float damage = DamageFormulas::GetPlayerElementalDamageToEnemy(
        Parameter(CharacteristicsNames::HeavyWeaponDMG) * _freezeDamageCoef, run.PlayerCharacteristics(),
        DamageType::ice, run.PlayerEntity);
    EffectLauncher(_links, _entityManager)
        .Inflict(_freezeEffect, enemy, damage, WeaponTypeName, Parameter(CharacteristicsNames::FreezeTime));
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
  // Clears the homeward flag, so that shells launched after a new start fly outwards again. With
  // no hero the transform stays null, and MoveBackToPlayerShell then does nothing.
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    DiskShellEffect::InitEffect(caster, entityManager);
    const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
    _playerTransform = hero ? TransformOf(hero) : nullptr;
    _isMoveBackToPlayer.reset();
  }

 protected:
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = DiskShellEffect::TryCreateShellView(shell);
    if (!view) return nullptr;
    _vfxView = view->GetComponent<VFXView>();
    // Views are pooled, and the turn home changes both the look and the layer without changing
    // them back. Both are therefore set to their outward state each time a view is taken.
    SetActiveEffect(false);
    view->GetSceneObject()->SetLayerRecursively(LayerMask::NameToLayer("Shell"));
    return view;
  }

  // Refills the range instead of ending the flight, so distance alone does not finish this disk.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    shell.ShellRangeCounter = shell.MaxShellRange;
  }

  void DestroyByStatic(const Ref<ShellView>& view) override {
    if (IsReturning()) return;
    // While bounces remain, the base handles the obstacle as for any disk. Only a disk with none
    // left turns home, and one already returning ignores the call.
    if (IsHaveBouncing(view)) return DiskShellEffect::DestroyByStatic(view);
    MoveBackToPlayerShell(view);
  }

  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    // Unlike DestroyByStatic above, a returning disk is not ignored here. The qualified call goes
    // straight to the base version and so passes over this class's own check for returning.
    if (IsReturning() || IsHaveBouncing(view)) return DiskShellEffect::DestroyByStatic(view);
    MoveBackToPlayerShell(view);
  }

  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    // The hero catches the disk: it is removed before the base can treat the touch as a hit. On
    // the way out this test is skipped, and the base handles whoever was touched.
    if (IsReturning() &&
        DamageInRangeOperations::CharacterOf(other, _entityManager) == _links->LocalDataBase->PlayerEntity)
      return AddToRemoveShell(view);
    DiskShellEffect::HitSomeOne(other, view);
  }

  using DiskShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    // The way home deals spell damage scaled by the coefficient, 0.7 by default, in place of the
    // base disk's damage.
    IsReturning() ? DealSpellDamage(enemy, view, _damageCoef) : DiskShellEffect::DamageEnemies(enemy, view);
  }

 private:
  bool IsReturning() const { return _isMoveBackToPlayer.value_or(false); }

  /// It heads for where the hero stands now, and keeps that heading.
  void MoveBackToPlayerShell(const Ref<ShellView>& view) {
    // A second call must not aim the disk again, and a shell that has already been removed must
    // not be steered.
    if (IsReturning() || !IsShellExist(view) || !_playerTransform) return;
    _isMoveBackToPlayer = true;
    ShellElement& shell = ElementOf(view);
    // Dropping the height keeps the flight level even if the hero's transform sits lower or higher
    // than the disk.
    Steer(view, shell, (_playerTransform->Position() - view->Position()).Normalized().WithY(0));
    // The way back gets a full range of its own, however much the way out has used.
    shell.ShellRangeCounter = shell.MaxShellRange;
    SetActiveEffect(true);
    view->GetSceneObject()->SetLayerRecursively(LayerMask::NameToLayer("ShellNonObstacles"));
  }

  /// Its first look is for the way out, its second for the way home.
  void SetActiveEffect(bool returning) {
    if (!_vfxView) return;
    _vfxView->SetActiveVFX(!returning, 0);
    _vfxView->SetActiveVFX(returning, 1);
  }

  float _damageCoef = 0.7f;
  Ref<Transform> _playerTransform;
  Ref<VFXView> _vfxView;
  /// Empty until a shell has turned home; then all of them count as going home.
  std::optional<bool> _isMoveBackToPlayer;
};

TORVANE_TYPE(DiskShellEffect);
TORVANE_TYPE(NephritisDiskShellEffect);
TORVANE_TYPE(BouncingIceDiskShellEffect);
TORVANE_TYPE(GhostlyReturnBoomerangShellEffect);

}  // namespace torvane
