#pragma once

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_particles.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/run/player_progress.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/bars/health_bar.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/run/damage/damage_view_manager.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/sharper/sharper_cards_data.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"

namespace torvane {

/// Where a thrown word's letters stand on the screen: they fill about three quarters of its font size, about the middle
/// of its label.
inline Rect LettersOnScreen(const DamageUIElement& element) {
  const Ref<RectTransform> rect = RectTransform::Of(element);
  const float perUnit = rect->ScreenRect().width / rect->Size().x;
  const Vector2 size = Vector2{element.GetText()->PreferredWidth(), 0.75f * element.GetText()->FontSize()} * perUnit;
  return Rect(rect->ScreenRect().Center() - size / 2, size);
}

/// A room in play, with finders for what its screens show over it.
class RunScreensRoomTest : public RoomTest {
 protected:
  static Ref<HUDScreen> Hud() { return Get<ScreenManager>()->GetLoadedScreen<HUDScreen>(ScreensNames::GameHud()); }
  static Ref<HPBarsScreen> Bars() { return Get<ScreenManager>()->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars); }
  /// The screen of the thrown numbers and words.
  static Ref<ScreenBase> Damage() { return Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Damage); }

  /// The bar of that kind ("Default" is the hero's), the last that the bars' screen holds.
  static Ref<HealthBar> BarOf(std::string_view id) {
    Ref<HealthBar> found;
    for (const Ref<HealthBar>& bar : Bars()->GetComponentsInChildren<HealthBar>()) {
      if (bar->BarId() == id) found = bar;
    }
    return found;
  }

  /// How far over what was hit a word starts, in screen pixels: the damage screen's start distance
  /// (`ui/run/bars.set.yaml`), 230 of its canvas's units.
  static float WordStart() {
    const Ref<RectTransform> canvas = RectTransform::Of(*Damage());
    return 230 * canvas->ScreenRect().height / canvas->Size().y;
  }

  /// A point of the floor straight ahead of the hero, so far up the view that a word thrown there starts at that
  /// height of the screen.
  static Vector3 WhereAWordStartsAt(float screenY) {
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    Vector3 point = PositionOf(Hero());
    while (std::abs(camera->WorldToScreenPoint(point).y - screenY) > WordStart()) point.z += 0.05f;
    return point;
  }

  /// A monster that stands, on the screen, just under each of `boxes` takes a plain hit and a critical one: neither
  /// the numbers nor the words that they throw cross any of the boxes in their flight.
  void ExpectHitsJustUnderToFlyClearOf(const std::vector<Rect>& boxes) {
    const Ref<Camera> camera = Get<CameraManager>()->GetCamera();
    for (const Rect& box : boxes) {
      const Ray ray = camera->ScreenPointToRay(box.Center() + Vector2::Down * box.height * 0.6f);
      const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
      Get<DamageViewManager>()->AddDamage(DamageIntScreenData{-122, ground, "Default"});
      Get<DamageViewManager>()->AddDamage(DamageStringScreenData{"-522!", ground, "CritDamage"});
    }
    const auto damage = Damage();
    const Ref<TextParticles> numbers = damage->GetComponentInChildren<TextParticles>();
    int seen = 0;
    for (int frame = 0; frame < 25; ++frame) {
      player.Wait(0.02f);
      std::vector<Rect> shown = numbers->ScreenRects();
      for (const Ref<DamageUIElement>& element : damage->GetComponentsInChildren<DamageUIElement>()) {
        if (element->GetSceneObject()->ActiveInHierarchy()) shown.push_back(LettersOnScreen(*element));
      }
      for (const Rect& thrown : shown) {
        ++seen;
        for (const Rect& box : boxes)
          EXPECT_FALSE(thrown.Overlaps(box))
              << "frame " << frame << " " << thrown.x << "," << thrown.y << " " << thrown.width << "x" << thrown.height
              << " on " << box.x << "," << box.y << " " << box.width << "x" << box.height;
      }
    }
    EXPECT_GT(seen, 0);
  }

  /// The letters on the screen of each word of that text that shows now.
  static std::vector<Rect> WordsShown(std::string_view text) {
    std::vector<Rect> words;
    for (const Ref<DamageUIElement>& element : Damage()->GetComponentsInChildren<DamageUIElement>()) {
      if (element->GetSceneObject()->ActiveInHierarchy() && element->GetText()->GetText() == text)
        words.push_back(LettersOnScreen(*element));
    }
    return words;
  }
};

/// The quiet room of `PlayQuietRoom`, with the manager of the ability screens at hand and what their offers gave.
class RunScreensTest : public RunScreensRoomTest {
 protected:
  using Names = std::vector<std::string>;

  static constexpr float kOpeningSeconds = 2;
  static constexpr float kGameSeconds = 2.5f;

  void SetUp() override {
    RunScreensRoomTest::SetUp();
    PlayQuietRoom();
    view = Get<AbilitiesViewManager>();
  }

  Action<Ref<BaseEffect>> Take() {
    return {view, [this](Ref<BaseEffect> effect) { taken.push_back(effect->EffectTypeName()); }};
  }

  Task<> Offer(Names fixed = {}, std::string chest = {}) {
    return view->ChooseAbilityAsync(Take(), 3, std::move(fixed), 0, std::move(chest));
  }

  AbilitiesViewManager::SharperCallback KeepCard() {
    return {view, [this](const SharperCardsData& result) { cards.push_back(result.SelectedCard); }};
  }

  void TapWhenReady(const std::string& target) {
    player.Wait(kOpeningSeconds);
    player.Tap(target);
  }

  /// A tap, or a key, and the time that what it opens or closes takes to settle.
  void TapAndWait(const std::string& target) {
    player.Tap(target);
    player.Wait(kOpeningSeconds);
  }
  void KeyAndWait(const std::string& key) {
    player.Key(key);
    player.Wait(kOpeningSeconds);
  }

  static PlayerProgress& Progress() { return *Get<LocalDataBase>()->PlayerProgress; }
  static bool IsOpen(const char* screen) { return Get<ScreenManager>()->IsScreenOpen(screen); }

  Ref<AbilitiesViewManager> view;
  Names taken;
  std::vector<SharperCard> cards;
};

/// A room as long as the tallest of a chapter, whose far end the camera shows only as the hero walks up to it.
class TallRoomScreensTest : public RunScreensRoomTest {
 protected:
  /// With a still slime and the hero holding his fire.
  void PlayQuietTallRoom() {
    std::string grid;
    for (int row = 1; row < 17; ++row) grid += ".........\n";
    PlayRoom(grid + "....s....");
    HoldFire();
    Pacify(Enemies().front());
  }
};

}  // namespace torvane
