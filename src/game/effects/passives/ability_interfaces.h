#pragma once

#include <vector>

#include "engine/base/event.h"
#include "game/prelude.h"

namespace torvane {

class Entity;
class EntityManager;

// What an ability tells its icon on the HUD. The first of these that it implements, in this order, picks the icon.

class IWorkingAbility {
 public:
  virtual ~IWorkingAbility() = default;
  /// It has just acted.
  Event<> OnAbilityWorked;
};

class ITimerAbility : public virtual IWorkingAbility {
 public:
  /// The icon's fill, from 0 to 1.
  Event<float> OnUpdateTimer;
};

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

class ICountingAbility : public virtual IWorkingAbility {
 public:
  /// The count so far, and the count at which it acts.
  Event<int, int> OnUpdateCounter;
};

class ICounterAbility : public virtual ICountingAbility {
 public:
  /// Whether it has an icon at all.
  virtual bool IsViewIconEffect() const = 0;
};

class ICounterAndEverWorkedAbility : public virtual ICountingAbility {
 public:
  /// Reports the count now.
  virtual void UpdateAbility() = 0;
};

class IRechargeableAbility {
 public:
  virtual ~IRechargeableAbility() = default;
  Event<> OnStartRecharge;
  Event<> OnEndRecharge;
  Event<float> OnUpdateTimer;
};

// What the effect system asks of a new ability that has the event type of the same name.

class ICharacteristicsModifierAbility {
 public:
  virtual ~ICharacteristicsModifierAbility() = default;
  /// `isStart` is set for the abilities that the hero brings into a room.
  virtual void InitCharacteristics(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager,
                                   bool isStart) = 0;
};

struct WallBounceSettingsStruct {
  void Describe(Archive& archive);

  int Quantity = 0;
  float DamageFadingCoefficient = 0;
};

struct RicochetSettingsStruct {
  void Describe(Archive& archive);

  int Quantity = 0;
  float DamageFadingCoefficient = 0;
  float Distance = 0;
};

struct PiercingSettingsStruct {
  void Describe(Archive& archive);

  int Quantity = 0;
  float DamageFadingCoefficient = 0;
};

struct AdditionArrowAbilityStruct {
  void Describe(Archive& archive);

  float Angle = 0;
};

class IWallBounceAbility {
 public:
  virtual ~IWallBounceAbility() = default;
  virtual WallBounceSettingsStruct GetData() const = 0;
};

class IRicochetAbility {
 public:
  virtual ~IRicochetAbility() = default;
  virtual RicochetSettingsStruct GetData() const = 0;
};

class IPiercingAbility {
 public:
  virtual ~IPiercingAbility() = default;
  virtual PiercingSettingsStruct GetData() const = 0;
};

class IDoubleShotAbility {
 public:
  virtual ~IDoubleShotAbility() = default;
  virtual float GetDelay() const = 0;
};

class IAdditionalArrowAbility {
 public:
  virtual ~IAdditionalArrowAbility() = default;
  virtual std::vector<AdditionArrowAbilityStruct> GetArrows() const = 0;
};

}  // namespace torvane
