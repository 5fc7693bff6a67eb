#pragma once

#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/base/maths.h"
#include "game/battle/components/tag.h"
#include "game/data/damage_type.h"

namespace torvane {

class BaseEffect;
class Entity;
class EntityManager;
struct BulletData;

/// One hit that has landed.
struct DamageSendData {
  Tag SenderTag = Tag::None;
  /// Empty when the dealer is unknown or gone.
  Ref<Entity> Sender;
  Ref<Entity> Receiver;
  /// The health that was really removed.
  float DamageValue = 0;
  torvane::DamageType DamageType = torvane::DamageType::normalDamage;
};

/// The one way in which a battle changes a character's health, and the hero's experience, loot and abilities.
///
/// `weaponTypeName` is the item type that dealt a hit ("WeaponBasic", "Pet"...) or empty; `damageTypeLabel` is the
/// style of its number (see `DamageLabels`).
class ICharacteristicsManager {
 public:
  virtual ~ICharacteristicsManager() = default;

  virtual Event<const DamageSendData&>& OnDealDamage() = 0;

  virtual void AddGold(Ref<Entity> playerEntity, int goldValue) = 0;
  virtual void AddGem(Ref<Entity> playerEntity, int value) = 0;
  virtual void AddOre(Ref<Entity> playerEntity, int oreType, int value) = 0;
  virtual void AddExperience(Ref<Entity> playerEntity, float experienceValue) = 0;
  virtual void AddHealth(Ref<Entity> playerEntity, float healthAmount) = 0;
  virtual void AddHealPotion(Ref<Entity> playerEntity) = 0;
  /// Gives a new room's hero the health and experience that he left the last room with.
  virtual void RestoreCurrentsOnPlayer(Ref<Entity> entity) = 0;

  /// Spends one earned choice on an offer of three abilities.
  virtual Task<> ChooseAbilityAsync(std::string chestName = {}) = 0;
  virtual void ApplyAbilityToPlayerAfterChooseEffect(Ref<BaseEffect> effect) = 0;
  /// Grants the abilities of the boosters bought for this run, one after another.
  virtual Task<> AddBoosterAbilityAsync(Ref<Entity> playerEntity) = 0;

  virtual void DealDamage(float value, Ref<Entity> characterEntity, int attackerId, Ref<EntityManager> entityManager,
                          Tag damageDealerTag, DamageType damageType = DamageType::normalDamage,
                          std::string_view damageTypeLabel = {}, std::string_view weaponTypeName = {},
                          bool useScaleDamage = true) = 0;
  /// The hit of a main-weapon projectile, which may also be critical and push its target.
  virtual void DealDamageByShell(const BulletData& bulletData, Ref<Entity> characterEntity,
                                 Ref<EntityManager> entityManager, std::string_view weaponTypeName,
                                 std::string_view damageTypeLabel = {}) = 0;
  /// Kills anything but a boss, showing `damageStingValue` or else "headshot". Answers whether it did.
  virtual bool InstaKillByPlayer(Ref<Entity> dead, Ref<EntityManager> entityManager, std::string_view weaponTypeName,
                                 std::string_view damageStingValue = {}, std::string_view damageTypeLabel = {}) = 0;
  virtual void KillByPlayer(Ref<Entity> characterEntity, Ref<EntityManager> entityManager) = 0;
  /// One roll against the hero's headshot chance.
  virtual bool IsHeadshot(Ref<EntityManager> entityManager) = 0;
};

}  // namespace torvane
