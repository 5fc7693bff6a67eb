#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/maths.h"
#include "game/prelude.h"

namespace torvane {

class AimViewBase;
class BaseEffect;
class DamageInRangeOperations;
class Entity;
class IShellContainerEffect;
class ParametersDataCollection;
class PreshowIndicatorManager;
class SpecialShootingParams;

// The roles that an effect may take. Whoever makes a copy tests it for each, and hands it what the role asks for. A
// role that is only a value holds that value itself, so that taking it costs an effect one word.

/// Its damage counts as a weapon's.
class IWeaponEffect {
 public:
  virtual ~IWeaponEffect() = default;
  /// "WeaponBasic", "WeaponFast", "WeaponHeavy", "WeaponMagic", "Pet" or empty.
  std::string WeaponTypeName;
};

/// It remembers whose blow it came from: its hurt is dealt in his name.
class IHaveAttackerId {
 public:
  virtual ~IHaveAttackerId() = default;
  std::optional<int> AttackerId;
};

/// A status that hurts by the share of a blow that its element was given.
class IElementalDamageEffect {
 public:
  virtual ~IElementalDamageEffect() = default;
  virtual void SetDamage(float damage) = 0;
};

/// A status that holds its victim for as long as the blow that lays it says.
class IFreezeTime {
 public:
  virtual ~IFreezeTime() = default;
  virtual void SetFreezeTime(float time) = 0;
};

/// It hurts by the rules of whoever made it.
class IHaveDamageInRange {
 public:
  virtual ~IHaveDamageInRange() = default;
  virtual void SetDamageInRange(Shared<DamageInRangeOperations> operations) = 0;
};

/// It fires a volley that its caller has laid out.
class IHaveSpecialShootingParam {
 public:
  virtual ~IHaveSpecialShootingParam() = default;
  virtual void SetSpecialShootingParam(Shared<SpecialShootingParams> shootingParams) = 0;
};

/// Stands in for the shooter's own position and facing.
struct SpecialShootPosition {
  Vector3 MainPosition;
  Vector3 MainDirection;
};

/// It may fire from a point and a facing other than its shooter's.
class IHaveSpecialShootPosition {
 public:
  virtual ~IHaveSpecialShootPosition() = default;
  virtual void SetSpecialShootPosition(std::optional<SpecialShootPosition> position) = 0;
};

/// Its shells may start from a transform that moves, as a monster that attacks on the move does.
class IHaveSpecialTransform {
 public:
  virtual ~IHaveSpecialTransform() = default;
  /// When set, every shell starts here.
  Ref<Transform> TargetTransform;
};

/// A launcher, which fires through a projectile engine of its own.
class IHasShellEffect {
 public:
  virtual ~IHasShellEffect() = default;
  /// The asset of its projectile engine.
  virtual Ref<BaseEffect> GetShellEffect() const = 0;
};

/// It sets up volleys, which others may listen for.
class ICreatorShellEffect {
 public:
  virtual ~ICreatorShellEffect() = default;
  /// Raised with each volley, once that is set up.
  Event<Ref<IShellContainerEffect>> OnCreateShellEffect;
};

/// It plays a sound that its weapon or its monster names.
class ISoundEffect {
 public:
  virtual ~ISoundEffect() = default;
  virtual const std::string& EffectSound() const = 0;
  virtual void SetEffectSound(std::string sound) = 0;
};

/// It knows its own reach. This is asked of the asset, which has no services.
class ITargetCheckable {
 public:
  virtual ~ITargetCheckable() = default;
  virtual bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                           float maxShellRange) = 0;
};

/// A spell that draws where it will strike before it is cast.
class IPreshowTarget {
 public:
  virtual ~IPreshowTarget() = default;
  virtual void PredrawTarget(const Ref<Entity>& entity, const Ref<Entity>& target,
                             const Ref<PreshowIndicatorManager>& preshowIndicatorManager,
                             const Ref<ParametersDataCollection>& characteristicsMainParams,
                             std::string_view weaponSubType) = 0;
};

/// It takes over a monster's telegraph, and clears that away as it strikes.
class ITransferAimViewBase {
 public:
  virtual ~ITransferAimViewBase() = default;
  virtual void TransferAimViewBase(Shared<AimViewBase> aimViewBase) = 0;
};

}  // namespace torvane
