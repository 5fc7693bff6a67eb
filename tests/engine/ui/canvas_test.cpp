#include "engine/ui/canvas.h"

#include <climits>
#include <functional>

#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/async/time.h"
#include "engine/base/strings.h"
#include "engine/locale/localization.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/text_particles.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class CanvasTest : public EngineTest {
 protected:
  CanvasTest() { Screen::SetSize({1080, 1920}); }

  void Show(const std::string& children) { _screen = ShowCanvas(children); }

  Ref<Transform> Find(std::string_view name) const { return _screen->GetTransform()->FindDescendant(name); }
  Rect RectOf(std::string_view name) const { return Find(name).As<RectTransform>()->ScreenRect(); }

  /// Thrown numbers of these settings over a small black screen.
  Ref<TextParticles> ShowNumbers(std::string_view settings) {
    Screen::SetSize({108, 192});
    Show(fmt::format("{{shape: flat, colour: black}}, {{name: numbers, TextParticles: {}}}", settings));
    return Find("numbers")->GetComponent<TextParticles>();
  }

  std::string HitAt(Vector2 point) const {
    const Ref<SceneObject> hit = EventSystem::Raycast(point);
    return hit ? hit->name : "";
  }

  Ref<SceneObject> _screen;
};

TEST_F(CanvasTest, AnchorsFollowAResizedWindow) {
  Show(
      "{name: corner, anchor: top-right, size: [200, 100], margin: 30}, {name: bar, anchor: bottom, height: 80, "
      "margin: [40, 0]}");
  EXPECT_EQ(RectOf("corner"), Rect(850, 1790, 200, 100));
  EXPECT_EQ(RectOf("bar"), Rect(40, 0, 1000, 80));
  Screen::SetSize({1000, 960});
  Step();
  EXPECT_EQ(RectOf("corner"), Rect(885, 895, 100, 50));
  EXPECT_EQ(RectOf("bar"), Rect(20, 0, 960, 40));
}

// A panel too tall for its canvas shrinks as much as it must, about its pivot, and no more; one that fits keeps its
// size.
TEST_F(CanvasTest, AShrinkToFitPanelScalesDownOnlyAsMuchAsItsRoomNeeds) {
  Show(R"({name: fitted, ShrinkToFit: {_margin: {top: 100, bottom: 60}, _above: hint}, children: [
            {name: panel, size: [900, 2000]}]},
          {name: hint, anchor: bottom, margin: 40, size: [600, 60]})");
  Step();
  // Half the canvas less the margin above, against half the panel: (960 - 100) / 1000. The hint's top lies 100 up,
  // and 60 over it leave 800 below the middle.
  EXPECT_FLOAT_EQ(Find("fitted")->LocalScale().x, 0.8f);
  Find("hint")->GetSceneObject()->SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Find("fitted")->LocalScale().x, 0.86f);
  Find("panel").As<RectTransform>()->SetSizeDelta({900, 1200});
  Step();
  Step();
  EXPECT_FLOAT_EQ(Find("fitted")->LocalScale().x, 1.0f);
}

// A dialog that hangs high on a tall canvas stands in the middle of a shorter one, and one too tall for the middle
// comes down only as far as keeps its ribbon inside the top, where a hidden badge above the ribbon takes no room. The
// canvas here is 1920 high: the first counts it tall, the second short.
TEST_F(CanvasTest, ADialogStandsInTheMiddleOfAShortCanvasWithItsRibbonOnIt) {
  const std::string ribbon =
      "children: [{{name: {}, anchor: top, pos: [0, 70], size: [600, 140]}}, "
      "{{anchor: top, pos: [0, 400], size: 100, active: false}}]";
  Show(fmt::format(R"({{name: hung, anchor: top, pos: [0, -430], size: [940, 600],
                        MiddleOfShortCanvas: {{_tallCanvas: 1920, _margin: 24}}, {0}}},
                      {{name: middle, anchor: top, pos: [0, -430], size: [940, 600],
                        MiddleOfShortCanvas: {{_tallCanvas: 2000, _margin: 24}}, {1}}})",
                   fmt::format(fmt::runtime(ribbon), "hungRibbon"), fmt::format(fmt::runtime(ribbon), "ribbon")));
  Step();
  Step();
  EXPECT_EQ(RectOf("hung"), Rect(70, 890, 940, 600));
  EXPECT_EQ(RectOf("middle"), Rect(70, 660, 940, 600));
  // Its middle would leave the ribbon's top at 960 + 900 + 70, over the top.
  Find("middle").As<RectTransform>()->SetSizeDelta({940, 1800});
  Step();
  Step();
  EXPECT_EQ(RectOf("middle"), Rect(70, 26, 940, 1800));
  EXPECT_FLOAT_EQ(RectOf("ribbon").YMax(), 1920 - 24);
  EXPECT_EQ(RectOf("hung"), Rect(70, 890, 940, 600));
}

TEST_F(CanvasTest, AScreenBoxReadsInARectanglesOwnUnits) {
  Show("{name: corner, anchor: top-right, size: [200, 100], margin: 30}");
  Screen::SetSize({1000, 960});
  Step();
  const Ref<RectTransform> corner = Find("corner").As<RectTransform>();
  EXPECT_EQ(corner->GetRect(), Rect(-200, -100, 200, 100));
  EXPECT_EQ(corner->ScreenRectToLocal(corner->ScreenRect()), corner->GetRect());
  // The canvas is at half scale: a box of the screen's pixels covers twice as many of the canvas's units.
  EXPECT_EQ(corner->ScreenRectToLocal(Rect(885, 895, 50, 25)), Rect(-200, -100, 100, 50));
}

TEST_F(CanvasTest, AShownBoxReadsTheSameInItsParentsUnitsFromThePosesAlone) {
  Show(
      "{name: holder, size: [600, 400], children: [{name: panel, size: [200, 100], pos: [50, -40], scale: [1.1, 0.9, "
      "1],"
      " children: [{name: pill, shape: pill, size: [80, 30], pos: [0, 70], scale: [1.5, 1.5, 1]},"
      " {name: hidden, shape: pill, size: 400, active: false},"
      " {name: folder, pos: [-90, 0], children: [{name: mark, shape: pill, size: 50, pos: [-20, 10]}]}]}]}");
  Screen::SetSize({1000, 960});
  Step();
  const Ref<Transform> panel = Find("panel");
  const std::optional<Rect> screen = ShownScreenRect(*panel);
  const std::optional<Rect> inParent = ShownRectInParent(*panel);
  ASSERT_TRUE(screen && inParent);
  const Rect expected = Find("holder").As<RectTransform>()->ScreenRectToLocal(*screen);
  for (const auto& [got, wanted] : {std::pair{inParent->Min(), expected.Min()}, {inParent->Max(), expected.Max()}}) {
    EXPECT_NEAR(got.x, wanted.x, 1e-3f);
    EXPECT_NEAR(got.y, wanted.y, 1e-3f);
  }
  // The pill, lifted and grown, reaches highest; the mark, two levels down, furthest left; the hidden one not at all.
  EXPECT_NEAR(inParent->YMax(), -40 + 0.9f * (70 + 1.5f * 15), 1e-3f);
  EXPECT_NEAR(inParent->XMin(), 50 + 1.1f * (-90 - 20 - 25), 1e-3f);
  panel->GetSceneObject()->SetActive(false);
  EXPECT_FALSE(ShownRectInParent(*panel));
}

// What a bar keeps of its parts' reach holds while the count reads the same: so every change under it that can move
// a part counts, and its own move, which moves its parts with it, does not.
TEST_F(CanvasTest, ARectanglesChangesCountWhatMovesItsPartsButNotItsOwnMove) {
  Show(
      "{name: panel, size: [200, 100], children: [{name: pill, shape: pill, size: [80, 30]},"
      " {name: mark, shape: pill, size: 50, active: false}]}");
  Step();
  const Ref<RectTransform> panel = Find("panel").As<RectTransform>();
  const Ref<RectTransform> pill = Find("pill").As<RectTransform>();
  const auto counts = [&panel](const std::function<void()>& change) {
    const uint32_t before = panel->LayoutChanges();
    change();
    return panel->LayoutChanges() != before;
  };
  EXPECT_FALSE(counts([&] { panel->SetAnchoredPosition({300, 40}); })) << "its own move";
  EXPECT_FALSE(counts([&] { pill->SetAnchoredPosition(pill->AnchoredPosition()); })) << "a part set where it was";
  EXPECT_TRUE(counts([&] { pill->SetAnchoredPosition({0, 60}); })) << "a part moved by its anchors";
  EXPECT_TRUE(counts([&] { pill->SetLocalPosition({10, 60, 0}); })) << "a part moved by its place";
  EXPECT_TRUE(counts([&] { pill->SetSizeDelta({80, 90}); })) << "a part grown";
  EXPECT_TRUE(counts([&] { Find("mark")->GetSceneObject()->SetActive(true); })) << "a part shown";
  EXPECT_TRUE(counts([&] { pill->GetSceneObject()->GetComponent<Graphic>()->SetEnabled(false); }))
      << "a part's graphic switched off";
}

TEST_F(CanvasTest, ARowSharesWhatIsLeftAndSkipsHiddenAndAnchoredChildren) {
  Show(R"({anchor: bottom-left, size: [640, 100], padding: 10, gap: 10, row: [
            {name: fixed, width: 200}, {name: a}, {name: b}, {name: badge, anchor: top-left, size: 20}]})");
  EXPECT_EQ(RectOf("b"), Rect(430, 10, 200, 80));
  EXPECT_EQ(RectOf("badge"), Rect(0, 80, 20, 20));
  Find("a")->GetSceneObject()->SetActive(false);
  Step();
  EXPECT_EQ(RectOf("b"), Rect(220, 10, 410, 80));
}

// A child whose share is nothing keeps its own length and leaves what is left to the others, and a row whose children
// all take no share lays them out at their own lengths rather than divide by nothing.
TEST_F(CanvasTest, AChildWithNoShareOfARowKeepsItsOwnLength) {
  Show(R"({anchor: bottom-left, size: [640, 100], padding: 10, gap: 10, row: [
            {name: kept, LayoutElement: {_preferredSize: [100, -1], _flexible: 0}}, {name: grown}]})");
  EXPECT_EQ(RectOf("kept"), Rect(10, 10, 100, 80));
  EXPECT_EQ(RectOf("grown"), Rect(120, 10, 510, 80));
  // The room that nobody takes is left on either side, as the row's children stand in its middle.
  Find("grown")->GetSceneObject()->AddComponent<LayoutElement>()->SetFlexible(0);
  Step();
  EXPECT_EQ(RectOf("kept"), Rect(265, 10, 100, 80));
  EXPECT_EQ(RectOf("grown"), Rect(375, 10, 0, 80));
}

TEST_F(CanvasTest, AGridWrapsToItsWidth) {
  Show("{name: grid, anchor: bottom-left, width: 230, cell: 100, gap: 30, grid: [{}, {}, {name: third}]}");
  EXPECT_EQ(RectOf("grid").height, 230);
  EXPECT_EQ(RectOf("third"), Rect(0, 0, 100, 100));
}

TEST_F(CanvasTest, AListInAFittedColumnGrowsUpToItsLimit) {
  Show(R"({width: 500, column: [{name: list, mask: true, maxHeight: 300, children: [
            {name: content, anchor: top, padding: 10, column: [{name: row, height: 200}]}]}]})");
  EXPECT_EQ(RectOf("list").height, 220);
  Instantiate(Find("row"), Find("content"));
  Step();
  EXPECT_EQ(RectOf("list").height, 300);
}

TEST_F(CanvasTest, AColumnGrowsWithItsTextButNotWhileItsCanvasIsDisabled) {
  Show("{name: box, width: 300, column: [{name: label, text: Hi}]}");
  const float oneLine = RectOf("box").height;
  _screen->GetComponent<Canvas>()->SetEnabled(false);
  Find("label")->GetComponent<Text>()->SetText("A text too long for one line");
  Step();
  EXPECT_EQ(RectOf("box").height, oneLine);
  _screen->GetComponent<Canvas>()->SetEnabled(true);
  Step();
  EXPECT_GT(RectOf("box").height, oneLine * 1.9f);
  EXPECT_LE(RectOf("label").width, 300);
}

TEST_F(CanvasTest, TouchesRespectSortingMasksAndGroupsAndIgnoreDepth) {
  Show(R"({name: raised, shape: flat, anchor: bottom-left, size: 100, scale: [1, 1, 0],
           Canvas: {overrideSorting: true, sortingOrder: 5}},
          {name: floor, shape: flat},
          {mask: true, size: 100, children: [{name: masked, shape: flat, size: 500}]},
          {touchable: false, children: [{name: ghost, shape: flat}]})");
  EXPECT_EQ(HitAt({50, 50}), "raised");
  EXPECT_EQ(HitAt({540, 960}), "masked");
  EXPECT_EQ(HitAt({700, 960}), "floor");
}

TEST_F(CanvasTest, ALabelFollowsItsTermAndFindsItsLinks) {
  Localization::ImportCsv("Key,English [en]\nhelp,<link=faq>Help</link> yourself", ImportMode::Merge);
  Show("{name: label, term: help}, {name: caption, text: plain, anchor: top}");
  const Ref<Text> label = Find("label")->GetComponent<Text>();
  const Rect rect = RectOf("label");
  EXPECT_EQ(label->LinkAt({rect.x + 10, rect.Center().y}), "faq");
  EXPECT_EQ(label->LinkAt({rect.XMax() - 10, rect.Center().y}), std::nullopt);
  Localization::ImportCsv("Key,English [en]\nhelp,Hilfe", ImportMode::Merge);
  EXPECT_EQ(label->GetText(), "Hilfe");

  // A label that woke with plain text follows a term that it is given later.
  const Ref<Text> caption = Find("caption")->GetComponent<Text>();
  caption->SetTerm("help");
  EXPECT_EQ(caption->GetText(), "Hilfe");
  Localization::ImportCsv("Key,English [en]\nhelp,Aide", ImportMode::Merge);
  EXPECT_EQ(caption->GetText(), "Aide");
  EXPECT_EQ(label->GetText(), "Aide");
}

TEST_F(CanvasTest, MistakesInShorthandsAreReported) {
  for (const char* yaml : {"{anchor: middle}", "{shape: blob}", "{sprite: no-such-icon}", "{gap: 5}",
                           "{size: [1, 2, 3]}", "{shape: flat, text: a}", "{row: [], column: []}"}) {
    EXPECT_THROW(Prefabs::Build(YamlNode::Parse(yaml)), ContentError) << yaml;
  }
}

TEST_F(CanvasTest, MasksAndFillsCutThePicture) {
  Screen::SetSize({108, 192});
  Show(R"({shape: flat, colour: black},
          {shape: flat, colour: white, anchor: top-left, size: 400, filled: 0.75, Image: {fillMethod: Radial}},
          {mask: true, anchor: bottom-left, size: 200, children: [{shape: flat, colour: white, size: 900}]})");
  const Bitmap picture = Graphics::Screenshot();
  EXPECT_EQ(picture.GetPixel(10, 10), Color::Black);
  EXPECT_EQ(picture.GetPixel(10, 30), Color::White);
  EXPECT_EQ(picture.GetPixel(30, 10), Color::White);
  EXPECT_EQ(picture.GetPixel(10, 180), Color::White);
  EXPECT_EQ(picture.GetPixel(30, 180), Color::Black);
}

// A shade that fades in from nothing at its top, as one that darkens a screen's bottom does, is drawn all the same.
TEST_F(CanvasTest, AGradientThatFadesInFromNothingAtItsTopIsDrawn) {
  Screen::SetSize({108, 192});
  Show(R"({shape: flat, colour: black}, {shape: flat, colour: ["#ffffff00", "#ffffff"]})");
  const Bitmap picture = Graphics::Screenshot();
  EXPECT_LT(picture.GetPixel(54, 2).r, 0.05f);
  EXPECT_GT(picture.GetPixel(54, 96).r, 0.3f);
  EXPECT_GT(picture.GetPixel(54, 189).r, 0.95f);
}

TEST_F(CanvasTest, PicturesStayRightAsTheAtlasGrowsUnderThem) {
  // The GPU's copy of the atlas holds only its filled rows, and grows when a large picture comes.
  const auto addFlag = [](const char* name, const char* top, const char* bottom) {
    Content::AddFile(fmt::format("sprites/{}.svg", name),
                     fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)"
                                 R"(<rect width="8" height="4" fill="{}"/><rect y="4" width="8" height="4" fill="{}"/>)"
                                 R"(</svg>)",
                                 top, bottom));
  };
  addFlag("test_small_flag", "#ff0000", "#0000ff");
  addFlag("test_large_flag", "#00ff00", "#ffffff");
  Screen::SetSize({540, 960});
  Show("{shape: flat, colour: black}, {sprite: test_small_flag, size: 100, anchor: top-left}");
  const auto expectSmallFlag = [](const Bitmap& picture) {
    EXPECT_EQ(picture.GetPixel(25, 10), Color::Red);
    EXPECT_EQ(picture.GetPixel(25, 40), Color::Blue);
  };
  expectSmallFlag(Graphics::Screenshot());
  Show("{sprite: test_large_flag, size: 800, anchor: bottom}");
  const Bitmap picture = Graphics::Screenshot();
  expectSmallFlag(picture);
  EXPECT_EQ(picture.GetPixel(270, 660), Color::Green);
  EXPECT_EQ(picture.GetPixel(270, 860), Color::White);
}

/// The box of the pixels in which a colour shows, from the top left of a picture.
struct Box {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;

  bool Shows() const { return right >= 0; }
};

Box BoxOf(const Bitmap& picture, Color colour) {
  Box box;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.GetPixel(x, y) != colour) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

// A window of thousands of pixels draws each icon of a screen full of them larger than one atlas holds: they all show,
// drawn smaller, and none beyond the atlas is left blank.
TEST_F(CanvasTest, AScreenOfMoreLargeIconsThanAnAtlasHoldsShowsThemAll) {
  constexpr int kIcons = 80;
  Screen::SetSize({3840, 2160});
  std::string icons;
  for (int i = 1; i <= kIcons; ++i) {
    icons += fmt::format("{}{{name: icon{}, sprite: \"game:abstract-{:03}\", colour: white, size: 150}}",
                         i > 1 ? ", " : "", i, i);
  }
  Show("{shape: flat, colour: black}, {anchor: fill, cell: 150, gap: 10, columns: 10, grid: [" + icons + "]}");
  const Bitmap picture = Graphics::Screenshot();
  for (int i = 1; i <= kIcons; ++i) {
    const Rect icon = RectOf(fmt::format("icon{}", i));
    int lit = 0;
    for (int y = ToInt(icon.y); y < ToInt(icon.YMax()); ++y) {
      for (int x = ToInt(icon.x); x < ToInt(icon.XMax()); ++x) lit += ScreenPixel(picture, x, y).r > 0.8f;
    }
    EXPECT_GT(lit, 100) << "icon " << i;
  }
}

// A picture of more glyphs than a whole atlas holds, even with its icons at their least, draws those that fit, and the
// frames after it draw it over the same atlas rather than make it afresh five times each.
TEST_F(CanvasTest, APictureThatNoAtlasHoldsDrawsWhatFitsAndSettles) {
  Screen::SetSize({540, 960});
  std::u32string characters;
  for (char32_t character = U'!'; character < 0x250; ++character) characters += character;
  constexpr const char* kFonts[] = {"body", "body-bold"};
  std::string texts;
  for (const char* font : kFonts)
    texts += fmt::format(", {{name: {0}, text: a, Text: {{font: {0}, size: 20, wrap: true}}, anchor: fill}}", font);
  Show("{shape: flat, colour: black}" + texts);
  for (const char* font : kFonts) Find(font)->GetComponent<Text>()->SetText(EncodeUtf8(characters));
  Graphics::Screenshot();
  const auto objectsMadeSoFar = [] { return New<Object>()->InstanceId(); };
  const uint64_t before = objectsMadeSoFar();
  const Bitmap picture = Graphics::Screenshot();
  Graphics::Screenshot();
  EXPECT_LE(objectsMadeSoFar() - before, 2u) << "the atlas was made again";
  int lit = 0;
  for (const uint32_t pixel : picture.pixels) lit += (pixel & 0xffffff) != 0;
  EXPECT_GT(lit, 5000) << "nothing that fits was drawn";
}

TEST_F(CanvasTest, ATextParticleShowsUntilItsLifeEnds) {
  ShowNumbers("{rise: 0}")->Spawn({20, 172, 0}, "I", Color::Red, 400);
  Step(5);
  EXPECT_EQ(Graphics::Screenshot().GetPixel(20, 20), Color::Red);
  StepSeconds(1);
  EXPECT_EQ(Graphics::Screenshot().GetPixel(20, 20), Color::Black);
}

// A hit's number ends on the clock while the game is paused, rather than stand still over the room through the chest
// that follows the hit.
TEST_F(CanvasTest, ATextParticleOnTheClockEndsWhileTheGameIsPaused) {
  Screen::SetSize({108, 192});
  Show("{name: game, TextParticles: {}}, {name: clock, TextParticles: {useUnscaledTime: true}}");
  Time::SetTimeScale(0);
  for (const char* name : {"game", "clock"})
    Find(name)->GetComponent<TextParticles>()->Spawn({50, 96, 0}, "I", Color::Red);
  StepSeconds(1);
  EXPECT_EQ(Find("game")->GetComponent<TextParticles>()->ScreenRects().size(), 1u);
  EXPECT_TRUE(Find("clock")->GetComponent<TextParticles>()->ScreenRects().empty());
  Time::SetTimeScale(1);
}

TEST_F(CanvasTest, ATextParticleAtASideOfTheViewShowsWhole) {
  ShowNumbers("{rise: 0}")->Spawn({0, 96, 0}, "MMM", Color::Red, 300);
  Step(5);
  const Box text = BoxOf(Graphics::Screenshot(), Color::Red);
  ASSERT_TRUE(text.Shows());
  EXPECT_GE(text.left, 2) << "the text is cut by the edge of the view";
}

TEST_F(CanvasTest, TextParticlesThrownAtOnePointDoNotCoverEachOther) {
  const Ref<TextParticles> numbers = ShowNumbers("{rise: 0}");
  // A burst of hits on one monster, and one more.
  for (int hit = 0; hit < 7; ++hit) numbers->Spawn({54, 40, 0}, "888", Color::Red, 150);
  numbers->Spawn({54, 40, 0}, "1", Color::Green, 150);
  Step(5);
  const Bitmap picture = Graphics::Screenshot();
  const Box first = BoxOf(picture, Color::Red), second = BoxOf(picture, Color::Green);
  ASSERT_TRUE(first.Shows()) << "the second number hides the first";
  ASSERT_TRUE(second.Shows());
  EXPECT_LT(second.bottom, first.top) << "the last one goes above them all, where no two read as one";
}

// Over a character shows his health: a burst of hits on him must not climb into it. It spreads beside the first
// instead, at its height, and only then goes under it, so that it hangs down no further than it must.
TEST_F(CanvasTest, TextParticlesThatMayNotBeLiftedGoBesideTheFirstAndThenUnderIt) {
  const Ref<TextParticles> numbers = ShowNumbers("{rise: 0, maxLift: 0}");
  for (const Color colour : {Color::White, Color::Red, Color::Blue, Color::Green})
    numbers->Spawn({54, 96, 0}, "88", colour, 150);
  Step(5);
  const Bitmap picture = Graphics::Screenshot();
  const Box first = BoxOf(picture, Color::White), red = BoxOf(picture, Color::Red), blue = BoxOf(picture, Color::Blue),
            last = BoxOf(picture, Color::Green);
  for (const Box& each : {first, red, blue, last}) ASSERT_TRUE(each.Shows()) << "one number hides another";
  // One goes to each side of the first, level with it.
  EXPECT_TRUE((red.right < first.left && blue.left > first.right) ||
              (blue.right < first.left && red.left > first.right));
  for (const Box& side : {red, blue}) EXPECT_EQ(side.top, first.top) << "it stays at the first's height";
  EXPECT_GT(last.top, first.bottom) << "with both sides taken, the next goes under, never over";
}

// Two hits a moment apart on neighbours: the later number starts beside the first and a little lower. Rising the
// faster, it would come up level with the first, and the two would read as one bigger number.
TEST_F(CanvasTest, ATextParticleThatStartsBesideAnotherNeverComesUpAgainstIt) {
  const Ref<TextParticles> numbers = ShowNumbers("{rise: 300}");
  numbers->Spawn({54, 100, 0}, "88", Color::Red, 150);
  StepSeconds(0.15f);
  numbers->Spawn({72, 100, 0}, "88", Color::Green, 150);
  int compared = 0;
  for (; compared < 15; ++compared) {
    Step(1);
    const Bitmap picture = Graphics::Screenshot();
    const Box first = BoxOf(picture, Color::Red), later = BoxOf(picture, Color::Green);
    if (!first.Shows() || !later.Shows()) break;
    // Side by side, half a digit's height apart at the least.
    const bool apart = later.bottom < first.top || first.bottom < later.top || later.left > first.right + 4;
    ASSERT_TRUE(apart) << "frame " << compared;
  }
  EXPECT_GT(compared, 5) << "the two did not show together long enough to tell";
}

}  // namespace
}  // namespace engine
