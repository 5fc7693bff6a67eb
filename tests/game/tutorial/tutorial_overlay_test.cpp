#include <map>

#include "content/gallery/screen_samples.h"
#include "engine/assets/assets.h"
#include "engine/assets/prefabs.h"
#include "engine/inject/container.h"
#include "engine/inject/scene_context.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/di_resolve.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/inventory/inventory_manager.h"
#include "game/tutorial/menu_tutorial_conditions.h"
#include "game/tutorial/overlay/tutorial_dark_screen.h"
#include "game/tutorial/overlay/weapon_tutorial.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/settings/settings_config.h"
#include "support/game/game_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

/// The overlay over the real menu.
class TutorialOverlayTest : public GameTest {
 protected:
  void SetUp() override {
    BootToMenu();
    _screens = Get<ScreenManager>();
  }

  /// Opens the overlay on a key that has no tutorial, so that only what the test does shows on it.
  Ref<ScreenBase> OpenOverlay() {
    _screens->ShowScreen(ScreensNames::TutorialDarkScreen, New<TutorialDarkScreenInMetaData>("Nothing"));
    StepSeconds(0.2f);
    return _screens->GetLoadedScreen(ScreensNames::TutorialDarkScreen);
  }

  /// A button on the menu, with a group of its own at that alpha if one is given.
  Ref<SceneObject> MenuButton(std::optional<float> alpha) {
    const Ref<SceneObject> button = Spawn("{use: ui/kit/button, text: Go}");
    button->GetTransform()->SetParent(_screens->GetLoadedScreen(ScreensNames::Menu)->GetTransform(), false);
    if (alpha) button->AddComponent<CanvasGroup>()->alpha = *alpha;
    return button;
  }

  Ref<ScreenManager> _screens;
};

TEST_F(TutorialOverlayTest, ALiftedButtonActsForItsSourceAndComesBackAsItWas) {
  const Ref<TutorialScreenBase> weapon = OpenOverlay()->GetComponentInChildren<WeaponTutorial>(true);
  for (const std::optional<float> alpha : {std::optional(0.5f), std::optional<float>()}) {
    const Ref<SceneObject> source = MenuButton(alpha);
    int presses = 0;
    source->GetComponent<Button>()->OnClick.Subscribe(kNoOwner, [&presses] { ++presses; });

    weapon->MoveElements({source});
    EXPECT_EQ(source->GetComponent<CanvasGroup>()->alpha, 0) << "The source shows beside its copy";
    const auto copies = weapon->GetComponentsInChildren<Button>();
    ASSERT_EQ(copies.size(), 1u);
    copies.front()->OnClick.Raise();
    EXPECT_EQ(presses, 1);

    weapon->ReturnTutorialElementsToOwnPositions();
    StepSeconds(0.1f);
    EXPECT_TRUE(weapon->GetComponentsInChildren<Button>().empty()) << "The copy stayed";
    const Ref<CanvasGroup> group = source->GetComponent<CanvasGroup>();
    EXPECT_EQ(bool(group), alpha.has_value());
    if (alpha && group) EXPECT_EQ(group->alpha, *alpha);
  }
}

TEST_F(TutorialOverlayTest, TheWeaponHintLiftsTheMenusElementAndGoesAtATap) {
  const Ref<ScreenBase> overlay = OpenOverlay();
  const Ref<SceneObject> source = MenuButton(std::nullopt);
  const Ref<ScreenBase> menu = _screens->GetLoadedScreen(ScreensNames::Menu);
  menu->GetSceneObject()->AddComponent<TutorialElementsOnScreen>()->Elements["weapon"] = {source};

  const Ref<WeaponTutorial> weapon = overlay->GetComponentInChildren<WeaponTutorial>(true);
  weapon->ShowTutorial("weapon");
  weapon->ShowWeaponTutorial("weapon", "move");
  StepSeconds(0.1f);
  const Ref<Text> text = overlay->GetTransform()->FindDescendant("weaponTutorialText")->GetComponent<Text>();
  EXPECT_TRUE(text->GetSceneObject()->ActiveInHierarchy());
  EXPECT_EQ(text->GetText(), "Drag to move, or use <nobr>W A S D</nobr>");
  EXPECT_EQ(weapon->GetComponentsInChildren<Button>().size(), 1u);

  player.TapAt({540, 300});
  StepSeconds(0.2f);
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::TutorialDarkScreen)) << "A tap in the reading time closed it";
  player.Wait(2);
  player.TapAt({540, 300});
  StepSeconds(0.5f);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::TutorialDarkScreen));
  EXPECT_TRUE(weapon->GetComponentsInChildren<Button>().empty());
  EXPECT_FALSE(source->GetComponent<CanvasGroup>());
}

// In a window as wide as it is tall or wider the room stands in a column in the middle, with its gate at the top: the
// words that tell how to move stand beside it there, under the pause button, or under it beside the stick in a window
// nearly square, and go back under the top bar as the window grows tall again.
TEST_F(TutorialOverlayTest, TheMoveHintStandsBesideTheRoomInAWideWindow) {
  const Ref<ScreenBase> overlay = OpenOverlay();
  const Ref<Transform> hand = overlay->GetTransform()->FindDescendant("firstTutorialHand");
  const Ref<RectTransform> hint = hand->Find("hint").As<RectTransform>();
  hand->GetSceneObject()->SetActive(true);
  const Vector2Int before = Screen::Size();
  for (const bool shownAgain : {false, true}) {
    for (const Vector2Int window : {Vector2Int{1920, 1080}, {1280, 720}, {1000, 1000}, before}) {
      if (shownAgain) hand->GetSceneObject()->SetActive(false);
      Screen::SetSize(window);
      StepSeconds(0.1f);
      if (shownAgain) hand->GetSceneObject()->SetActive(true);
      StepSeconds(0.1f);
      const Rect rect = hint->ScreenRect();
      const float width = static_cast<float>(window.x), height = static_cast<float>(window.y);
      EXPECT_GE(rect.x, 0) << ShapeName(window);
      EXPECT_LE(rect.YMax(), height * 0.95f) << "Under the top row, " << ShapeName(window);
      if (window == before) {
        EXPECT_NEAR(rect.Center().x, width / 2, 1) << "Across the top of a tall window";
      } else if (window.x < window.y * 3 / 2) {
        // Nearer a square the column beside the room is too narrow: they stand under the room, left of the stick.
        EXPECT_LT(rect.YMax(), height * 0.3f) << ShapeName(window);
        EXPECT_LT(rect.XMax(), width / 2 - height / 10) << ShapeName(window);
      } else {
        // The room's column, a fifth of the height to either side of the middle, is left bare.
        EXPECT_LT(rect.XMax(), width / 2 - height / 5) << ShapeName(window);
      }
    }
  }
}

// The gallery draws the hint to walk after the spell gun's, whose spells the player casts by hand, which rests the
// stick in a corner: it shows the hand over the stick, as a new player, whose spells cast themselves, sees it in every
// window.
TEST_F(TutorialOverlayTest, TheGallerysHintToWalkShowsTheHandOverTheStickAfterTheSpellGunsHint) {
  Container& services = *SceneContext::ContainerOf(DiResolve::kUiScene);
  const WindowSizeScope windowSize;
  for (const Vector2Int window : {Vector2Int{540, 960}, {800, 1000}, {1000, 1000}, {1280, 720}}) {
    Screen::SetSize(window);
    for (const char* sample : {"TutorialSpellGun", "TutorialStick"}) {
      _screens->ForceClearQueue();
      _screens->UnloadAllWithExcept();
      ShowScreenSample(sample, *_screens, services);
      StepSeconds(0.3f);
    }
    const Ref<Transform> joystick = _screens->GetLoadedScreen(ScreensNames::Joystick)->GetTransform();
    const Rect stick = RectTransform::Of(*joystick->Find("panel"))->ScreenRect();
    const Rect hand = RectTransform::Of(*joystick->FindDescendant("swipeHint")->FindDescendant("hand"))->ScreenRect();
    EXPECT_TRUE(stick.Overlaps(hand)) << ShapeName(window);
  }
}

TEST_F(TutorialOverlayTest, TheSpellGunHintSpeaksOfTheWayTheSpellsFire) {
  const struct {
    int side;
    const char* term;
  } cases[] = {{ControlSide::Middle, "tutorial_text/spell_gun"}, {ControlSide::Auto, "tutorial_text/spell_gun_auto"}};
  for (const auto& [side, term] : cases) {
    Get<SettingsConfig>()->SetSelectedControlSide(side);
    Get<AbilitiesActivationConfig>()->DetermineAutoactivation();
    const Ref<SceneObject> overlay =
        Get<Container>()->Instantiate(Assets::Load<SceneObject>("ui/tutorial/dark_screen"));
    EXPECT_EQ(overlay->GetTransform()->Find("rooms/spellGunText/text")->GetComponent<Text>()->Term(), term);
    Destroy(overlay);
  }
}

// The spell's hint to stand still takes two lines in a tall window, over the stick's ring: a last line of two words
// under a full one would read as a word left behind.
TEST_F(TutorialOverlayTest, TheSpellHintsLinesAreOfALength) {
  Get<SettingsConfig>()->SetSelectedControlSide(ControlSide::Auto);
  Get<AbilitiesActivationConfig>()->DetermineAutoactivation();
  const Ref<ScreenBase> overlay = OpenOverlay();
  const Ref<Transform> hint = overlay->GetTransform()->FindDescendant("spellGunText");
  hint->GetSceneObject()->SetActive(true);
  const Ref<Text> text = hint->Find("text")->GetComponent<Text>();
  for (const Vector2Int window : {Vector2Int{540, 960}, {720, 1280}, {500, 1100}}) {
    Screen::SetSize(window);
    StepSeconds(0.1f);
    const TextLayout& layout = text->Layout();
    std::map<float, std::pair<float, float>> lines;
    for (const PlacedGlyph& glyph : layout.glyphs) {
      if (!glyph.typeface) continue;
      auto [at, fresh] = lines.try_emplace(glyph.pen.y, glyph.pen.x, glyph.pen.x + glyph.advance);
      at->second = {std::min(at->second.first, glyph.pen.x), std::max(at->second.second, glyph.pen.x + glyph.advance)};
    }
    ASSERT_EQ(lines.size(), 2u) << ShapeName(window) << ": " << text->GetText();
    const float first = lines.rbegin()->second.second - lines.rbegin()->second.first;
    const float last = lines.begin()->second.second - lines.begin()->second.first;
    EXPECT_GT(last, first * 0.6f) << ShapeName(window) << ": " << text->GetText();
  }
}

TEST_F(TutorialOverlayTest, ATutorialThatTheOverlayLacksNeitherStartsNorHoldsTheMenu) {
  // A torso item in the bag is what the pick-item tutorial waits for.
  Get<InventoryManager>()->CreateAndPickItem("warden_mail");
  const auto anyKey = Action<bool(const std::string&)>(kNoOwner, [](const std::string&) { return true; });
  EXPECT_EQ(Get<MenuTutorialConditions>()->FirstDue(anyKey), "PickItem");

  StepSeconds(1);
  const Ref<TutorialService> service = Get<TutorialService>();
  EXPECT_EQ(service->State(), TutorialService::STATE_WAITING);
  EXPECT_FALSE(service->TutorialRunning);
  EXPECT_FALSE(service->CheckStartGameTutorials()) << "The play button is held";
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::TutorialDarkScreen));
  EXPECT_TRUE(player.CanTap("startButton"));
}

TEST_F(TutorialOverlayTest, TheRoomsHintComesAfterTenIdleSecondsAndATouchCallsItOff) {
  const Ref<TutorialService> service = Get<TutorialService>();
  int hints = 0;
  service->StartTimer({kNoOwner, [&hints] { ++hints; }});
  StepSeconds(9.5f);
  EXPECT_EQ(hints, 0);
  StepSeconds(1);
  EXPECT_EQ(hints, 1);

  service->StartTimer({kNoOwner, [&hints] { ++hints; }});
  StepSeconds(5);
  player.TapAt({540, 100});
  StepSeconds(10);
  EXPECT_EQ(hints, 1) << "A player who touched the screen was shown the hint";
}

// A key held since the room before went down before the timer began: the hero walking on with it is not idle, and
// his idle time counts from when he lets go.
TEST_F(TutorialOverlayTest, AHeroWalkingOnWithAKeyHeldFromTheRoomBeforeIsIdleOnlyOnceHeLetsGo) {
  const Ref<TutorialService> service = Get<TutorialService>();
  Input::PostKey(KeyCode::W, KeyPhase::Down);
  StepSeconds(0.5f);
  int hints = 0;
  service->StartTimer({kNoOwner, [&hints] { ++hints; }});
  StepSeconds(12);
  Input::PostKey(KeyCode::W, KeyPhase::Up);
  StepSeconds(9);
  EXPECT_EQ(hints, 0);
  StepSeconds(1.5f);
  EXPECT_EQ(hints, 1);
}

TEST_F(TutorialOverlayTest, DataOfAnotherKindShowsNothing) {
  ExpectError("Wrong data type in TutorialDarkScreen");
  _screens->ShowScreen(ScreensNames::TutorialDarkScreen, New<IScreenData>());
  StepSeconds(0.2f);
  const Ref<ScreenBase> overlay = _screens->GetLoadedScreen(ScreensNames::TutorialDarkScreen);
  for (const char* hint : {"firstTutorialHand", "tutorialHand", "spellGunText", "weaponTutorialText"})
    EXPECT_FALSE(overlay->GetTransform()->FindDescendant(hint)->GetSceneObject()->ActiveSelf()) << hint;
}

}  // namespace
}  // namespace torvane
