#include "game/ui/run/bars/hp_bars_screen.h"

#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/base/maths/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/ui/run/bars/health_bar.h"
#include "game/ui/run/bars/hp_bar_data.h"
#include "game/ui/run/debug/debug_screens.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/screens/camera_manager.h"

namespace torvane {
namespace {

const Ref<HealthBar> kNoBar;
constexpr float kNoEdge = std::numeric_limits<float>::max();
// In canvas units: between two bars of a stack, and how far a bar rises or sinks in a second on its way to its place.
constexpr float kSummonsGap = 4;
constexpr float kSummonLiftSpeed = 600;

/// How far `shown` rises to stand clear of every bar of `stack`.
float LiftClearOf(const std::vector<Rect>& stack, const Rect& shown) {
  // Each pass lifts it over at least one more of them, or ends.
  float target = 0;
  for (size_t pass = 0, lifted = 1; lifted > 0 && pass <= stack.size(); ++pass) {
    lifted = 0;
    for (const Rect& other : stack) {
      const Rect own{shown.Min() + Vector2::Up * target, shown.Size()};
      const Rect clear = other.Grown(kSummonsGap);
      if (!own.Overlaps(clear)) continue;
      target = clear.YMax() - shown.YMin();
      ++lifted;
    }
  }
  return target;
}

/// `rect` moved that many pixels to the side.
Rect MovedAlong(const Rect& rect, float by) {
  return Rect::MinMax(rect.Min() + Vector2{by, 0}, rect.Max() + Vector2{by, 0});
}

}  // namespace

TORVANE_TYPE(HPBarsScreen);

void HPBarsScreen::Describe(Archive& archive) {
  MoveablesScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _sightMargin, _hudGap, _fadedAlpha, _fadeSpeed, _fallenFadeSpeed);
  TORVANE_OPTIONAL_FIELDS(archive, _underFeetGap, _underFeetSpeed, _clearMargin);
}

void HPBarsScreen::SetData(Shared<IScreenData> screenData) {
  if (const auto indicator = screenData.As<AbilityIndicatorData>()) {
    if (const Ref<HealthBar> bar = FindBar(indicator->ID)) bar->SetAbilityIndicator(indicator->IndicatorState);
    return;
  }
  const auto data = screenData.As<HPBarData>();
  if (!data) return;
  if (data->Type == HPBarActionType::Refresh) return Refresh(*data, data->Entity);
  const bool isBoss = HPBarIds::IsBoss(data->BarId);

  switch (data->Type) {
    case HPBarActionType::Remove:
      isBoss ? RemoveBossBar() : RemoveBar(data->Id);
      break;
    case HPBarActionType::RemoveAll:
      RemoveAllBars();
      break;
    default:
      if (isBoss) RegisterBoss(*data);
      ShowMark(*data);
  }
}

void HPBarsScreen::Refresh(const HPBarData& data, const Ref<Entity>& entity) {
  HPBarIds::IsBoss(data.BarId) ? RefreshBossBar(data, entity) : RefreshBar(data, entity);
}

std::optional<Rect> HPBarsScreen::PlayerBarScreenRect() const {
  if (!_playerBar || !_playerBar->GetSceneObject()->ActiveInHierarchy()) return std::nullopt;
  return _playerBar->ShownScreenRect();
}

std::optional<Rect> HPBarsScreen::PlayerBodyScreenRect() const {
  return PlayerBarScreenRect() ? _playerBody : std::nullopt;
}

std::optional<Rect> HPBarsScreen::BossBarScreenRect() const {
  if (!_bossBar || !_bossBar->GetSceneObject()->ActiveInHierarchy()) return std::nullopt;
  return _bossBar->ShownScreenRect();
}

void HPBarsScreen::ForceSetValueForPlayer(float value) {
  if (_playerBar) _playerBar->ForcedSetValue(value);
}

void HPBarsScreen::ClearDeltaForPlayer() {
  if (_playerBar) _playerBar->ClearDelta();
}

void HPBarsScreen::FadePlayerBarOver(std::span<const Bounds> given) {
  const std::vector<Bounds> bodies = BodiesToKeepClearOf(given);
  if (!_playerBar) return;
  const bool coversOneEitherWay = HeadPlayerBarOffBodies(bodies);
  SlideAndFadePlayerBar(coversOneEitherWay);
}

std::vector<Bounds> HPBarsScreen::BodiesToKeepClearOf(std::span<const Bounds> given) {
  std::vector<Bounds> bodies(given.begin(), given.end());
  for (const Ref<SkinnedMeshRenderer>& body : _bossesRefreshed) {
    if (body && body->IsActiveAndEnabled()) bodies.push_back(body->GetBounds());
  }
  _bossesRefreshed.clear();
  return bodies;
}

bool HPBarsScreen::HeadPlayerBarOffBodies(const std::vector<Bounds>& bodies) {
  // Most rooms have no neutral or boss to measure the bar against.
  const std::optional<Rect> bar = bodies.empty() ? std::nullopt : PlayerBarScreenRect();
  const Ref<Camera> camera = _cameraManager->GetCamera();
  // Where the bar would show over his head and under his feet, from where it shows now: it is judged by where it
  // would be, not where it is, so that it never leaves a place only because it has left her face.
  // `margin`, in canvas units, widens the bar on every side.
  const auto coversAt = [&](Vector2 place, float margin) {
    if (!bar || !camera) return false;
    const float scale = bar->height / std::max(_playerBar->ShownCanvasRect().height, 1.0f);
    const Vector2 widen = Vector2::One * (margin * scale);
    const Rect there{bar->Min() + (place - _playerPlaced) * scale - widen, bar->Size() + widen * 2};
    return std::ranges::any_of(bodies,
                               [&](const Bounds& body) { return camera->WorldToScreenRect(body).Overlaps(there); });
  };
  // Under his feet, it comes back over his head only once there it would stand plainly clear of them all: judged
  // without a margin both ways, it would hop from his head to his feet and back as a hero walks along the edge of the
  // open gate's arrows.
  const bool overHead = coversAt(_playerPlaceOverHead, _playerHeadingUnderFeet ? _clearMargin : 0);
  const bool underFeet = overHead && coversAt(_playerPlaceUnderFeet, 0);
  _playerHeadingUnderFeet = overHead && !underFeet;
  return underFeet;
}

void HPBarsScreen::SlideAndFadePlayerBar(bool coversOneEitherWay) {
  // Over his head it would hide her face as he walks up to her from below, as the camera comes back from her face once
  // she has answered, and as he walks on past her: it slides under his feet, where it hides nothing.
  _playerSlidUnderFeet = MoveTowards(_playerSlidUnderFeet, _playerHeadingUnderFeet ? 1.0f : 0.0f,
                                     _underFeetSpeed * Time::UnscaledDeltaTime());
  // A fallen hero's bar shows its 0, then goes with him, rather than hang where his head was over the body that has
  // fallen back; a revive's health brings it back.
  const float target = _playerFallen ? 0 : coversOneEitherWay ? _fadedAlpha : 1;
  const float speed = _playerFallen ? _fallenFadeSpeed : _fadeSpeed;
  const Ref<CanvasGroup> group = _playerBar->GetSceneObject()->GetOrAddComponent<CanvasGroup>();
  group->alpha = MoveTowards(group->alpha, target, speed * Time::UnscaledDeltaTime());
}

void HPBarsScreen::RefreshBar(const HPBarData& data, const Ref<Entity>& entity) {
  const Ref<HealthBar>& bar = BarOf(data);
  if (!bar) return;
  if (bar == _playerBar) _playerFallen = data.Health.x <= 0;
  // Cast from the bar itself: its handle's `As` would read the handle's control, a line of its own for each bar.
  if (ObjectCast<WorldHealthBar>(bar.Get())) {
    PlaceInTheWorld(bar.As<WorldHealthBar>(), data);
  } else {
    PlaceOnTheCanvas(bar, data, entity);
  }
  // Most runs show no panel, and every bar in sight is placed on every frame: the panel itself is then not read.
  if (!CheatEnemyViewer::AnyShown()) return;
  if (const auto& viewer = bar->CheatEnemyViewer()) viewer->RefreshView(entity, _localDataBase);
}

const Ref<HealthBar>& HPBarsScreen::BarOf(const HPBarData& data) {
  const float share = data.Health.y > 0 ? data.Health.x / data.Health.y : 1;
  if (const Ref<HealthBar>& bar = FindBar(data.Id)) {
    // What a character took out of sight is not played back as it comes into view.
    if (_outOfSight.erase(data.Id) > 0) bar->UpdatePercents(share);
    return bar;
  }
  const Ref<HealthBar> bar = TakeBar(data.BarId);
  if (!bar) return kNoBar;
  Ref<HealthBar>& kept = _healthBars[data.Id] = bar;
  bar->UpdatePercents(share);
  if (data.BarId == HPBarIds::Default) _playerBar = bar;
  // The hero's own bar is the one a player reads in a scrum, so no monster's bar is drawn over it.
  if (_playerBar) _playerBar->GetTransform()->SetAsLastSibling();
  return kept;
}

void HPBarsScreen::PlaceInTheWorld(const Ref<WorldHealthBar>& bar, const HPBarData& data) const {
  const Ref<Camera> camera = _cameraManager->GetCamera();
  bar->RefreshView(data.Position, data.Health, *_canvasRect, camera);
  // A pet keeps at the hero's heels, where its bar would hang behind his, which is drawn over the world, or across
  // his body.
  if (const std::optional<Rect> hero = PlayerBarScreenRect()) bar->StepAsideOf(*hero, _playerBody, camera);
}

void HPBarsScreen::PlaceOnTheCanvas(const Ref<HealthBar>& bar, const HPBarData& data, const Ref<Entity>& entity) {
  if (bar == _playerBar) return PlacePlayerBar(data, entity);
  Vector2 shown = ToCanvas(data.Position);
  bar->RefreshView(shown, data.Health);
  if (data.BarId == HPBarIds::Ally) shown = StepAllyAside(bar, data, shown);
  // A monster beyond the top of the view keeps its bar there with it.
  if (!bar->IsFixed() && shown.y <= _canvasRect->Size().y / 2) KeepUnderTheHud(bar, shown);
  if (!bar->IsFixed() && IsOutOfSight(shown)) _outOfSight[data.Id] = {shown, data.Height};
  if (data.SummonerId >= 0 && !bar->IsFixed()) {
    _summonsPlaced.push_back(
        {data.Id, data.SummonerId, bar, RectTransform::Of(*bar)->AnchoredPosition(), bar->ShownCanvasRect()});
  }
}

void HPBarsScreen::StackSummonsBars() {
  std::ranges::sort(_summonsPlaced, {}, &PlacedSummon::id);
  // Where the bars already stacked stand, by their summoner: each later one keeps clear of them all.
  std::unordered_map<int, std::vector<Rect>> stacks;
  std::unordered_map<int, float> lifts;
  for (const PlacedSummon& summon : _summonsPlaced) {
    std::vector<Rect>& stack = stacks[summon.summonerId];
    if (stack.empty()) {
      const Ref<HealthBar>& summoner = FindBar(summon.summonerId);
      if (summoner && !summoner->IsFixed() && summoner->GetSceneObject()->ActiveInHierarchy())
        stack.push_back(summoner->ShownCanvasRect());
    }
    const float target = LiftClearOf(stack, summon.shown);
    stack.push_back(Rect{summon.shown.Min() + Vector2::Up * target, summon.shown.Size()});
    const auto found = _summonsLift.find(summon.id);
    float lift = found != _summonsLift.end() ? found->second : 0;
    lift = MoveTowards(lift, target, kSummonLiftSpeed * Time::UnscaledDeltaTime());
    lifts[summon.id] = lift;
    if (lift <= 0) continue;
    RectTransform::Of(*summon.bar)->SetAnchoredPosition(summon.placed + Vector2::Up * lift);
    KeepUnderTheHud(summon.bar, summon.placed + Vector2::Up * lift);
  }
  _summonsLift = std::move(lifts);
  _summonsPlaced.clear();
}

void HPBarsScreen::PlacePlayerBar(const HPBarData& data, const Ref<Entity>& hero) {
  _playerPlaceOverHead = ToCanvas(data.Position);
  _playerBar->RefreshView(_playerPlaceOverHead, data.Health);
  // The bar hangs over the point that it is given: under his feet, its top stands a gap below them.
  const float top = _playerBar->ShownCanvasRect().YMax() - _playerPlaceOverHead.y;
  _playerPlaceUnderFeet = ToCanvas(data.Position + Vector3::Down * data.Height) + Vector2::Down * (top + _underFeetGap);
  if (_playerSlidUnderFeet > 0) {
    _playerBar->RefreshView(
        Vector2::Lerp(_playerPlaceOverHead, _playerPlaceUnderFeet, SmoothStep(0, 1, _playerSlidUnderFeet)),
        data.Health);
  }
  // His is always shown, held under the HUD by the top gate.
  KeepUnderTheHud(_playerBar, RectTransform::Of(*_playerBar)->AnchoredPosition());
  _playerPlaced = RectTransform::Of(*_playerBar)->AnchoredPosition();
  _playerBody = BodyScreenRect(hero, _cameraManager->GetCamera());
}

std::optional<Rect> BodyScreenRect(const Ref<Entity>& character, const Ref<Camera>& camera) {
  // Asked on every frame, as the bars' heights are (`HPBarsManager`): the body is read from the view's own class, with
  // no handle made and nothing kept, which the next step would mark out of date.
  const auto* view = character && camera ? ObjectCast<CharacterView>(character->GameObjectController.Get()) : nullptr;
  if (!view) return std::nullopt;
  const Ref<SkinnedMeshRenderer>& body = view->CharacterView::GetSkinnedMeshRenderer();
  if (!body || !body->IsActiveAndEnabled()) return std::nullopt;
  return camera->WorldToScreenRect(body->UnkeptBounds());
}

Vector2 HPBarsScreen::StepAllyAside(const Ref<HealthBar>& bar, const HPBarData& data, Vector2 shown) {
  const std::optional<Rect> hero = PlayerBarScreenRect();
  const Rect own = bar->ShownScreenRect();
  if (!hero || own.width <= 1) return shown;
  const Rect clear = AsideClearOf(*hero);
  const bool leansRight = AllyLeansRight(data.Id, own, clear);
  float pixels = !own.Overlaps(clear) ? 0 : leansRight ? clear.XMax() - own.XMin() : clear.XMin() - own.XMax();
  pixels = PastTheHerosBody(own, pixels, leansRight);
  pixels = PastThePetsGauges(own, pixels, leansRight);
  if (pixels == 0) return shown;
  shown.x += pixels * bar->ShownCanvasRect().width / own.width;
  bar->RefreshView(shown, data.Health);
  return shown;
}

bool HPBarsScreen::AllyLeansRight(int id, const Rect& own, const Rect& clear) {
  // An ally, as the squire, keeps at the hero's back, where its bar would sit on his number: it steps to the side that
  // it leans to, which changes only once it leans clearly the other way, so that a bar right behind his does not
  // flicker.
  const float lean = own.Center().x - clear.Center().x;
  bool& leansRight = _allyLeansRight.try_emplace(id, lean >= 0).first->second;
  leansRight = SideLeanedTo(leansRight, lean, own.width);
  return leansRight;
}

float HPBarsScreen::PastTheHerosBody(const Rect& own, float pixels, bool leansRight) const {
  // One that stands a little over the hero, behind him, would cross his body under his bar: it steps on past that
  // too, to the same side.
  const std::optional<Rect> body = PlayerBodyScreenRect();
  if (!body) return pixels;
  const Rect bodyClear = AsideClearOf(*body);
  if (!MovedAlong(own, pixels).Overlaps(bodyClear)) return pixels;
  return leansRight ? std::max(pixels, bodyClear.XMax() - own.XMin()) : std::min(pixels, bodyClear.XMin() - own.XMax());
}

float HPBarsScreen::PastThePetsGauges(const Rect& own, float pixels, bool leansRight) const {
  // A pet's gauge steps off the hero's bar too, and may hang where this one stands or comes to: it goes on past
  // it, away from the hero's.
  const Ref<Camera> camera = _cameraManager->GetCamera();
  for (const auto& [id, other] : _healthBars) {
    if (!ObjectCast<WorldHealthBar>(other.Get())) continue;
    const std::optional<Rect> gauge = other.As<WorldHealthBar>()->GaugeScreenRect(camera);
    if (!gauge) continue;
    const Rect pet = AsideClearOf(*gauge);
    if (!MovedAlong(own, pixels).Overlaps(pet)) continue;
    pixels = leansRight ? pet.XMax() - own.XMin() : pet.XMin() - own.XMax();
  }
  return pixels;
}

void HPBarsScreen::RegisterBoss(const HPBarData& data) {
  if (!_bossBar) {
    _bossBar = TakeBar(data.BarId);
    if (_bossBar) {
      // The pool makes its copies where the camera looks, which leaves a canvas bar anywhere, and where depends on
      // the room that the pool was filled in: the boss's bar, which no character carries, stands at its anchors.
      RectTransform::Of(*_bossBar)->SetAnchoredPosition(Vector2::Zero);
      _bossBar->UpdatePercents(1);
      // The boss's bar is fixed along the top, which the hero's nears by the top gate of a tall room and gives way
      // under; his own is the one to read, so it is drawn over the boss's as it is over the monsters'.
      if (_playerBar) _playerBar->GetTransform()->SetAsLastSibling();
    } else {
      LogWarning("[HP] Gamepool without boss health screen?");
    }
  }
  _bossHealths.try_emplace(data.Id, data.Health);
}

void HPBarsScreen::RefreshBossBar(const HPBarData& data, const Ref<Entity>& boss) {
  if (boss && boss->GameObjectController) _bossesRefreshed.push_back(BossBodyOf(data.Id, boss->GameObjectController));
  RegisterBoss(data);
  _bossHealths[data.Id] = data.Health;
  if (_bossBar) _bossBar->RefreshView(ToCanvas(data.Position), {BossHealth(), _aggregatedBossHealth});
}

Ref<SkinnedMeshRenderer> HPBarsScreen::BossBodyOf(int id, const Ref<BaseGameObjectController>& view) {
  BossBody& known = _bossBodies[id];
  if (known.view != view || !known.body || !known.body->IsActiveAndEnabled())
    known = {view, view->GetComponentInChildren<SkinnedMeshRenderer>()};
  return known.body;
}

void HPBarsScreen::ShowMark(const HPBarData& data) {
  const Ref<HealthBar> own = FindBar(data.Id);
  const Ref<HealthBar> bar = own ? own : _bossBar;
  if (!bar) return;

  HealthBarEffectContainer& marks = *bar->EffectContainer();
  if (data.Type == HPBarActionType::SetArmor || data.Type == HPBarActionType::SetBrokenArmor) {
    marks.ShowArmorEffect(data.Armor, data.Type == HPBarActionType::SetBrokenArmor);
  } else if (data.Type == HPBarActionType::SetHunting) {
    marks.SetHunted(true);
  } else {
    marks.SetArmorStrike(data.Type == HPBarActionType::ActiveArmorStrike);
  }
}

void HPBarsScreen::RemoveBar(int id) {
  const auto boss = _bossHealths.find(id);
  if (boss == _bossHealths.end()) {
    ReturnBar(FindBar(id));
    _healthBars.erase(id);
    _outOfSight.erase(id);
    _allyLeansRight.erase(id);
    return;
  }

  if (!_bossBar) return;
  boss->second.x = 0;
  if (BossHealth() > 0) return;
  RemoveBossBar();
  OnRemoveBossHpBar.Raise();
}

void HPBarsScreen::RemoveBossBar() {
  ReturnBar(std::exchange(_bossBar, nullptr));
  _bossHealths.clear();
  _bossBodies.clear();
}

void HPBarsScreen::RemoveAllBars() {
  for (const auto& [id, bar] : _healthBars) ReturnBar(bar);
  _healthBars.clear();
  _outOfSight.clear();
  _allyLeansRight.clear();
  RemoveBossBar();
}

float HPBarsScreen::BossHealth() const {
  float health = _aggregatedBossHealth;
  for (const auto& [id, boss] : _bossHealths) health -= boss.y - boss.x;
  return health;
}

std::optional<float> HPBarsScreen::HudEdge() const {
  if (std::exchange(_hudEdgeFrame, Time::FrameCount()) == Time::FrameCount()) return _hudEdge;
  const Ref<HUDScreen> hud = ShownHud();
  // The boss's bar hangs under the top row, across most of the view, and the line that names a new ability over it;
  // the wave line, under the top row, for as long as a room sends its waves, and the room's number as a room
  // ends, while the hero walks up to the gate: by the top gate a bar's number would sit on any of them, so the bars
  // give way under whichever of them reaches lowest.
  // The line stands beside the room in a window that leaves it room there: it hangs over no bar.
  _hudEdge.reset();
  std::optional<Rect> line = hud ? hud->NewAbilityLineScreenRect() : std::nullopt;
  const float middle = static_cast<float>(Screen::Width()) / 2;
  if (line && (line->XMin() > middle || line->XMax() < middle)) line.reset();
  for (const std::optional<Rect>& above : {BossBarScreenRect(), line, hud ? hud->WaveLineScreenRect() : std::nullopt,
                                           hud ? hud->RoomNumberScreenRect() : std::nullopt}) {
    if (above) _hudEdge = std::min(_hudEdge.value_or(kNoEdge), ScreenToCanvas(*above).YMin());
  }
  if (const std::optional<float> top = hud ? TopRowEdge(hud) : std::nullopt)
    _hudEdge = std::min(_hudEdge.value_or(kNoEdge), *top);
  if (_hudEdge) *_hudEdge -= _hudGap;
  return _hudEdge;
}

std::optional<float> HPBarsScreen::TopRowEdge(const Ref<HUDScreen>& hud) const {
  const uint32_t changes = RectTransform::Of(*hud)->LayoutChanges();
  if (_topRow.hud != hud || _topRow.changes != changes || _topRow.screen != Screen::Size()) {
    const std::optional<Rect> top = hud->TopPanelScreenRect();
    _topRow = {hud, changes, Screen::Size(), top ? std::optional(ScreenToCanvas(*top).YMin()) : std::nullopt};
  }
  return _topRow.edge;
}

void HPBarsScreen::KeepUnderTheHud(const Ref<HealthBar>& bar, Vector2 canvasPosition) const {
  const std::optional<float> under = HudEdge();
  // No bar reaches this far over its point, with its number and marks: the many that hang lower are let be.
  if (!under || canvasPosition.y + _sightMargin < *under) return;
  // The box of its parts is kept while they stay as they were, and moves with it.
  const float over = bar->ShownCanvasRect().YMax() - *under;
  if (over <= 0) return;
  RectTransform::Of(*bar)->SetAnchoredPosition(canvasPosition + Vector2::Down * over);
}

bool HPBarsScreen::IsOutOfSight(int id, Vector3 position) const {
  const auto found = _outOfSight.find(id);
  if (found == _outOfSight.end()) return false;
  const auto& [shown, height] = found->second;
  // A canvas that has grown with the window may have brought the bar back into sight where it waits.
  return IsOutOfSight(shown) && IsOutOfSight(ToCanvas(position + Vector3::Up * height));
}

bool HPBarsScreen::IsOutOfSight(Vector2 canvasPosition) const {
  const Vector2 reach = _canvasRect->Size() / 2 + Vector2::One * _sightMargin;
  return std::abs(canvasPosition.x) > reach.x || std::abs(canvasPosition.y) > reach.y;
}

const Ref<HealthBar>& HPBarsScreen::FindBar(int id) const {
  const auto found = _healthBars.find(id);
  return found != _healthBars.end() ? found->second : kNoBar;
}

Ref<HealthBar> HPBarsScreen::TakeBar(const std::string& barId) {
  const Ref<HealthBar> bar = _gamePool->HpBarPool->TrySpawn(barId);
  if (!bar) return nullptr;
  bar->GetTransform()->SetParent(_canvasRect, /*worldPositionStays=*/false);
  bar->GetTransform()->SetLocalScale(Vector3::One);
  bar->GetSceneObject()->SetActive(true);
  // The pool's bars are shared by all kinds of character: one may come back faded from the hero.
  if (const Ref<CanvasGroup> group = bar->GetSceneObject()->GetComponent<CanvasGroup>()) group->alpha = 1;
  // A portal's countdown stands over the boss's bar.
  bar->Init(barId, _localDataBase->GameModeStates == GameModeState::Rotational &&
                       _localDataBase->CurrentStageMode() == StageMode::Portal);
  return bar;
}

void HPBarsScreen::ReturnBar(const Ref<HealthBar>& bar) {
  if (bar) _gamePool->HpBarPool->DespawnCanvas(bar->GetSceneObject(), {.HideType = HideCanvasType::HideGameObject});
}

}  // namespace torvane
