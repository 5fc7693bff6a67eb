#pragma once

#include <vector>

#include "engine/base/event.h"
#include "game/prelude.h"

namespace torvane {

class Entity;
class EntityManager;

// What an ability tells its icon on the HUD. The first of these that it implements, in this order, picks the icon.

/// An ability whose icon flashes as it acts.
class IWorkingAbility {
 public:
  virtual ~IWorkingAbility() = default;
  /// It has just acted.
  Event<> OnAbilityWorked;
};

/// An ability whose icon fills as its cooldown runs.
class ITimerAbility : public virtual IWorkingAbility {
 public:
  /// The icon's fill, from 0 to 1.
  Event<float> OnUpdateTimer;
};

/// An ability whose icon shows while its buff lasts, and fills as the buff runs out.
class IBuffAbility {
 public:
  virtual ~IBuffAbility() = default;
  /// The share of the buff that has passed.
  Event<float> OnUpdateBuffTimer;
  Event<> OnStartBuff;
  Event<> OnEndBuff;

  /// Shows another buff on this one's icon, for as long as `owner`, the object that is this, lives.
  template <class Owner>
  void Relay(const Owner& owner, IBuffAbility& buff) {
    buff.OnUpdateBuffTimer.Subscribe(owner, [this](float share) { OnUpdateBuffTimer.Raise(share); });
    buff.OnStartBuff.Subscribe(owner, [this] { OnStartBuff.Raise(); });
    buff.OnEndBuff.Subscribe(owner, [this] { OnEndBuff.Raise(); });
  }
  /// Ends what `Relay` began, and whatever else `owner` listens to on `buff`'s icon.
  template <class Owner>
  static void StopRelaying(const Owner& owner, IBuffAbility& buff) {
    buff.OnUpdateBuffTimer.UnsubscribeAll(owner);
    buff.OnStartBuff.UnsubscribeAll(owner);
    buff.OnEndBuff.UnsubscribeAll(owner);
  }
};

/// A cooldown and a buff on one icon.
class ITimerBuffAbility : public virtual IWorkingAbility {
 public:
  Event<float> OnUpdateTimer;
  Event<float> OnUpdateBuffTimer;
};

/// An ability whose icon fills as it counts towards its act.
class ICountingAbility : public virtual IWorkingAbility {
 public:
  /// The count so far, and the count at which it acts.
  Event<int, int> OnUpdateCounter;
};

/// A counting ability whose icon flashes and fills whole as it acts.
class ICounterAbility : public virtual ICountingAbility {
 public:
  /// Whether it has an icon at all.
  virtual bool IsViewIconEffect() const = 0;
};

/// A counting ability whose icon asks for the count as it is made, rather than wait for its next change.
class ICounterAndEverWorkedAbility : public virtual ICountingAbility {
 public:
  /// Reports the count now.
  virtual void UpdateAbility() = 0;
};

/// An ability whose icon shows while it recharges.
class IRechargeableAbility {
 public:
  virtual ~IRechargeableAbility() = default;
  Event<> OnStartRecharge;
  Event<> OnEndRecharge;
  Event<float> OnUpdateTimer;
};

// What the effect system asks of a new ability that has the event type of the same name.

/// An ability that changes its bearer's numbers as it starts.
class ICharacteristicsModifierAbility {
 public:
  virtual ~ICharacteristicsModifierAbility() = default;
  /// `isStart` is set for the abilities that the hero brings into a room.
  virtual void InitCharacteristics(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager,
                                   bool isStart) = 0;
};

/// How often the hero's shells bounce off walls, and the share of their damage that each bounce takes.
struct WallBounceSettingsStruct {
  void Describe(Archive& archive);

  int Quantity = 0;
  float DamageFadingCoefficient = 0;
};

/// How often the hero's shells leap on to another enemy within `Distance`, and the share of their damage that each
/// leap takes.
struct RicochetSettingsStruct {
  void Describe(Archive& archive);

  int Quantity = 0;
  float DamageFadingCoefficient = 0;
  float Distance = 0;
};

/// How many enemies the hero's shells pass through, and the share of their damage that each takes.
struct PiercingSettingsStruct {
  void Describe(Archive& archive);

  int Quantity = 0;
  float DamageFadingCoefficient = 0;
};

/// A further shell of each of the hero's shots, turned by `Angle` degrees from it.
struct AdditionArrowAbilityStruct {
  void Describe(Archive& archive);

  float Angle = 0;
};

/// Makes the hero's shells bounce off walls.
class IWallBounceAbility {
 public:
  virtual ~IWallBounceAbility() = default;
  virtual WallBounceSettingsStruct GetData() const = 0;
};

/// Makes the hero's shells leap from enemy to enemy.
class IRicochetAbility {
 public:
  virtual ~IRicochetAbility() = default;
  virtual RicochetSettingsStruct GetData() const = 0;
};

/// Makes the hero's shells pass through enemies.
class IPiercingAbility {
 public:
  virtual ~IPiercingAbility() = default;
  virtual PiercingSettingsStruct GetData() const = 0;
};

/// Fires each of the hero's shots again after a delay.
class IDoubleShotAbility {
 public:
  virtual ~IDoubleShotAbility() = default;
  virtual float GetDelay() const = 0;
};

/// Adds shells at angles to each of the hero's shots.
class IAdditionalArrowAbility {
 public:
  virtual ~IAdditionalArrowAbility() = default;
  virtual std::vector<AdditionArrowAbilityStruct> GetArrows() const = 0;
};

}  // namespace torvane
