#include "engine/async/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/homing/magnetic_shell_effect.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// Shells that turn back once, at the end of their range or at a wall. An enemy stops them as he does any shell.
class BoomerangAttEffect : public ShellEffect {
 public:
  /// A boomerang in flight, with the way that it goes.
  struct BoomerangShellElement : ShellElement {
    /// True on the way out.
    bool _forwardBack = true;
  };

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<BoomerangShellElement>(); }

  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    if (!TryTurn(view)) ShellEffect::RangeOut(view, shell);
  }
  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (!TryTurn(view)) DestroyByStatic(view);
  }
  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (!TryTurn(view)) DestroyByStatic(view);
  }

  /// It flies back as far as it has come.
  virtual void GetBack(BoomerangShellElement& shell, const Ref<ShellView>& view) {
    Steer(view, shell, -shell.MoveDirection);
    shell._forwardBack = false;
    shell.ShellRangeCounter = shell.MaxShellRange - shell.ShellRangeCounter;
  }

  bool IsReturning(const Ref<ShellView>& view) const {
    return IsShellExist(view) && !ElementOf<BoomerangShellElement>(view)._forwardBack;
  }

  bool TryTurn(const Ref<ShellView>& view) {
    if (!IsShellExist(view) || IsReturning(view)) return false;
    GetBack(ElementOf<BoomerangShellElement>(view), view);
    return true;
  }
};

/// A boomerang that cuts through every enemy, on the way out and on the way back.
class BoomerangShellEffect : public BoomerangAttEffect {
 public:
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = BoomerangAttEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    data.IncreasePlayerShellsCount(enemyCount);
    return data;
  }

 protected:
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override { HitAndPass(other, view); }
};

/// Each boomerang is faster than the one before, and the first to come home flies out once more.
class CerataBoomerangShellEffect : public BoomerangShellEffect {
 public:
  void Describe(Archive& archive) override {
    BoomerangShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _shellSpeedCoef);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  using BoomerangShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    BoomerangShellEffect::InitEffect(caster, entityManager);
    _isGetBack = _isRangeOut = false;
    Event<SpellAction>& casts = _links->EquipSetManagerGame->ActionOnSpellCast;
    casts.UnsubscribeAll(this);
    casts.Subscribe(this, [this](SpellAction) { _isRangeOut = false; });
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return BoomerangShellEffect::GetGamePoolPrewarmData(enemyCount, parameters).WithVfx(_vfxName, enemyCount);
  }

 protected:
  void PrepareShell(ShellElement& shell) override {
    shell.ShellSpeed = CurrentShellConfigParams->ShellSpeed +=
        Parameter(CharacteristicsNames::ShellSpeed) * _shellSpeedCoef;
  }

  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    if (TryTurn(view)) {
      _isGetBack = _isRangeOut = true;
    } else if (std::exchange(_isGetBack, false)) {
      GetBack(static_cast<BoomerangShellElement&>(shell), view);
      _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, kFlashTime, view->Position());
    } else {
      ShellEffect::RangeOut(view, shell);
    }
  }

  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (!_isRangeOut) DestroyShellByObstacle(other, view);
  }

  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    BoomerangShellEffect::DestroyShellByObstacle(other, view);
    _isGetBack = true;
  }

 private:
  static constexpr float kFlashTime = 0.5f;

  std::string _vfxName;
  float _shellSpeedCoef = 0.5f;
  bool _isGetBack = false;
  /// Walls do not stop the volley.
  bool _isRangeOut = false;
};

/// A boomerang that grows as it turns, and deals double damage on the way back.
class CritBoomerangShellEffect : public BoomerangShellEffect {
 public:
  void Describe(Archive& archive) override {
    BoomerangShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _effectSize, _backEffectSize, _delayMoveBackIgnoreWalls);
  }

  using BoomerangShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    BoomerangShellEffect::InitEffect(caster, entityManager);
    _getBack = false;
  }

 protected:
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = BoomerangShellEffect::TryCreateShellView(shell);
    if (!view) return nullptr;
    Tweens::Kill(view->GetTransform());
    view->GetTransform()->SetLocalScale(Vector3::One * _effectSize);
    if (const auto look = view->GetComponent<VFXView>()) look->SetActiveVFX(false);
    return view;
  }

  void GetBack(BoomerangShellElement& shell, const Ref<ShellView>& view) override {
    BoomerangShellEffect::GetBack(shell, view);
    _scaleBackTween = Tweens::Scale(view->GetTransform(), _backEffectSize, kGrowTime);
    if (const auto look = view->GetComponent<VFXView>()) look->SetActiveVFX(true);
    _getBack = true;
    _lastBackTime = Time::Now();
  }

  void DestroyByStatic(const Ref<ShellView>& view) override {
    if (!_getBack || Time::Now() >= _lastBackTime + _delayMoveBackIgnoreWalls)
      BoomerangShellEffect::DestroyByStatic(view);
  }

  using BoomerangShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    _getBack ? DealSpellDamage(enemy, view, kReturnDamageFactor) : BoomerangShellEffect::DamageEnemies(enemy, view);
  }

  void OnDestroy() override {
    if (_scaleBackTween) _scaleBackTween.Kill();
    BoomerangShellEffect::OnDestroy();
  }

 private:
  static constexpr float kGrowTime = 0.2f;
  static constexpr float kReturnDamageFactor = 2;

  float _effectSize = 1.2f;
  float _backEffectSize = 2.4f;
  float _delayMoveBackIgnoreWalls = 0.3f;
  Tween _scaleBackTween;
  /// Once one shell has turned, all of the volley hit as hard.
  bool _getBack = false;
  float _lastBackTime = 0;
};

/// A boomerang that seeks the hero's hand, and readies his heavy spell gun if he catches it.
class SteelBoomerangShellEffect : public BoomerangShellEffect {
 public:
  void Describe(Archive& archive) override {
    BoomerangShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _magneticLockRange, _trajectorySpeed);
    TORVANE_KEYS(archive, "sound", _activationSound);
  }

 protected:
  void RootCreateShellsTypes(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    BoomerangShellEffect::RootCreateShellsTypes(caster, entityManager);
    _owner = caster;
  }

  /// On the way back it never runs out of range: it is caught, or it meets a wall.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override { TryTurn(view); }

  /// Its reach is measured on the ground: it flies at shot height, well above the feet that the caster's position
  /// gives, and would otherwise never come within a short reach of him.
  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    if (IsReturning(view) && _owner) {
      const Vector3 hand = PositionOf(_owner).WithY(view->Position().y);
      if (Vector3::Distance(hand, view->Position()) <= _magneticLockRange)
        Steer(view, shell, TurnedTowards(shell.MoveDirection, view->Position(), hand, _trajectorySpeed));
    }
    BoomerangShellEffect::MoveShellStandard(view, shell);
  }

  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    BoomerangShellEffect::HitSomeOne(other, view);
    const Ref<Entity> touched = DamageInRangeOperations::CharacterOf(other, _entityManager);
    if (!touched || touched != _links->LocalDataBase->PlayerEntity || !IsReturning(view)) return;
    if (const auto guns = _owner ? _owner->GetComponent<SpellGunComponent>() : nullptr)
      guns->SpellGunUsings.at(static_cast<int>(SpellAction::Heavy))
          ->Parameters[SpellGunComponent::CurrentTimeAfterAttackMax] = 0;
    _links->SoundManager->OneShotSound(_activationSound);
    AddToRemoveShell(view);
  }

 private:
  Ref<Entity> _owner;
  float _magneticLockRange = 1;
  float _trajectorySpeed = 0;
  std::string _activationSound;
};

TORVANE_TYPE(BoomerangAttEffect);
TORVANE_TYPE(BoomerangShellEffect);
TORVANE_TYPE(CerataBoomerangShellEffect);
TORVANE_TYPE(CritBoomerangShellEffect);
TORVANE_TYPE(SteelBoomerangShellEffect);

}  // namespace torvane
