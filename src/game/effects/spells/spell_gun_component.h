#pragma once

#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "game/core/ecs/entity.h"
#include "game/effects/spells/spell_action.h"

namespace torvane {

class SerializableItem;

/// One weapon slot of the hero.
class SpellGunUsing : public Object {
 public:
  enum class SpellStateTypes { None, BeforeAttack, Attack, AfterAttack };

  SpellStateTypes SpellState = SpellStateTypes::None;
  torvane::SpellAction SpellAction = torvane::SpellAction::None;
  int WeaponIndex = 0;
  /// The length of each phase, and what is left of it, in seconds.
  OrderedMap<std::string, float> Parameters;
  /// Empty when nothing is worn there.
  Shared<SerializableItem> SpellGunItem;
};

/// The hero's three spell guns and his main weapon, and which of them is firing.
class SpellGunComponent : public BaseComponent {
 public:
  using SpellAction = torvane::SpellAction;

  static constexpr int SpellGunCount = 4;
  static constexpr char CurrentTimeBeforeAttackMax[] = "current_timeBeforeAttackMax";
  static constexpr char CurrentTimeAttackMax[] = "current_timeAttackMax";
  static constexpr char CurrentTimeAfterAttackMax[] = "current_timeAfterAttackMax";

  /// The worn items, in the order of `SpellAction`.
  explicit SpellGunComponent(std::span<const Shared<SerializableItem>> items);

  bool IsActiveSpellGun() const { return InActionWith != SpellAction::None || LockedWithSubWeapons; }

  std::vector<Shared<SpellGunUsing>> SpellGunUsings;
  SpellAction InActionWith = SpellAction::None;
  /// A spell keeps the hero from using his main weapon.
  bool LockedWithSubWeapons = false;
};

}  // namespace torvane
