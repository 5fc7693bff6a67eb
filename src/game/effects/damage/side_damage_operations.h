#pragma once

#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/hazards/trap_interactable_object_enum.h"

namespace torvane {

class RepulsionManager;

/// What the attacks of the hero and of his allies share: they hurt the monsters that are not charmed, and sound as
/// the statuses they bring do.
class FriendlyDamageInRangeOperations : public DamageInRangeOperations {
 public:
  bool IsEnemy(const Ref<Entity>& enemy) const override;
  void UseSound(const Ref<Entity>& enemy) override;
};

/// The hero's attacks.
class PlayerDamageInRangeOperations : public FriendlyDamageInRangeOperations {
 public:
  void MainWeaponSetDamage(const BulletData& data, const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager,
                           std::string_view weaponTypeName,
                           std::string_view damageTypeLabel = DamageLabels::Default) override;
  NormalDamageConfig SubWeaponCalculatedDamage(const Ref<EntityManager>& entityManager) override;
  void SubWeaponSetDamage(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                          std::string_view weaponTypeName, const Ref<EntityManager>& entityManager,
                          Vector3 epicenterPosition, std::string_view damageTypeLabel = DamageLabels::Default,
                          DamageType damageType = DamageType::normalDamage) override;
  ElementalDamageConfig SubWeaponReadElementalDamage() const override;
  void AddElementalEffect(const Ref<Entity>& enemy, const ElementalEffectData& item, std::string_view weaponTypeName,
                          const Ref<EntityManager>& entityManager) override;

  float GetMainWeaponDamageWithMods() const;
  void SetRepulsion(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy, Vector3 epicenterPosition);

 private:
  Inject<RepulsionManager> _repulsionManager;
};

/// The attacks of pets and summoned allies. All their damage counts as the pet's.
class AllyDamageInRangeOperations : public FriendlyDamageInRangeOperations {
 public:
  void MainWeaponSetDamage(const BulletData& data, const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager,
                           std::string_view weaponTypeName,
                           std::string_view damageTypeLabel = DamageLabels::Default) override;
  NormalDamageConfig SubWeaponCalculatedDamage(const Ref<EntityManager>& entityManager) override;
  void SubWeaponSetDamage(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                          std::string_view weaponTypeName, const Ref<EntityManager>& entityManager,
                          Vector3 epicenterPosition, std::string_view damageTypeLabel = DamageLabels::Default,
                          DamageType damageType = DamageType::normalDamage) override;
  ElementalDamageConfig SubWeaponReadElementalDamage() const override;
  void AddElementalEffect(const Ref<Entity>& enemy, const ElementalEffectData& item, std::string_view weaponTypeName,
                          const Ref<EntityManager>& entityManager) override;

 private:
  /// Counts only the kind of hit that came first, so that one with both kinds counts once.
  void AnalyticsPetHit(bool isElemental);

  Inject<IAnalytics> _analytics;
  std::optional<bool> _isElemental;
};

/// What the attacks of monsters and of traps share: they can be dodged, and the hero feels them.
class HostileDamageInRangeOperations : public DamageInRangeOperations {
 public:
  void MainWeaponSetDamage(const BulletData& data, const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager,
                           std::string_view weaponTypeName,
                           std::string_view damageTypeLabel = DamageLabels::Default) override;
  NormalDamageConfig SubWeaponCalculatedDamage(const Ref<EntityManager>& entityManager) override;
  void UseSound(const Ref<Entity>& enemy) override;

 protected:
  /// Rolls for a dodge, and shows it.
  bool Dodges(const Ref<Entity>& target) const;

 private:
  InjectLazy<CameraShakeManager> _cameraShakeManager;
};

/// The attacks of monsters. A charmed one hurts the other monsters too.
class EnemyDamageInRangeOperations : public HostileDamageInRangeOperations {
 public:
  void SubWeaponSetDamage(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                          std::string_view weaponTypeName, const Ref<EntityManager>& entityManager,
                          Vector3 epicenterPosition, std::string_view damageTypeLabel = DamageLabels::Default,
                          DamageType damageType = DamageType::normalDamage) override;
  bool IsEnemy(const Ref<Entity>& enemy) const override;
};

/// The attacks of traps and obstacles, which take a share of their target's health. Made with `Container::Create`.
class NeutralDamageInRangeOperations : public HostileDamageInRangeOperations {
 public:
  NeutralDamageInRangeOperations() { SetOwnerTag(Tag::Neutral); }

  void SubWeaponSetDamage(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                          std::string_view weaponTypeName, const Ref<EntityManager>& entityManager,
                          Vector3 epicenterPosition, std::string_view damageTypeLabel = DamageLabels::Default,
                          DamageType damageType = DamageType::normalDamage) override;
  bool IsEnemy(const Ref<Entity>& enemy) const override;

  /// Flags for whom it may hurt.
  TrapInteractableObjectEnum TrapDamageType = TrapInteractableObjectEnum::Empty;
  float TrapDamagePercent = 0.2f;
};

}  // namespace torvane
