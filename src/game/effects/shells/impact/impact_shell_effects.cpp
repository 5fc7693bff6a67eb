/*
 * Gives six kinds of shell their own way of hitting: piercing, killing the poisoned, damage by
 * distance, coloured darts, a freezing burst and a heavy first push. They hook into the steps of
 * their base effects: AddShell or PrepareShell changes the bullet data as a shell is made,
 * TryCreateShellView sets up a look or a collider, and DamageEnemies works on the hit. Numbers
 * written into a shell's BulletData stay there for its later hits. The freezing burst is tracked
 * by flags on the effect, and a task that may outlive the shell deals its damage.
 */
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/core/text/localization_aliases.h"
#include "game/core/text/translation_cache.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/shells/hit_scan_effect.h"
#include "game/effects/shells/homing/magnetic_shell_effect.h"
#include "game/effects/shells/impact/random_elemental_damage_effect.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// A rifle shot that pierces.
class MarbleSpinerRifleShellEffect : public HitScanEffect {
 public:
  void Describe(Archive& archive) override {
    HitScanEffect::Describe(archive);
    TORVANE_FIELDS(archive, _piercingCount, _piercingDamageFadingCoefficient);
  }

 protected:
  /// Every shot pierces, even one fired without the hero's bullet data.
  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override {
    BulletData bullet = bulletData.value_or(BulletData{});
    // These two values are replaced whatever was passed in; the rest of the bullet is kept.
    bullet.PiercingCount = _piercingCount;
    bullet.PiercingDamageFadingCoefficient = _piercingDamageFadingCoefficient;
    return HitScanEffect::AddShell(caster, position, direction, config, bullet);
  }

 private:
  int _piercingCount = 2;
  float _piercingDamageFadingCoefficient = 0.33f;
};

/// A rifle shot that hurts the poisoned more, and may finish them outright.
class MercySpinerRifleShellEffect : public HitScanEffect {
 public:
  void Describe(Archive& archive) override {
    HitScanEffect::Describe(archive);
    TORVANE_FIELDS(archive, _instaKillCoef, _weaponDMGCoef, _effectStackName);
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    HitScanEffect::OnCreateInFactory(links);
    _effectStackManager = links->EffectStackManager;
  }

 protected:
  using HitScanEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    // Poisoned means that the enemy has a stack entry under its id and _effectStackName; without
    // one the shot hits as usual.
    if (!enemy || !_effectStackManager->EffectStacks.contains({enemy->Id, _effectStackName}))
      return HitScanEffect::DamageEnemies(enemy, view);
    // Bosses and the immortal refuse the kill, and take the extra damage instead.
    if (CashedRandomGenerator::RangeFloat(0, 1) < _instaKillCoef) {
      const std::string text =
          TranslationCache::TryGetByKeyGroupTranslation(kDamageStingKey, LocalizationAliases::AddMechanics);
      // A kill that is accepted ends the hit here: no further damage is dealt and the shot does
      // not grow.
      if (_links->CharacteristicsManager->InstaKillByPlayer(enemy, _entityManager, WeaponTypeName, text,
                                                            DamageLabels::Default))
        return;
    }
    // It stays on the shot, which so grows at each poisoned enemy that it pierces.
    BulletData& bullet = ElementOf(view).BulletData;
    // The collision effect takes the damage from before this hit's raise, and it is left out
    // unless the owner is the player.
    if (DamageInRange->OwnerTag() == Tag::Player)
      _links->EffectManager->AcceptPlayerBulletCollisionEffect(enemy, _entityManager, WeaponTypeName, bullet.Damage);
    // At 0.15 a shot of 100 deals 115 to the first poisoned enemy and 132.25 to the second, as
    // bullet refers to the shell's own data and not to a copy.
    bullet.Damage *= 1 + _weaponDMGCoef;
    DamageInRange->MainWeaponSetDamage(bullet, enemy, _entityManager, WeaponTypeName, kDamageTypeLabel);
  }

 private:
  static constexpr char kDamageTypeLabel[] = "PoisonDamage";
  static constexpr char kDamageStingKey[] = "addMercyDeath";

  // A chance for each hit on a poisoned enemy: 0.05 is about one in twenty.
  float _instaKillCoef = 0.05f;
  float _weaponDMGCoef = 0.15f;
  std::string _effectStackName = EffectStackManager::StandartElementPoison;
  Ref<EffectStackManager> _effectStackManager;
};

/// Pellets that hit harder, and push further, at close range.
class BlunderbussFineShellEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _minDistance, _maxDistance, _minRepulsion, _maxRepulsion, _minDamageCoef, _maxDamageCoef);
    TORVANE_KEYS(archive, "shell", _customShell);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    ShellEffect::DoAction(tickEntity, entityManager);
    if (_collider && _collider->Radius() > 1)
      _collider->SetHeight(_collider->Height() - kShrinkRate * Time::DeltaTime());
  }

 protected:
  std::string GetShellName() const override {
    return _customShell.empty() ? ShellEffect::GetShellName() : _customShell;
  }

  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = ShellEffect::TryCreateShellView(shell);
    // The height is set afresh for each new view, as DoAction can lower it in flight; _collider
    // follows the view made last, and is null when that has no capsule.
    if (view && (_collider = view->GetComponent<CapsuleCollider>())) _collider->SetHeight(kStartHeight);
    return view;
  }

  using ShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    ShellElement& shell = ElementOf(view);
    // Measured from where the shell started, so a caster who has moved since makes no difference.
    const float distance = Vector3::Distance(view->Position(), shell.StartPosition);
    const bool isNear = distance <= _minDistance;
    // With the defaults, damage of 10 becomes 20 up to a distance of 3, 15 up to 6, and stays 10
    // beyond.
    if (distance <= _maxDistance) shell.BulletData.Damage *= 1 + (isNear ? _maxDamageCoef : _minDamageCoef);
    // The push has just two values, by default 0.6 up to 3 and 0.4 at any greater distance.
    shell.BulletData.Repulsion = isNear ? _maxRepulsion : _minRepulsion;
    ShellEffect::DamageEnemies(enemy, view);
  }

 private:
  static constexpr float kStartHeight = 2.5f;
  static constexpr float kShrinkRate = 2;

  std::string _customShell = "vfx_blunderbuss_bullet_large";
  float _minDistance = 3;
  float _maxDistance = 6;
  float _minRepulsion = 0.4f;
  float _maxRepulsion = 0.6f;
  float _minDamageCoef = 0.5f;
  float _maxDamageCoef = 1;
  Ref<CapsuleCollider> _collider;
};

/// Elemental darts, each in the colour of its element.
class JokerTrickDamageEffect : public RandomElementalDamageEffect {
 public:
  void Describe(Archive& archive) override {
    RandomElementalDamageEffect::Describe(archive);
    TORVANE_KEYS(archive, "shell", _customShellName);
  }

 protected:
  std::string GetShellName() const override { return _customShellName; }

  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = RandomElementalDamageEffect::TryCreateShellView(shell);
    if (const auto look = view ? view->GetComponent<VFXView>() : nullptr) {
      look->SetActiveVFX(false);
      // The base has drawn the element by now, so this must follow its call; the same index serves
      // _effectsList and the looks, so both need the same order.
      look->SetActiveVFX(true, ElementIndexOf(view));
    }
    return view;
  }

 private:
  std::string _customShellName = "vfx_JokerDarts";
};

/// The volley's first shell lets out one freezing burst, at its first hit or where it ends.
class IceRifleShellEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _iceSpellRange, _iceEffect);
  }

  using ShellEffect::DestroySelf;
  void DestroySelf() override {
    ShellEffect::DestroySelf();
    // With both marks cleared, the next volley picks a first shell anew; _explosionUsed is reset
    // in AddShell instead.
    _firstCustomShell = nullptr;
    _firstCustomShellCreated = false;
  }

 protected:
  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override {
    const Shared<ShellElement> shell = ShellEffect::AddShell(caster, position, direction, config, bulletData);
    // The exchange returns the old flag and sets it, so just the first shell since DestroySelf
    // goes on to the lines below.
    if (std::exchange(_firstCustomShellCreated, true)) return shell;
    shell->ShellViewName =
        _parametersDataCollection->StringOr(CharacteristicsNames::GeneratedSecondShellType, shell->ShellViewName);
    _explosionUsed = false;
    // Kept here because the burst may need the damage when the shell is already gone.
    _shellDamage = shell->BulletData.Damage;
    return shell;
  }

  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = ShellEffect::TryCreateShellView(shell);
    // The first view made is taken for the first shell's, so views must be made in the order in
    // which shells are added.
    if (view && !_firstCustomShell) _firstCustomShell = view;
    return view;
  }

  /// Only an enemy sets it off, not an ally that it passes.
  void AfterHitSomeOne(const Ref<Entity>& enemy, const Ref<ShellView>& view) override { TryCreateExplosion(view); }
  void RemoveShell(const Ref<ShellView>& view) override {
    if (!view) return;
    // The burst has to come before the base removes the shell, because TryCreateExplosion passes
    // over a view that is no longer among Shells().
    TryCreateExplosion(view);
    ShellEffect::RemoveShell(view);
  }

 private:
  void TryCreateExplosion(const Ref<ShellView>& view) {
    // One burst a volley, from the first shell alone, and only while that is in flight; hit and
    // removal both lead here, and whichever comes first sets it off.
    if (_explosionUsed || view != _firstCustomShell || !Shells().contains(view)) return;
    // The enemies are gathered now, around the view's present position, and not when the task gets
    // to them.
    IceSpell(EnemiesAround(view, _iceSpellRange)).Forget();
    ShowHitFx(view);
    // Spent even if no enemy was in range.
    _explosionUsed = true;
  }

  /// The copy may be in use again meanwhile, so the damage goes by value.
  Task<> IceSpell(std::vector<Ref<Entity>> enemies) {
    const float damage = _shellDamage;
    for (const Ref<Entity>& enemy : enemies) {
      // Each enemy has a wait of its own, and one that fails it is passed over without stopping
      // the rest.
      if (co_await StandsAtTheFramesEnd(enemy, _entityManager)) AddIceEffect(enemy, damage);
    }
  }

  void AddIceEffect(const Ref<Entity>& enemy, float damage) const {
    if (enemy) EffectLauncher(_links, _entityManager).Inflict(_iceEffect, enemy, damage, WeaponTypeName);
  }

  float _iceSpellRange = 5;
  Shared<BaseEffect> _iceEffect;
  bool _explosionUsed = false;
  float _shellDamage = 0;
  bool _firstCustomShellCreated = false;
  Ref<ShellView> _firstCustomShell;
};

/// Homing shells whose first hit throws the enemy far back.
class ImpulseShellEffect : public MagneticShellEffect {
 public:
  void Describe(Archive& archive) override {
    MagneticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _repulsionValue);
  }

 protected:
  Shared<ShellConfigParams> GetConfigForFirstShell(const Shared<ShellConfigParams>& config) override {
    return SecondShellConfig(*config);
  }

  std::optional<BulletData> ModifyFirstBulletData(const Ref<Entity>& caster) override {
    BulletData bullet = _links->PlayerBulletFactory->CreatePlayerBulletData(caster, {});
    // The first bullet gets no piercing, whatever the player's bullet data holds.
    bullet.PiercingCount = 0;
    return bullet;
  }

  void PrepareShell(ShellElement& shell) override {
    MagneticShellEffect::PrepareShell(shell);
    // The shell takes the strong push and its own goes into the member, which the whole effect
    // shares: a shell made with 0.5 hits first with 5.
    _defaultRepulsionValue = std::exchange(shell.BulletData.Repulsion, _repulsionValue);
  }

  using MagneticShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    MagneticShellEffect::DamageEnemies(enemy, view);
    // The usual push comes back once the base hit is done, so a later hit by this shell has its
    // normal strength.
    ElementOf(view).BulletData.Repulsion = _defaultRepulsionValue;
  }

 private:
  float _repulsionValue = 5;
  float _defaultRepulsionValue = 0;
};

TORVANE_TYPE(MarbleSpinerRifleShellEffect);
TORVANE_TYPE(MercySpinerRifleShellEffect);
TORVANE_TYPE(BlunderbussFineShellEffect);
TORVANE_TYPE(JokerTrickDamageEffect);
TORVANE_TYPE(IceRifleShellEffect);
TORVANE_TYPE(ImpulseShellEffect);

}  // namespace torvane
