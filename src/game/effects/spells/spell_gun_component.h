#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/core/ecs/entity.h"
#include "game/effects/spells/spell_action.h"

namespace torvane {

class BaseEffect;
class ParametersDataCollection;
class SerializableItem;
class Weapon;

/// One weapon slot of the hero.
class SpellGunUsing : public Object {
 public:
  enum class SpellStateTypes { None, BeforeAttack, Attack, AfterAttack };

  /// Swaps the gun and the main weapon in the hero's hand.
  void SetVisibilityOnPlayer(bool visible) const;
  void SetWeaponCdModKey();
  bool IsCasting() const {
    return SpellState == SpellStateTypes::BeforeAttack || SpellState == SpellStateTypes::Attack;
  }
  float RemainingCooldown() const;

  SpellStateTypes SpellState = SpellStateTypes::None;
  torvane::SpellAction SpellAction = torvane::SpellAction::None;
  int WeaponIndex = 0;
  /// The length of each phase, and what is left of it, in seconds.
  OrderedMap<std::string, float> Parameters;
  /// Empty when nothing is worn there.
  Shared<SerializableItem> SpellGunItem;
  /// A request to fire. It lapses at the end of the frame.
  bool NeedToUse = false;
  /// A request to end the cooldown at once.
  bool NeedToReset = false;
  Ref<Weapon> SpellGunOnPlayer;
  Ref<Weapon> MainWeaponOnPlayer;
  /// The hero's parameters that shorten the cooldown, and that give a chance of none.
  std::string WeaponCdModKey;
  std::string WeaponInstantCdModKey;
  /// The room's own copy of the spell's asset.
  Shared<torvane::BaseEffect> BaseEffect;
};

/// The hero's three spell guns and his main weapon, and which of them is firing.
class SpellGunComponent : public BaseComponent {
 public:
  using SpellAction = torvane::SpellAction;

  static constexpr int SpellGunCount = 4;
  /// The last slot holds the main weapon, which casts nothing.
  static constexpr int kCastingSlots = 3;
  static constexpr char CurrentTimeBeforeAttackMax[] = "current_timeBeforeAttackMax";
  static constexpr char CurrentTimeAttackMax[] = "current_timeAttackMax";
  static constexpr char CurrentTimeAfterAttackMax[] = "current_timeAfterAttackMax";

  /// The worn items, in the order of `SpellAction`.
  explicit SpellGunComponent(std::span<const Shared<SerializableItem>> items,
                             Ref<ParametersDataCollection> heroParameters = nullptr);

  bool IsActiveSpellGun() const { return InActionWith != SpellAction::None || LockedWithSubWeapons; }
  /// The slot's cooldown with the hero's modifier.
  float GetRealTimeAfterAttackMax(const SpellGunUsing& slot) const;
  /// Draws whether the slot skips its cooldown.
  bool CheckInstantCd(const SpellGunUsing& slot) const;

  std::vector<Shared<SpellGunUsing>> SpellGunUsings;
  SpellAction InActionWith = SpellAction::None;
  /// A spell keeps the hero from using his main weapon.
  bool LockedWithSubWeapons = false;

 private:
  Ref<ParametersDataCollection> _parametersDataCollection;
};

}  // namespace torvane
