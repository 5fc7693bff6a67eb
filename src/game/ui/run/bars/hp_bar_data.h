#pragma once

#include <string>
#include <string_view>

#include "engine/base/maths.h"
#include "game/prelude.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

class Entity;
class WeaponTypeIndicatorState;

/// The kinds of health bar, each a prefab of `HPBarsConfig`. The hero's is the default one.
namespace HPBarIds {
inline constexpr char Default[] = "Default";
inline constexpr char Enemy[] = "Enemy";
inline constexpr char EnemyElite[] = "EnemyElite";
inline constexpr char Boss[] = "Boss";
inline constexpr char BossElite[] = "BossElite";
inline constexpr char Ally[] = "Ally";
inline constexpr char Pet[] = "Pet";

/// A boss's kind, whose one bar along the top shows the health of all the room's bosses.
inline bool IsBoss(std::string_view barId) { return barId.find(Boss) != std::string_view::npos; }
}  // namespace HPBarIds

/// What a message to the "HPBars" screen asks of it.
enum class HPBarActionType {
  Refresh,
  Remove,
  RemoveAll,
  SetArmor,
  SetBrokenArmor,
  SetHunting,
  ActiveArmorStrike,
  DisableArmorStrike
};

/// One message to the "HPBars" screen. A recorded scenario keeps them too.
class HPBarData : public IScreenData {
 public:
  int Id = -1;
  /// The current and the maximum.
  Vector2 Health;
  Vector3 Position;
  /// How far above the character's own position `Position` is.
  float Height = 0;
  HPBarActionType Type = HPBarActionType::Refresh;
  std::string BarId;
  /// For how many seconds the armour mark shows.
  float Armor = 0;
  /// The entity that summoned the character, or -1.
  int SummonerId = -1;
  Ref<torvane::Entity> Entity;
};

/// Shows or hides the kind of weapon beside a character's bar. No state hides it.
class AbilityIndicatorData : public IScreenData {
 public:
  int ID = 0;
  Ref<WeaponTypeIndicatorState> IndicatorState;
};

}  // namespace torvane
