#pragma once

#include <span>
#include <unordered_map>

#include "engine/base/maths.h"
#include "engine/base/ordered_map.h"
#include "game/ui/run/moveables_screen_base.h"

namespace engine {
class Camera;
class SkinnedMeshRenderer;
}  // namespace engine

namespace torvane {

class BaseGameObjectController;
class Entity;
class GamePool;
class HealthBar;
class HPBarData;
class LocalDataBase;
class WorldHealthBar;

/// Where a character's body shows through `camera`, in screen pixels; empty for one without a body in sight, or with no
/// camera.
std::optional<Rect> BodyScreenRect(const Ref<Entity>& character, const Ref<Camera>& camera);

/// Draws the health bars over the characters. A room's bosses share one, which shows the sum of their health.
class HPBarsScreen : public MoveablesScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;
  /// Places a character's bar, or brings the bosses' shared one up to date, as a `Refresh` message does: every
  /// character's bar is placed on every frame, so the manager hands them over without the message's round of casts.
  void Refresh(const HPBarData& data, const Ref<Entity>& entity);

  void InitBossData(float aggregatedBossHealth) { _aggregatedBossHealth = aggregatedBossHealth; }
  /// The room has a boss, whose bar shows, or will as he comes in.
  bool HasABoss() const { return _aggregatedBossHealth > 0 || _bossBar; }
  void ForceSetValueForPlayer(float value);
  void ClearDeltaForPlayer();
  /// Moves the hero's bar one frame's worth toward his feet while over his head it would cover one of those bodies
  /// (world bounds: the neutrals', an open gate's arrows), or a boss whose bar was refreshed since the last call, on
  /// the screen and under his feet it would not, else back over his head; where it would cover one either way, toward
  /// faded.
  void FadePlayerBarOver(std::span<const Bounds> bodies);
  /// Lifts the bars of summoned characters placed since the last call off their summoner's and off those of their
  /// fellows that come before them, a little more with each frame: a summoner's minions come up where he stands, or
  /// round one spot, where their bars would lie over his and over each other's.
  void StackSummonsBars();
  /// Whether the bar of `id` was last put out of sight, and a character at `position` would keep it there.
  bool IsOutOfSight(int id, Vector3 position) const;
  /// Where the hero's bar and its number show, in screen pixels; empty while he has none.
  std::optional<Rect> PlayerBarScreenRect() const;
  /// Where his body shows under it, in screen pixels, as his bar was last placed; empty while he has no bar.
  std::optional<Rect> PlayerBodyScreenRect() const;
  /// Where a boss's health shows, in screen pixels; empty while there is none.
  std::optional<Rect> BossBarScreenRect() const;

  Event<> OnRemoveBossHpBar;

 private:
  void RefreshBar(const HPBarData& data, const Ref<Entity>& entity);
  /// The bar of `data`'s character, taken from the pool and filled at first sight, and filled again as it comes back
  /// into sight; empty when the pool has none of its kind left.
  const Ref<HealthBar>& BarOf(const HPBarData& data);
  /// A bar that hangs in the world places itself, and would come into view with the camera wherever it was left.
  void PlaceInTheWorld(const Ref<WorldHealthBar>& bar, const HPBarData& data) const;
  /// One on the canvas goes to the point that the check of sight then reads, so the two never disagree.
  void PlaceOnTheCanvas(const Ref<HealthBar>& bar, const HPBarData& data, const Ref<Entity>& entity);
  /// Moves an ally's bar, placed at `shown` on the canvas, off the hero's bar and body and off the pet's gauge that
  /// stands beside them, and gives where it now stands.
  Vector2 StepAllyAside(const Ref<HealthBar>& bar, const HPBarData& data, Vector2 shown);
  /// Whether the ally's bar of `id`, standing at `own` on the screen, steps to the right of `clear`, the hero's.
  bool AllyLeansRight(int id, const Rect& own, const Rect& clear);
  /// `pixels`, the step of the bar at `own` to that side, taken further where it would still cross the hero's body.
  float PastTheHerosBody(const Rect& own, float pixels, bool leansRight) const;
  /// The same, taken on past every pet's gauge that it would still cross.
  float PastThePetsGauges(const Rect& own, float pixels, bool leansRight) const;
  /// The world bounds that the hero's bar keeps off: those given, and the bodies of the bosses refreshed since the last
  /// call, whose list it empties.
  std::vector<Bounds> BodiesToKeepClearOf(std::span<const Bounds> given);
  /// Sends the hero's bar on its way under his feet, or back over his head, by whether it covers one of `bodies`
  /// there; gives whether it would cover one either way.
  bool HeadPlayerBarOffBodies(const std::vector<Bounds>& bodies);
  /// One frame's worth of its slide between the two places, and of its fade.
  void SlideAndFadePlayerBar(bool coversOneEitherWay);
  /// The hero's over his head, or under his feet, or on its way between the two.
  void PlacePlayerBar(const HPBarData& data, const Ref<Entity>& hero);
  /// A bar over someone by the far wall, the hero's by the top gate, a flyer's, or any in a squat or wide window,
  /// would pass under the HUD's top row or the boss's bar, where it could not be read: it is held under them.
  void KeepUnderTheHud(const Ref<HealthBar>& bar, Vector2 canvasPosition) const;
  /// In canvas units, how high the bars reach this frame; empty with no HUD or boss's bar over them.
  std::optional<float> HudEdge() const;
  /// In canvas units, the bottom of the HUD's top row; empty while it shows none of it.
  std::optional<float> TopRowEdge(const Ref<HUDScreen>& hud) const;
  void RegisterBoss(const HPBarData& data);
  void RefreshBossBar(const HPBarData& data, const Ref<Entity>& boss);
  /// The body in a boss's view, as known since the view was last his.
  Ref<SkinnedMeshRenderer> BossBodyOf(int id, const Ref<BaseGameObjectController>& view);
  void ShowMark(const HPBarData& data);
  void RemoveBar(int id);
  void RemoveBossBar();
  void RemoveAllBars();
  float BossHealth() const;
  /// Empty when the character has none. Read it before the table changes: a bar placed on every frame is read through
  /// it rather than through a handle of its own, whose count would be one more line to write.
  const Ref<HealthBar>& FindBar(int id) const;
  /// Empty when the pool has none of that kind left.
  Ref<HealthBar> TakeBar(const std::string& barId);
  void ReturnBar(const Ref<HealthBar>& bar);
  /// Far enough beyond the canvas that no part of a bar placed there shows.
  bool IsOutOfSight(Vector2 canvasPosition) const;

  /// In canvas units: how far beyond the canvas a bar's point must lie for none of it to show, wider than a bar with
  /// its number and marks; and how far under the HUD's top row or the boss's bar the bars are held.
  float _sightMargin = 300;
  float _hudGap = 8;
  /// The hero's bar, faded where it would lie over a neutral both over his head and under his feet, still reads, and
  /// reads as drawn over her: fainter, it would seem to pass behind her.
  float _fadedAlpha = 0.55f;
  /// In canvas units, between the hero's feet and the top of his bar while it hangs under them, out of a neutral's
  /// face; and the share of that way that it slides in a second.
  float _underFeetGap = 16;
  float _underFeetSpeed = 6;
  /// In canvas units, how far clear of them all the bar would stand over his head before it goes back there.
  float _clearMargin = 12;
  /// The share of its full opacity that a fading bar gains or loses in a second.
  float _fadeSpeed = 5;
  /// The same for the bar of a fallen hero, slower, so that his 0 is read before it goes.
  float _fallenFadeSpeed = 1.25f;
  Inject<GamePool> _gamePool;
  Inject<LocalDataBase> _localDataBase;
  OrderedMap<int, Ref<HealthBar>> _healthBars;
  Ref<HealthBar> _bossBar;
  Ref<HealthBar> _playerBar;
  /// The hero's health was last refreshed at 0.
  bool _playerFallen = false;
  /// How far his bar has slid from over his head (0) to under his feet (1), and, in canvas units, where it stands
  /// now and where it would stand at either end, as last placed.
  float _playerSlidUnderFeet = 0;
  /// Whether it was last sent on its way under his feet.
  bool _playerHeadingUnderFeet = false;
  Vector2 _playerPlaced;
  /// His body on the screen, in pixels, as his bar was last placed.
  std::optional<Rect> _playerBody;
  Vector2 _playerPlaceOverHead;
  Vector2 _playerPlaceUnderFeet;
  /// A bar last put out of sight: where, and how far above its character it hangs.
  struct OutOfSight {
    Vector2 canvasPosition;
    float height = 0;
  };
  std::unordered_map<int, OutOfSight> _outOfSight;
  /// A summoned character's bar as placed in this frame, before it is lifted, in canvas units.
  struct PlacedSummon {
    int id = -1;
    int summonerId = -1;
    Ref<HealthBar> bar;
    Vector2 placed;
    Rect shown;
  };
  std::vector<PlacedSummon> _summonsPlaced;
  /// How far each summoned character's bar stands lifted, in canvas units, by entity.
  std::unordered_map<int, float> _summonsLift;
  /// The side that each ally's bar steps to off the hero's, by entity: true to his right.
  std::unordered_map<int, bool> _allyLeansRight;
  /// The current and the maximum, by entity.
  OrderedMap<int, Vector2> _bossHealths;
  /// The bodies of the bosses whose bar was refreshed since the hero's was last moved: a wide window's canvas draws his
  /// bar larger, and over his head it would cover a boss who stands just above him.
  std::vector<Ref<SkinnedMeshRenderer>> _bossesRefreshed;
  /// Each boss's view and the body found in it, by entity, found again only once the view is another or the body has
  /// gone or been hidden: his bar is refreshed every frame.
  struct BossBody {
    Ref<BaseGameObjectController> view;
    Ref<SkinnedMeshRenderer> body;
  };
  OrderedMap<int, BossBody> _bossBodies;
  float _aggregatedBossHealth = 0;
  /// The edge as this frame found it, for every bar of the frame.
  mutable std::optional<float> _hudEdge;
  mutable int _hudEdgeFrame = -1;
  /// The bottom of the HUD's top row as last measured, with the HUD's count of layout changes and the window's size
  /// then: the row seldom changes, and its parts are many.
  struct TopRow {
    Ref<HUDScreen> hud;
    uint32_t changes = 0;
    Vector2Int screen;
    std::optional<float> edge;
  };
  mutable TopRow _topRow;
};

}  // namespace torvane
