#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"
#include "game/effects/shells/bullet_data.h"

namespace torvane {

class InventoryManager;
class LocalDataBase;
class MainWeaponShellDataManager;
class PlayerCritBonusManager;
class UnitCharacteristics;

/// Works out what a shot of the hero deals, and how it flies on after a hit.
class PlayerBulletFactory : public BaseEntityFactory {
 public:
  /// Rolls for a critical hit. An empty type means the main weapon.
  BulletData CreatePlayerBulletData(const Ref<Entity>& playerEntity, std::string_view weaponTypeName);
  /// The main weapon's damage, and nothing else.
  BulletData CreatePlayerBulletDataCleared(const Ref<Entity>& playerEntity) const;
  float GetMainWeaponDamage(const Ref<Entity>& playerEntity) const;
  float DamageWithMods(const Ref<Entity>& playerEntity, const Ref<UnitCharacteristics>& basicCharacteristics) const;

 private:
  float BasicWeaponRepulsion();

  Inject<LocalDataBase> _localDataBase;
  Inject<InventoryManager> _inventoryManager;
  Inject<MainWeaponShellDataManager> _mainWeaponShellDataManager;
  Inject<PlayerCritBonusManager> _playerCritBonusManager;
};

}  // namespace torvane
