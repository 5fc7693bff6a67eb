#pragma once

#include "engine/base/ordered_map.h"
#include "engine/serial/enum_names.h"
#include "game/core/ecs/base_system.h"

namespace engine {
class Animator;
}  // namespace engine

namespace torvane {

class BaseEffect;
class EffectManager;
class Entity;
class EquipSetManagerGame;
class IInputManager;
class InventoryManager;
class LocalDataBase;
class ParametersDataCollection;
class PlayeMainWeaponAttackSpeedBonusManager;
class PrefabsConfig;
class TargetSearcher;

enum class ShootingState { Idle, BeforeAttack, AfterAttack };
TORVANE_ENUM(ShootingState, Idle, BeforeAttack, AfterAttack);

/// Fires the hero's main weapon by itself: picks a target, winds up, shoots and cools down.
class ShootingSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override;

  /// Clears the timers and the aim.
  void ResetAttack();
  void CreateOrReWriteAimComponent(const Ref<Entity>& aimEnemy, const Ref<Entity>& player);
  /// True from a wind-up's first step to the cooldown after its shot, also while a wind-up broken off waits for the
  /// next: the spell guns do not fire by themselves meanwhile.
  bool IsUsed() const { return _isUsed; }

  bool IsActive = false;
  OrderedMap<std::string, std::string> DebugStates;
  /// Once a room, with the main weapon's attack.
  Event<Ref<BaseEffect>> OnInitShootEffect;

 private:
  Task<> Run();
  void UpdatePlayerAttack();
  void CoolDown();
  void WindUp();
  void Shoot();
  /// Once the room is won, he lowers his weapon.
  void DisableAttack() const;
  void SetAttacking(bool attacking) const;
  float GetRealCooldown() const;
  Ref<Entity> GetTargetEntityForPlayer() const;
  Ref<ParametersDataCollection> LiveParams() const;
  Ref<Animator> PlayerAnimator() const;

  Inject<IInputManager> _inputManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<TargetSearcher> _targetSearcher;
  Inject<InventoryManager> _inventoryManager;
  Inject<PlayeMainWeaponAttackSpeedBonusManager> _playerMainWeaponAttackSpeedBonusManager;
  Inject<EquipSetManagerGame> _equipSetManagerGame;
  Inject<EffectManager> _effectManager;
  Inject<PrefabsConfig> _prefabsConfig;

  Task<> _cor;
  Ref<Entity> _playerEntity;
  Shared<BaseEffect> _currentSpellPrefab;
  ShootingState _shootingState = ShootingState::Idle;
  bool _isUsed = false;
};

}  // namespace torvane
