#include "game/ui/run/damage/damage_view_manager.h"

#include <algorithm>

#include "engine/async/time.h"
#include "engine/base/animation_curve.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/serial/archive.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_particles.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/vantoric_cheat.h"
#include "game/tutorial/scenarios/scenario_manager.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/run/hud/ability_icons.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/moveables_screen_base.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

/// Plain amounts as particles of one text renderer: a busy room throws hundreds, and none needs an object.
struct DamageWithParticleSystem {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, _textPS, _psScaleMul, _randomStartPosition); }

  Ref<TextParticles> _textPS;
  float _psScaleMul = 1;
  /// The largest random offset from the point that was hit, on each axis.
  Vector3 _randomStartPosition;
};

/// The numbers and words that spring from a hit. They run on real time.
class DamageScreen final : public MoveablesScreenBase {
 public:
  void Describe(Archive& archive) override {
    MoveablesScreenBase::Describe(archive);
    TORVANE_FIELDS(archive, _usePSForInts, _psDamage, _showDamageTime, _scaleCurve, _fadeCurve, _startDistance,
                   _flightDistance, _flightAside, _flightUp, _wordGap, _topRowHeight);
  }

  void Show(const DamageIntScreenData& data) {
    if (!_usePSForInts || !_psDamage._textPS) return Show({std::to_string(data.Amount), data.Position, data.Type});
    const Ref<Camera> camera = _cameraManager->GetCamera();
    if (!VantoricCheat::Get()->ShowDamage() || !camera) return;
    const Vector3 reach = _psDamage._randomStartPosition;
    const Vector3 offset{Random::RangeFloat(-reach.x, reach.x), Random::RangeFloat(-reach.y, reach.y),
                         Random::RangeFloat(-reach.z, reach.z)};
    const DamageViewData style = _damageContainer->GetDamageData(data.Type);
    KeepNumbersClearOfTheHerosBarAndTheHud();
    _psDamage._textPS->Spawn(camera->WorldToScreenPoint(data.Position + offset), std::to_string(data.Amount),
                             style.DamageColor, _psDamage._psScaleMul * static_cast<float>(style.FontSize));
  }

  /// A message for which the pool has no element is dropped.
  void Show(const DamageStringScreenData& data) {
    if (!VantoricCheat::Get()->ShowDamage()) return;
    const Ref<DamageUIElement> element = _gamePool->DamageScreenPool->TrySpawn();
    if (!element) return;

    const DamageViewData style = _damageContainer->GetDamageData(data.Type);
    element->GetText()->SetText(data.Message);
    element->GetText()->SetFontSize(static_cast<float>(style.FontSize));
    element->GetText()->color = style.DamageColor;
    element->GetTransform()->SetParent(_canvasRect, /*worldPositionStays=*/false);
    element->GetSceneObject()->SetActive(true);

    const Vector2 direction{Random::RangeFloat(-_flightAside, _flightAside),
                            Random::RangeFloat(_flightUp.x, _flightUp.y)};
    DamageMessageData word{Time::UnscaledNow(), element, direction.Normalized(), data.Position};
    word.Lift = LiftClearOfOthers(word);
    word.Shift = ShiftOffTheHud(word);
    _damageList.push_back(word);
    PlaceAll();
  }

  /// An amount stays where it was thrown, clear of the hero's health, while he walks on, and his health would walk
  /// onto it: a shield's "0" thrown at a monster who stands over him would hide his bar. It steps off it, as a word
  /// does.
  void StepAmountsOffTheHerosBar() const {
    const std::optional<Rect> hero = HerosBarOnScreen();
    if (hero && _psDamage._textPS) _psDamage._textPS->StepOffOf(*hero);
  }

 private:
  struct DamageMessageData {
    float SpawnTime;
    Ref<DamageUIElement> DamageElement;
    Vector2 Direction;
    Vector3 Position;
    /// Canvas units above its own path, to start clear of what already shows there.
    float Lift = 0;
    /// Canvas units off its own path, to fly clear of the HUD's buttons.
    Vector2 Shift;
  };

  void Update() override {
    std::erase_if(_damageList, [this](const DamageMessageData& number) {
      // A change of level empties the pool, and takes the elements with it.
      if (!number.DamageElement) return true;
      if ((Time::UnscaledNow() - number.SpawnTime) / _showDamageTime <= 1) return false;
      _gamePool->DamageScreenPool->DespawnCanvas(number.DamageElement->GetSceneObject(),
                                                 {.HideType = HideCanvasType::HideGameObject});
      return true;
    });
    PlaceAll();
  }

  /// A pile of hits on a monster just in front of the hero goes down towards him, and would cover his health; and
  /// numbers that rise by a button of the HUD would hide it, and be hidden under it. A word, such as a critical hit's,
  /// flies up over the monsters beyond the one that took it, and is drawn over the numbers that their hits throw there.
  void KeepNumbersClearOfTheHerosBarAndTheHud() const {
    std::vector<Rect>& keepClear = _psDamage._textPS->keepClear;
    keepClear = WordScreenRects();
    _psDamage._textPS->keepOff = HudScreenRects();
    if (const std::optional<Rect> hero = HerosBarOnScreen()) keepClear.push_back(*hero);
  }

  /// Empty while the health bars are not loaded.
  Ref<HPBarsScreen> LoadedBars() const {
    const Ref<ScreenManager>& screens = GetScreenManager();
    return screens ? screens->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars) : nullptr;
  }

  /// The words that show, as big as they grow, in screen pixels.
  std::vector<Rect> WordScreenRects() const {
    std::vector<Rect> rects;
    const float pixelsPerUnit = _canvasRect->ScreenRect().width / _canvasRect->Size().x;
    for (const DamageMessageData& word : _damageList) {
      if (!word.DamageElement) continue;
      const Vector2 size = LetterBox(word, Progress(word)).Size() * pixelsPerUnit;
      rects.emplace_back(RectTransform::Of(*word.DamageElement)->ScreenRect().Center() - size / 2, size);
    }
    return rects;
  }

  /// The HUD's buttons, the row along its top with the room's number under it, the line that names a new ability and
  /// the ability icons, in screen pixels.
  std::vector<Rect> HudScreenRects() const {
    const Ref<HUDScreen> hud = ShownHud();
    if (!hud) return {};
    std::vector<Rect> rects = KeptOffOfTheHud(*hud);
    if (const std::optional<Rect> top = hud->TopPanelScreenRect()) rects.push_back(*top);
    if (const std::optional<Rect> number = hud->RoomNumberScreenRect()) rects.push_back(*number);
    return rects;
  }

  /// What no word or number may cross, in screen pixels: the buttons and the ability icons down the left, which it
  /// would hide or slip under, and the line that names a new ability, which would dim it.
  std::vector<Rect> KeptOffOfTheHud(const HUDScreen& hud) const {
    std::vector<Rect> rects = hud.ButtonScreenRects();
    if (const std::optional<Rect> line = hud.NewAbilityLineScreenRect()) rects.push_back(*line);
    std::ranges::copy(AbilityIconScreenRects(), std::back_inserter(rects));
    return rects;
  }

  /// The ability icons that show, in screen pixels.
  std::vector<Rect> AbilityIconScreenRects() const {
    const Ref<ScreenManager>& screens = GetScreenManager();
    const Ref<ScreenBase> strip = screens ? screens->GetLoadedScreen(ScreensNames::AbilityIconsViewScreen) : nullptr;
    if (!strip || !strip->IsActive()) return {};
    std::vector<Rect> rects;
    for (const Ref<AbilityIconView>& icon : strip->GetComponentsInChildren<AbilityIconView>()) {
      if (const std::optional<Rect> shown = engine::ShownScreenRect(*icon)) rects.push_back(*shown);
    }
    return rects;
  }

  /// How far a word must be moved, sideways, up or down, for none of its flight to cover a button of the HUD or the
  /// line of a new ability. The ceiling already holds it under the top row, pause button and all, and a word held
  /// there must stay where the words pressed against it are stacked.
  Vector2 ShiftOffTheHud(const DamageMessageData& word) const {
    const Ref<HUDScreen> hud = ShownHud();
    if (!hud) return Vector2::Zero;
    std::vector<Rect> buttons;
    for (const Rect& box : KeptOffOfTheHud(*hud)) buttons.push_back(ScreenToCanvas(box));
    const Rect start = LetterBox(word, 0), end = LetterBox(word, 1);
    const Vector2 top{std::max(start.XMax(), end.XMax()), std::min(std::max(start.YMax(), end.YMax()), Ceiling())};
    const Rect flight =
        Rect::MinMax(Vector2::Min(start.Min(), end.Min()), Vector2::Max(Vector2::Min(start.Min(), end.Min()), top));
    const Vector2 view = _canvasRect->Size();
    return MoveOff(flight, buttons, Rect(-view / 2, view));
  }

  /// Where a word stands and how big it grows at its largest, in canvas units.
  Rect LetterBox(const DamageMessageData& word, float progress) const {
    const Vector2 size = SizeOf(word, PeakScale());
    return {PlaceOf(word, progress) - size / 2, size};
  }

  static Vector2 SizeOf(const DamageMessageData& word, float scale) {
    const Ref<Text>& text = word.DamageElement->GetText();
    return Vector2{text->PreferredWidth(), text->FontSize()} * scale;
  }

  /// A word's box with the gap that it keeps from what it is moved clear of, all round.
  Rect Spaced(Vector2 centre, Vector2 size) const {
    return {centre - size / 2 - Vector2::One * _wordGap, size + Vector2::One * 2 * _wordGap};
  }

  /// The largest that the scale's curve grows a word, never less than its own size.
  float PeakScale() const {
    float peak = 1;
    for (float at = 0; at <= 1; at += kCurveSampleStep) peak = std::max(peak, _scaleCurve.Evaluate(at));
    return peak;
  }

  /// Two words thrown at once, or a word beside the numbers of the hit that earned it, would run together: the new one
  /// goes up above each that it would cover. The older words are ahead of it on paths of the same speed, so it stays
  /// clear of them.
  float LiftClearOfOthers(const DamageMessageData& word) const {
    std::vector<Rect> others;
    for (const DamageMessageData& older : _damageList) {
      if (older.DamageElement) others.push_back(LetterBox(older, Progress(older)));
    }
    if (_psDamage._textPS) {
      for (const Rect& number : _psDamage._textPS->ScreenRects()) others.push_back(ScreenToCanvas(number));
    }
    float lift = 0;
    const Rect start = LetterBox(word, 0);
    for (size_t nudge = 0; nudge < others.size(); ++nudge) {
      const Rect box(start.Min() + Vector2::Up * (lift - _wordGap) - Vector2::Right * _wordGap,
                     start.Size() + Vector2::One * 2 * _wordGap);
      const auto covered = std::ranges::find_if(others, [&](const Rect& other) { return other.Overlaps(box); });
      if (covered == others.end()) break;
      lift = covered->YMax() + _wordGap - start.y;
    }
    return lift;
  }

  /// The hero's health bar and its number, in screen pixels; empty while he has none.
  std::optional<Rect> HerosBarOnScreen() const {
    const Ref<HPBarsScreen> bars = LoadedBars();
    return bars ? bars->PlayerBarScreenRect() : std::nullopt;
  }

  /// The same in canvas units.
  std::optional<Rect> HerosBar() const {
    const std::optional<Rect> hero = HerosBarOnScreen();
    return hero ? std::optional(ScreenToCanvas(*hero)) : std::nullopt;
  }

  /// How far from the middle of the view a word `width` wide may stand and still show whole, in canvas units. It keeps
  /// its gap from the edge: its outline lies outside its width, and a critical hit's "!" pressed against the edge of
  /// the view would read as cut off.
  float RoomAside(float width) const { return std::max(_canvasRect->Size().x - width - 2 * _wordGap, 0.f) / 2; }

  /// Where a word `width` wide, centred at `x`, stands beside `bar`: on the side it leans to, or on the other where
  /// the view has no room for it there.
  float AsideOf(Rect bar, float x, float width) const {
    const float room = RoomAside(width);
    const float right = bar.XMax() + _wordGap + width / 2, left = bar.XMin() - _wordGap - width / 2;
    if (x >= bar.Center().x) return right <= room ? right : std::max(left, -room);
    return left >= -room ? left : std::min(right, room);
  }

  /// How high a word may reach, in canvas units: under the row along the top of the HUD, under the room's number and
  /// the wave line while they show, and under a boss's health while it shows.
  float Ceiling() const {
    float ceiling = _canvasRect->Size().y / 2 - _topRowHeight;
    const auto under = [&](const std::optional<Rect>& screen, bool lineBetween = false) {
      if (!screen) return;
      const Rect box = ScreenToCanvas(*screen);
      ceiling = std::min(ceiling, box.YMin() - (lineBetween ? std::max(box.height, _wordGap) : _wordGap));
    };
    if (const Ref<HPBarsScreen> bars = LoadedBars()) under(bars->BossBarScreenRect());
    if (const Ref<HUDScreen> hud = ShownHud()) {
      under(hud->TopPanelScreenRect());
      under(hud->WaveLineScreenRect());
      // The room's number is words too: a word held just under it, the last blow's critical one, would read as part of
      // its line ("Room 3 -437!"), so a line's height stands between them.
      under(hud->RoomNumberScreenRect(), /*lineBetween=*/true);
    }
    return ceiling;
  }

  float Progress(const DamageMessageData& word) const {
    return Clamp01((Time::UnscaledNow() - word.SpawnTime) / _showDamageTime);
  }

  Vector2 PlaceOf(const DamageMessageData& word, float progress) const { return PlaceOf(word, progress, Ceiling()); }

  /// `ceiling` is that of `Ceiling`, worked out once for all the words of a frame.
  Vector2 PlaceOf(const DamageMessageData& word, float progress, float ceiling) const {
    Vector2 at = ToCanvas(word.Position) + word.Direction * (_startDistance + _flightDistance * progress) +
                 Vector2::Up * word.Lift;
    const Vector2 size = SizeOf(word, _scaleCurve.Evaluate(progress));
    // A word thrown at a side of the view moves in until it shows whole.
    const float room = RoomAside(size.x);
    at.x = Clamp(at.x, -room, room);
    // Nor does it rise into the bars along the top.
    at.y = std::min(at.y, ceiling - size.y / 2);
    // Worked out from the places that the two clamps give.
    return at + word.Shift;
  }

  /// Where a word of `size` that the ceiling holds at `at` ends: under each of the `placed` words that it would cover,
  /// and aside of the hero's health where that lies in its way.
  Vector2 StackUnderOlderWords(Vector2 at, Vector2 size, const std::vector<Rect>& placed,
                               const std::optional<Rect>& hero) const {
    for (size_t nudge = 0; nudge < 2 * (placed.size() + 1); ++nudge) {
      const Rect box = Spaced(at, size);
      if (hero && hero->Overlaps(box)) {
        at.x = AsideOf(*hero, at.x, size.x);
        continue;
      }
      const auto covered = std::ranges::find_if(placed, [&](const Rect& older) { return older.Overlaps(box); });
      if (covered == placed.end()) break;
      at.y = covered->YMin() - _wordGap - size.y / 2;
    }
    return at;
  }

  /// Places every word, the oldest first, above the hero's health where it would cover it. Words that rise from a crowd
  /// by the far wall all end pressed against the ceiling, where they would run together: one that the ceiling holds
  /// goes under each older one that it would cover, and aside of the hero's health when he stands there too, by the top
  /// gate of a tall room.
  void PlaceAll() const {
    // The ability icons hang below the ceiling at the left, where such a word would be stacked onto them.
    std::vector<Rect> placed;
    for (const Rect& icon : AbilityIconScreenRects()) placed.push_back(ScreenToCanvas(icon));
    const float ceiling = Ceiling();
    const std::optional<Rect> hero = HerosBar();
    for (const DamageMessageData& word : _damageList) {
      if (!word.DamageElement) continue;
      const float progress = Progress(word);
      const float scale = _scaleCurve.Evaluate(progress);
      const Vector2 size = SizeOf(word, scale);
      Vector2 at = PlaceOf(word, progress, ceiling);
      // A word stays where it was thrown while the hero walks on, and his health would walk into it from below.
      if (hero && hero->Overlaps(Spaced(at, size))) {
        at.y = std::min(hero->YMax() + 2 * _wordGap + size.y / 2, ceiling - size.y / 2);
      }
      if (at.y + size.y / 2 >= ceiling - _wordGap / 2) at = StackUnderOlderWords(at, size, placed, hero);
      placed.emplace_back(at - size / 2, size);
      word.DamageElement->SetPosition(at);
      word.DamageElement->GetTransform()->SetLocalScale(Vector3::One * scale);
      word.DamageElement->SetFade(_fadeCurve.Evaluate(progress));
    }
  }

  bool _usePSForInts = false;
  DamageWithParticleSystem _psDamage;
  float _showDamageTime = 0.5f;
  AnimationCurve _scaleCurve;
  AnimationCurve _fadeCurve;
  /// In canvas units from the point that was hit, at the start of a word's flight and over it.
  float _startDistance = 230;
  float _flightDistance = 100;
  /// A word's way, before it is made one long: aside by up to `_flightAside` either way, and up by a share in
  /// `_flightUp`.
  float _flightAside = 0.3f;
  Vector2 _flightUp{0.5f, 1};
  /// In canvas units, between a word and what it is moved clear of.
  float _wordGap = 12;
  /// Of a word's flight, between the points at which its scale's curve is read for the largest that it grows.
  static constexpr float kCurveSampleStep = 0.05f;
  /// In canvas units down from the top of the view, which no word reaches even while the HUD is hidden.
  float _topRowHeight = 130;
  Inject<GamePool> _gamePool;
  Inject<DamageContainer> _damageContainer;
  std::vector<DamageMessageData> _damageList;
};

TORVANE_TYPE(DamageScreen);
TORVANE_TYPE(DamageUIElement);
TORVANE_TYPE(DamageContainer);

void DamageUIElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _text);
}

void DamageUIElement::SetPosition(Vector2 canvasPosition) {
  RectTransform::Of(*this)->SetAnchoredPosition(canvasPosition);
}

void DamageUIElement::SetFade(float alpha) { _text->color.a = alpha; }

void DamageViewData::Describe(Archive& archive) { TORVANE_FIELDS(archive, DamageColor, FontSize); }

void DamageContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, _damagePrefabRef, _info); }

DamageViewData DamageContainer::GetDamageData(const std::string& key) const {
  const DamageViewData* style = _info.Find(key);
  return style ? *style : DamageViewData();
}

void DamageViewManager::AddDamage(const DamageIntScreenData& data) {
  const Ref<DamageScreen> screen = LoadedScreen();
  if (!screen) return;
  screen->Show(data);
  if (_scenarioManager->IsWriting()) _scenarioManager->ProcessDamage(data);
}

void DamageViewManager::AddDamage(const DamageStringScreenData& data) {
  const Ref<DamageScreen> screen = LoadedScreen();
  if (!screen) return;
  screen->Show(data);
  if (_scenarioManager->IsWriting()) _scenarioManager->ProcessDamage(data);
}

void DamageViewManager::StepAmountsOffTheHerosBar() {
  if (const Ref<DamageScreen> screen = LoadedScreen()) screen->StepAmountsOffTheHerosBar();
}

Ref<DamageScreen> DamageViewManager::LoadedScreen() const {
  return _screenManager->GetLoadedScreen<DamageScreen>(ScreensNames::Damage);
}

}  // namespace torvane
