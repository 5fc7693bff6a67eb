#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/maths.h"
#include "game/prelude.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

class BaseGameObjectController;
class Entity;
class WeaponTypeIndicatorState;

/// Tells the "HPBars" screen what to draw over each character.
class HPBarsManager : public Object {
 public:
  enum class ActionType {
    Refresh,
    Remove,
    RemoveAll,
    SetArmor,
    SetBrokenArmor,
    SetHunting,
    ActiveArmorStrike,
    DisableArmorStrike
  };

  class HPBarData : public IScreenData {
   public:
    int Id = -1;
    /// The current and the maximum.
    Vector2 Health;
    Vector3 Position;
    ActionType Type = ActionType::Refresh;
    std::string BarId;
    /// For how many seconds the armour mark shows.
    float Armor = 0;
    Ref<torvane::Entity> Entity;
  };

  void RemoveView(const Ref<Entity>& entity);
  void RemoveBossView();
  void InitBossData(float totalHealth);
  void RemoveAll();
  /// Names the spell that fires next over the hero's bar; an empty state clears it.
  void SetPlayerAbilityIndicator(const Ref<Entity>& hero, const Ref<WeaponTypeIndicatorState>& state) {
    OnAbilityIndicatorChanged.Raise(hero, state);
  }
  Event<Ref<Entity>, Ref<WeaponTypeIndicatorState>> OnAbilityIndicatorChanged;
  /// `health` is the current and the maximum. Without a view, the bar is not raised above the position.
  void RefreshView(int id, Vector2 health, Vector3 position, const Ref<BaseGameObjectController>& view,
                   const std::string& barId, const Ref<Entity>& entity);
  /// While off, changes of health are not drawn.
  void RefreshEnable(bool enabled) { _refreshEnabled = enabled; }

 private:
  bool _refreshEnabled = true;
};

}  // namespace torvane
