#pragma once

#include <span>
#include <string>

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"
#include "game/ui/run/bars/hp_bar_data.h"

namespace torvane {

class BaseGameObjectController;
class Entity;
class HPBarsScreen;
class ScenarioManager;
class ScreenManager;
class WeaponTypeIndicatorState;

/// Tells the "HPBars" screen what to draw over each character.
class HPBarsManager : public Object {
 public:
  static float GetHeightFromGameObjectController(const Ref<BaseGameObjectController>& view);

  /// Shows the kind of weapon that the hero is about to use beside his bar. No state hides it.
  void SetPlayerAbilityIndicator(const Ref<Entity>& player, const Ref<WeaponTypeIndicatorState>& state);
  void RemoveView(const Ref<Entity>& entity);
  void RemoveBossView();
  void InitBossData(float totalHealth);
  /// Lengthens the boss bar by a boss's health that his row did not give him, as the hero's gifts and curses make a
  /// boss stronger or weaker as he appears: the bar was measured from the rows as the room was built.
  void AddBossHealth(float health);
  /// Whether the room being played holds a boss, whose bar hangs across the top of the view from his entrance on.
  bool RoomHasABoss() const { return _lastAggregatedBossData > 0; }
  void RemoveAll();
  /// `health` is the current and the maximum. Without a view, the bar is not raised above the position. A summoned
  /// character names its summoner.
  void RefreshView(int id, Vector2 health, Vector3 position, const Ref<BaseGameObjectController>& view,
                   std::string_view barId, const Ref<Entity>& entity, int summonerId = -1);
  /// Once every bar of the frame is placed: lifts the bars of summoned characters off their summoner's and off each
  /// other's, a little more with each frame.
  void StackSummonsBars();
  /// Whether the bar of `id` was put out of sight, beyond the edge of the screen, and would still be there for a
  /// character at `position`: then refreshing it can wait until the character comes back into view.
  bool IsOutOfSight(int id, Vector3 position) const;
  /// While off, changes of health are not drawn.
  void RefreshEnable(bool enabled) { _refreshEnable = enabled; }
  /// Moves the hero's bar under his feet, or fades it, while over his head it would cover one of those bodies (world
  /// bounds: the neutrals', an open gate's arrows) or a boss on the screen, and back once it would not, a little more
  /// with each frame.
  void FadePlayerBarOver(std::span<const Bounds> bodies);

 private:
  /// Empty while it is not loaded. Looked up again only once the last one has gone: every character asks for it on
  /// every frame.
  Ref<HPBarsScreen> Screen() const;
  void Post(HPBarActionType type, int id, std::string barId, const Ref<BaseGameObjectController>& view = nullptr,
            bool record = true);
  void OnScreenOpen(const std::string& name);

  Inject<ScreenManager> _screenManager;
  InjectLazy<ScenarioManager> _scenarioManager;
  /// Unloading the screen destroys it, which empties this.
  mutable Ref<HPBarsScreen> _screen;
  /// Every refresh reuses it.
  const Shared<HPBarData> _cachedData = New<HPBarData>();
  const Shared<AbilityIndicatorData> _abilityIndicatorData = New<AbilityIndicatorData>();
  float _lastAggregatedBossData = 0;
  bool _refreshEnable = true;
};

}  // namespace torvane
