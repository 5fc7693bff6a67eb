#pragma once

#include <string>

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

class BaseGameObjectController;
class Entity;
class HPBarsScreen;
class ScreenManager;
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

  static float GetHeightFromGameObjectController(const Ref<BaseGameObjectController>& view);

  /// Shows the kind of weapon that the hero is about to use beside his bar. No state hides it.
  void SetPlayerAbilityIndicator(const Ref<Entity>& player, const Ref<WeaponTypeIndicatorState>& state);
  void RemoveView(const Ref<Entity>& entity);
  void RemoveBossView();
  void InitBossData(float totalHealth);
  void RemoveAll();
  /// `health` is the current and the maximum. Without a view, the bar is not raised above the position.
  void RefreshView(int id, Vector2 health, Vector3 position, const Ref<BaseGameObjectController>& view,
                   const std::string& barId, const Ref<Entity>& entity);
  /// While off, changes of health are not drawn.
  void RefreshEnable(bool enabled) { _refreshEnabled = enabled; }

 private:
  /// Empty while it is not loaded.
  Ref<HPBarsScreen> Screen() const;
  void Post(ActionType type, int id, std::string barId);
  void OnScreenOpen(const std::string& name);

  Inject<ScreenManager> _screenManager;
  /// Every refresh reuses it.
  const Shared<HPBarData> _refreshData = New<HPBarData>();
  float _lastAggregatedBossData = 0;
  bool _refreshEnabled = true;
};

}  // namespace torvane
