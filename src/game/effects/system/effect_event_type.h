#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/prelude.h"

namespace torvane {

/// The ways in which an effect is invoked. Also known as `EffectFactory::EventType`.
enum class EffectEventType {
  /// Applied once, by whoever made it.
  Null,
  ApplyOnPlayer,
  /// Acts on each enemy that the hero's shells hit.
  ApplyOnPlayerBulletCollision,
  /// Acts in every physics step.
  FixedStep,
  CharacteristicsModifierAbility,
  AdditionalArrowAbility,
  DoubleShotAbility,
  WallBounceAbility,
  RicochetAbility,
  PiercingAbility,
  SpellGunEffectComplex,
  EnemyCastThisSpellOnlyOnStateInit,
  CustomWeaponViewEffect,
};

/// The ways in which one effect is invoked, as a set of bits.
class EffectEventTypes {
 public:
  EffectEventTypes(std::initializer_list<EffectEventType> types = {}) {
    for (const EffectEventType type : types) insert(type);
  }

  void insert(EffectEventType type) { _bits |= Bit(type); }
  bool contains(EffectEventType type) const { return (_bits & Bit(type)) != 0; }
  bool empty() const { return _bits == 0; }

 private:
  static uint32_t Bit(EffectEventType type) { return 1u << static_cast<int>(type); }

  uint32_t _bits = 0;
};

}  // namespace torvane
