#pragma once

#include "engine/base/event.h"
#include "game/core/ecs/entity.h"
#include "game/data/run_enums.h"

namespace torvane {

/// While the timer runs, in seconds, the character takes no damage.
class ImmortalityComponent : public BaseComponent {
 public:
  explicit ImmortalityComponent(float timer = 0) : Timer(timer) {}

  float Timer;
};

/// While the timer runs, in seconds, touching the character does not hurt.
class NonAttackingComponent : public BaseComponent {
 public:
  explicit NonAttackingComponent(float timer = 0) : Timer(timer) {}

  float Timer;
};

/// The character shows no health bar.
class InvisibleHealthComponent : public BaseComponent {};

/// A neutral character, who offers one encounter.
class NeutralNpcComponent : public BaseComponent {
 public:
  NeutralNpcEnum NeutralNpcType = NeutralNpcEnum::Empty;
  bool IsUsed = false;
};

/// Lets an effect hear of its character's death.
class OnDieEventComponent : public BaseComponent {
 public:
  void InvokeOnDieEvent() { OnDieEvent.Raise(); }

  Event<> OnDieEvent;
};

}  // namespace torvane
