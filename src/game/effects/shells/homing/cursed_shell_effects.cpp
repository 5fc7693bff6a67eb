/*
 * Two homing shells that differ from their base mainly in what happens on a hit. The first lets
 * the base deal the damage, then reads the enemy's health and, on a kill, adds new shells around
 * the corpse to this same effect, so their kills can burst in turn. The second makes a random draw
 * for each hit and sends a share of them through a direct damage call instead of the base's
 * handling.
 */
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/shells/homing/magnetic_shell_effect.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"

namespace torvane {

/// Homing shells whose kills spread: three more burst from each corpse.
class CursedTouchChainShellEffect : public MagneticShellEffect {
 public:
  void Describe(Archive& archive) override {
    MagneticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _subShellSpeed, _subShellMaxRange, _damageCoefficient);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    // The bursts are added to the base's needs rather than replacing them: ten burst effects and
    // three further player shells.
    PrewarmData data = MagneticShellEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    data.VFXPrewarm.push_back({_vfxName, kBursts});
    data.IncreasePlayerShellsCount(kShellsPerCorpse);
    return data;
  }

 protected:
  // The base is not asked, so its piercing rules play no part. The shell still ends at its first
  // enemy, because DamageEnemies removes it.
  bool ProcessPiercing(const Ref<ShellView>& view) override { return true; }

  using MagneticShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    if (!enemy) return;
    // Fetched before the damage, so that the health can still be read if dying takes the component
    // off the enemy.
    const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(enemy);
    MagneticShellEffect::DamageEnemies(enemy, view);
    // An enemy without a health value counts as having 1, and so as alive. Exactly 0 counts as
    // dead.
    if (unit->MainParams->FloatOr(CharacteristicsNames::Health, 1) <= 0)
      CreateNewShellsFromDeadEnemy(enemy, view->Position().y);
    AddToRemoveShell(view);
  }

 private:
  static constexpr int kShellsPerCorpse = 3;
  static constexpr int kBursts = 10;
  static constexpr float kBurstTime = 2;
  static constexpr float kScatter = 0.5f;

  void CreateNewShellsFromDeadEnemy(const Ref<Entity>& dead, float height) {
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, kBurstTime, PositionOf(dead));
    // Only the directions of this request are used, three of them spread over a full circle; the
    // start positions are worked out below.
    const auto request =
        ShellSpawnStandart().CreateShellsRequest(SpecialShootiShootPosition, dead, {kShellsPerCorpse, kFullCircle, 0});
    for (const Shared<ShootingSpawn>& group : request->ShootingSpawns) {
      for (const ShootingSpawnElement& spawn : group->ShootingSpawnElements) {
        // The height is that of the shell that killed, and the sideways scatter keeps the three
        // from starting at one point. Around a corpse at x = 4, they start between 3.5 and 4.5.
        const Vector3 offset{CashedRandomGenerator::RangeFloat(-kScatter, kScatter), height,
                             CashedRandomGenerator::RangeFloat(-kScatter, kScatter)};
        const auto shell = AddShell(_casterEntity, PositionOf(dead) + offset, spawn.Direction,
                                    *CurrentShellConfigParams, CorpseBulletData())
                               .Cast<MagneticShellElement>();
        // AddShell fills the element from the volley's current numbers, so the burst's own values
        // have to be written after it and before the view is created.
        shell->_trajectorySpeed = shell->_magneticLockRange = 0;
        shell->ShellSpeed = _subShellSpeed;
        shell->MaxShellRange = _subShellMaxRange;
        // It starts at the corpse, so nothing between that and the caster is in its way.
        shell->ShellOwnerPosition = shell->StartPosition;
        TryCreateShellView(shell);
      }
    }
  }

  std::optional<BulletData> CorpseBulletData() const {
    // Only player bullets are built here; for other casters AddShell receives no ready-made
    // bullet.
    if (!IsPlayerBullet()) return std::nullopt;
    BulletData bullet = _links->PlayerBulletFactory->CreatePlayerBulletData(_casterEntity, WeaponTypeName);
    // The bullet is built anew for each burst, so the reduction does not pile up. If a fresh
    // bullet has 40 damage, shells from a first corpse carry 20, and so do shells from a corpse
    // that those make.
    bullet.Damage *= _damageCoefficient;
    return bullet;
  }

  float _subShellSpeed = 20;
  float _subShellMaxRange = 30;
  float _damageCoefficient = 0.5f;
  std::string _vfxName = "vfx_Cursed_touch_stuff";
};

/// Homing shells whose hits now and then slip past whatever listens to the volley's damage.
class RandomCurseMagneticShellEffect : public MagneticShellEffect {
 public:
  void Describe(Archive& archive) override {
    MagneticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _mainRandomChance);
  }

 protected:
  using MagneticShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    // With the default 0.1, about nine draws in ten exceed the chance and take the ordinary path.
    // At a chance of 1 no draw exceeds it, so no hit does.
    if (CashedRandomGenerator::RangeFloat(0, 1) > _mainRandomChance)
      return MagneticShellEffect::DamageEnemies(enemy, view);
    if (!enemy) return;
    // A copy, so nothing on this path changes the bullet that the shell carries.
    const BulletData bullet = ElementOf(view).BulletData;
    // The collision effects belong to the hero's bullets alone, and they run before the damage is
    // dealt.
    if (DamageInRange->OwnerTag() == Tag::Player)
      _links->EffectManager->AcceptPlayerBulletCollisionEffect(enemy, _entityManager, WeaponTypeName, bullet.Damage);
    DamageInRange->MainWeaponSetDamage(bullet, enemy, _entityManager, WeaponTypeName);
  }

 private:
  float _mainRandomChance = 0.1f;
};

TORVANE_TYPE(CursedTouchChainShellEffect);
TORVANE_TYPE(RandomCurseMagneticShellEffect);

}  // namespace torvane
