#pragma once

#include <string>
#include <vector>

#include "game/battle/characters/views/character_interfaces.h"
#include "game/effects/damage/damage_configs.h"
#include "game/effects/effect_roles.h"
#include "game/effects/shells/shell_storage_impl.h"

namespace torvane {

/// The volley of a projectile engine, as its launcher and other outsiders see it.
class IShellContainerEffect : public virtual IWeaponEffect,
                              public virtual IHaveSpecialShootingParam,
                              public virtual IHaveSpecialTransform,
                              public virtual IHaveShootingOffsets,
                              public virtual IHaveSpecialShootPosition,
                              public virtual IHaveDamageInRange {
 public:
  using ActionBulletData = Event<BulletData&>;
  using ActionDamageConfig = Event<NormalDamageConfig&>;

  /// The first part of the engine that is a `T`, or empty.
  template <class T>
  Ref<T> GetBehaviour() {
    for (const Ref<Object>& behaviour : AllBehaviours()) {
      if (const Ref<T> wanted = behaviour.template As<T>()) return wanted;
    }
    return nullptr;
  }

  const ShellStorageImpl::Table& Shells() const { return Storage.Shells(); }

  void SetDamageInRange(Shared<DamageInRangeOperations> operations) override { DamageInRange = std::move(operations); }
  void SetSpecialShootingParam(Shared<torvane::SpecialShootingParams> shootingParams) override {
    SpecialShootingParams = std::move(shootingParams);
  }
  void SetSpecialShootPosition(std::optional<SpecialShootPosition> position) override {
    SpecialShootiShootPosition = position;
  }

  /// When these are empty, the shell's own sounds play.
  std::string ShellSoundName;
  std::string ShellHitSoundName;
  std::optional<SpecialShootPosition> SpecialShootiShootPosition;

  // The first shell to be removed takes every subscription with it.
  Event<> OnShellDestroy;
  /// Before a shell other than the hero's deals damage, which a handler may change.
  ActionDamageConfig OnDealDamageByDamageConfig;

  // What a volley's every step reads, last, from the start of a line, so that it runs on into the engine's own fields
  // of that kind and fills five lines: a crowded room steps some three hundred volleys. So no field of this class
  // follows it, and each engine keeps its shooting offsets, which no step reads, among its own.
  alignas(64) ShellStorageImpl Storage;
  Shared<DamageInRangeOperations> DamageInRange;
  /// Read at the first step of each use.
  Shared<ShellConfigParams> CurrentShellConfigParams;
  /// Set through `SetSpecialShootingParam` alone.
  Shared<torvane::SpecialShootingParams> SpecialShootingParams;

 protected:
  virtual std::vector<Ref<Object>> AllBehaviours() = 0;
};

}  // namespace torvane
