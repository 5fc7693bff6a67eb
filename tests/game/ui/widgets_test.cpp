#include <atomic>
#include <map>

#include "engine/assets/prefabs.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/input/device.h"
#include "engine/render/bitmap.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/serial/yaml.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/tooltips/tooltip_panel.h"
#include "game/ui/tooltips/tooltip_screen.h"
#include "game/ui/widgets/bars/ring_progress_bar.h"
#include "game/ui/widgets/bars/timer_element.h"
#include "game/ui/widgets/indicator.h"
#include "game/ui/widgets/layout/grid_base.h"
#include "game/ui/widgets/layout/square_screen_resizer.h"
#include "game/ui/widgets/layout/touch_widgets.h"
#include "game/ui/widgets/small_buttons.h"
#include "game/ui/widgets/text_links.h"
#include "game/ui/widgets/url_sprites_loader.h"
#include "game/ui/widgets/visuals/custom_mask.h"
#include "local_server/http_listener.h"
#include "support/game/screens_test.h"
#include "support/text_lines.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

/// A picture as a PNG file holds it.
std::string PngOf(const Bitmap& picture) {
  const std::filesystem::path file = PersistentPath("picture.png");
  picture.SavePng(file);
  return ReadFile(file);
}

/// Answers on the loopback: a small blue picture at /picture.png, the widest that the game takes and one a pixel wider,
/// and 404 for anything else.
class PictureServer {
 public:
  PictureServer()
      : _pictures{{"/picture.png", PngOf(Bitmap(4, 2, Color::Hex(0x3fa7f5)))},
                  {"/widest.png", PngOf(Bitmap(4096, 1))},
                  {"/too_wide.png", PngOf(Bitmap(4097, 1))}},
        _listener(0, 1024, [this](const local_server::HttpRequest& request) {
          ++_requests;
          const auto found = _pictures.find(request.target);
          return found == _pictures.end() ? local_server::HttpReply{404, ""}
                                          : local_server::HttpReply{200, found->second};
        }) {}

  std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", _listener.Port(), path); }
  int Requests() const { return _requests; }

 private:
  const std::map<std::string, std::string> _pictures;
  std::atomic<int> _requests = 0;
  local_server::HttpListener _listener;
};

class WidgetsTest : public ScreensTest {
 protected:
  /// Puts an object on a canvas of its own.
  template <class T>
  Ref<T> Make(std::string_view object) {
    const std::string screen = fmt::format("{{extends: ui/kit/screen, children: [{}]}}", object);
    const Ref<SceneObject> root = Container::Root()->Instantiate(Prefabs::Build(YamlNode::Parse(screen)));
    Step();
    Canvas::ForceUpdateCanvases();
    return root->GetTransform()->GetChild(0)->GetComponent<T>();
  }

  static std::string TextOf(const Ref<Component>& widget) {
    return widget->GetComponentInChildren<Text>(true)->GetText();
  }

  /// The bubble of words that the tooltip screen shows.
  Ref<TooltipPanel> MessageTooltip() const {
    return screens->GetLoadedScreen<TooltipScreen>(ScreensNames::Tooltip)->GetTooltipOfType(TooltipType::Message);
  }
};

TEST_F(WidgetsTest, ATooltipStaysOnTheCanvasBesideItsTargetAndClosesOnAnyTap) {
  StartScreens();
  for (const Vector2 position : {Vector2(-480, -800), Vector2(480, 800)}) {
    const auto target = Make<RectTransform>(fmt::format("{{size: 100, pos: [{}, {}]}}", position.x, position.y));
    Container::Root()->Resolve<TooltipHelper>()->ShowConsumableTooltip(target->GetSceneObject(), "Gems");
    Settle();
    const Ref<TooltipPanel> panel = MessageTooltip();
    const Rect bubble = panel->GetTransform()->Find("panel").As<RectTransform>()->ScreenRect();
    if (position.x < 0) {
      EXPECT_NEAR(bubble.x, 25, 0.5f);
      EXPECT_GT(bubble.y, target->ScreenRect().YMax());
    } else {
      EXPECT_NEAR(bubble.XMax(), Screen::Width() - 25, 0.5f);
      EXPECT_LT(bubble.YMax(), target->ScreenRect().y);
    }
    position.x < 0 ? player.Tap("panel") : player.TapAt({540, 1500});
    Settle();
    EXPECT_FALSE(screens->IsScreenOpen(ScreensNames::Tooltip));
  }
}

// A text without a description fills the bubble's body and leaves no empty header. A tap that lands on a screen drawn
// over the tooltip, as the wait screen over the menu, is that screen's, and leaves the tooltip open.
TEST_F(WidgetsTest, ATooltipOfOneTextShowsItWithoutAHeaderAndATapOnAScreenAboveLeavesItOpen) {
  StartScreens();
  const auto target = Make<RectTransform>("{size: 100, pos: [0, -400]}");
  Container::Root()->Resolve<TooltipHelper>()->ShowToolTip(target->GetSceneObject(), "tooltip_gold", "tooltips");
  Settle();
  const Ref<TooltipPanel> panel = MessageTooltip();
  EXPECT_EQ(panel->TextComponent()->GetText(), "Gold");
  EXPECT_FALSE(panel->GetTransform()->Find("panel/headerText")->GetSceneObject()->ActiveSelf());

  screens->ShowScreen(ScreensNames::AsyncOp, New<AsyncOpScreenData>("Connecting"));
  Settle();
  player.TapAt({540, 300});
  Settle();
  EXPECT_TRUE(screens->IsScreenOpen(ScreensNames::Tooltip)) << "the tap was the wait screen's";

  screens->CloseScreen(ScreensNames::AsyncOp);
  Settle();
  player.TapAt({540, 300});
  Settle();
  EXPECT_FALSE(screens->IsScreenOpen(ScreensNames::Tooltip)) << "the same tap beside the bubble closes it";
}

// A bubble's words share their lines evenly, rather than leave the last word of a line too long for one alone on the
// next, such as the frost ring's "you.".
TEST_F(WidgetsTest, ATooltipsWordsLeaveNoWordAloneOnTheirLastLine) {
  StartScreens();
  const auto target = Make<RectTransform>("{size: 100, pos: [0, -400]}");
  Container::Root()->Resolve<TooltipHelper>()->ShowToolTipWithHeaderNotTranslate(
      target->GetSceneObject(), "Ring of Frost", "Waves of frost spread from you.");
  Settle();
  const Ref<Text> words = MessageTooltip()->TextComponent();
  ASSERT_EQ(words->Layout().lineCount, 2);
  const std::string last = LastLineOf(*words);
  EXPECT_NE(last.find(' '), std::string::npos) << "The last line holds one word alone: " << last;
}

// Over a target at the canvas's edge, the bubble keeps its margin and the arrow slides along its side, off the rounded
// corner (radius 32, half of it on this window) and never past it; over one in the middle it points at its centre.
TEST_F(WidgetsTest, ATooltipsArrowKeepsToTheBubblesStraightEdge) {
  StartScreens();
  constexpr float kCorner = 16;
  for (const Vector2 position :
       {Vector2(-515, -800), Vector2(515, -800), Vector2(-515, 700), Vector2(515, 700), Vector2(-100, 0)}) {
    const auto target = Make<RectTransform>(fmt::format("{{size: 50, pos: [{}, {}]}}", position.x, position.y));
    Container::Root()->Resolve<TooltipHelper>()->ShowConsumableTooltip(target->GetSceneObject(), "Gems");
    Settle();
    const Ref<TooltipPanel> panel = MessageTooltip();
    const Rect bubble = panel->GetTransform()->Find("panel").As<RectTransform>()->ScreenRect();
    const Rect arrow = panel->GetTransform()->Find("pointer").As<RectTransform>()->ScreenRect();
    const std::string where = fmt::format("target at {}, {}", position.x, position.y);
    EXPECT_GE(arrow.x, bubble.x + kCorner - 0.5f) << where;
    EXPECT_LE(arrow.XMax(), bubble.XMax() - kCorner + 0.5f) << where;
    // Still against the bubble's side that faces the target.
    EXPECT_TRUE(arrow.y < bubble.y ? arrow.YMax() >= bubble.y - 0.5f : arrow.y <= bubble.YMax() + 0.5f) << where;
    if (std::abs(position.x) < 400) EXPECT_NEAR(arrow.Center().x, target->ScreenRect().Center().x, 0.5f) << where;
    player.TapAt({540, 1000});
    Settle();
    Destroy(target->GetSceneObject());
  }
}

TEST_F(WidgetsTest, EachAddressIsWrappedOnceWhereItStands) {
  const auto links =
      Make<TMPLinkProcessor>("{text: 'See www.a.io or www.a.io/faq, www.a.io and a.io', TMPLinkProcessor: {}}");
  links->CheckLinks();
  const std::string home = TMPLinkProcessor::AddTags("www.a.io"), faq = TMPLinkProcessor::AddTags("www.a.io/faq");
  EXPECT_EQ(TextOf(links), fmt::format("See {0} or {1}, {0} and a.io", home, faq));
}

TEST_F(WidgetsTest, OnlyWebAndMailLinksOpen) {
  for (const char* id : {"www.a.io", "file:///etc/passwd", "mailto:a@b.io"}) {
    const auto link = Make<Component>(
        fmt::format("{{name: link, text: '<link=\"{}\">WWWWW</link>', HyperlinkTextButton: {{}}}}", id));
    player.Tap("link");
    Destroy(link->GetSceneObject());
  }
  EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string>{"https://www.a.io", "mailto:a@b.io"}));
}

TEST_F(WidgetsTest, TheQueuedBarFillsUpBeforeItShowsALowerValue) {
  const auto bar = Make<ContinuousAnimatedProgressBar>("{use: ui/kit/progress_bar, ContinuousAnimatedProgressBar: {}}");
  bool done = false;
  bar->RefreshViewWithoutAnimation(0.8f);
  bar->RefreshViewWithCallBack(0.25f, {kNoOwner, [&] { done = true; }});
  StepSeconds(0.9f);
  EXPECT_GT(bar->ViewProgress(), 0.95f);
  StepSeconds(0.3f);
  EXPECT_LT(bar->ViewProgress(), 0.2f);
  StepSeconds(1);
  EXPECT_EQ(TextOf(bar), "25%");
  EXPECT_TRUE(done);
}

TEST_F(WidgetsTest, TheLevelRingTurnsOnceForEachLevel) {
  const auto ring = Make<ContinuousAnimatedRingProgressBar>(
      "{shape: round, ContinuousAnimatedRingProgressBar: {}, children: [{name: level, text: ''}]}");
  ring->RefreshView(2, 120, 0.5f, 0.75f, 7, 50, 1);
  for (const auto& [seconds, level] : {std::pair(0.1f, "7"), {0.3f, "8"}, {1.0f, "9"}, {0.5f, "9"}}) {
    StepSeconds(seconds);
    EXPECT_EQ(TextOf(ring), level);
  }
  EXPECT_FLOAT_EQ(ring->GetComponent<Image>()->fillAmount, 0.5f);
}

TEST_F(WidgetsTest, TheTimerTicksDownAndEndsOnce) {
  const auto timer = Make<TimerElement>("{text: '', TimerElement: {notDay: true}}");
  timer->Init(TimeSpan::FromMinutes(123));
  StepSeconds(5.1f);
  EXPECT_EQ(TextOf(timer), "2:02:55");

  int ends = 0;
  timer->Init(TimeSpan::FromSeconds(7), {kNoOwner, [&] { ++ends; }});
  StepSeconds(21);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(TextOf(timer), "00:00");
}

TEST_F(WidgetsTest, AHiddenBadgeIsBackWhereItsBobBegan) {
  const auto badge = Make<Indicator>("{use: ui/kit/badge, Indicator: {text: label, enableAnimation: true}}");
  const Ref<RectTransform> rect = RectTransform::Of(*badge);
  const Vector2 home = rect->AnchoredPosition();
  for (int i = 0; i < 2; ++i) {
    badge->SetActivation(true);
    StepSeconds(0.3f);
  }
  EXPECT_GT(rect->AnchoredPosition().y, home.y);
  badge->SetActivation(false);
  Step();
  EXPECT_EQ(rect->AnchoredPosition(), home);
  EXPECT_FALSE(badge->GetComponent<Image>()->Enabled());
}

TEST_F(WidgetsTest, GridCellsShareTheWidth) {
  const auto grid = Make<GridBase>("{width: 1000, padding: 20, gap: 10, columns: 4, grid: [], GridBase: {}}");
  EXPECT_EQ(grid->Grid()->CellSize(), Vector2(232.5f, 232.5f));
}

TEST_F(WidgetsTest, ACanvasFollowsTheWindowToASquareAndBack) {
  const auto scaler = Make<CanvasScaler>("{use: ui/kit/screen, SquareScreenResizer: {_matchWidthOrHeight: 1}}");
  for (const auto& [window, reference] :
       {std::pair(Vector2Int(768, 1024), Vector2(1440, 1920)), {{1080, 2400}, {1080, 1920}}}) {
    Screen::SetSize(window);
    Step(2);
    EXPECT_EQ(scaler->referenceResolution, reference);
  }
}

// A screen reads as large in a wide window as in a tall one of its height: its canvas is 1536 high, where 1920 would
// give the HUD and the menus the size of a phone's standing in the middle of the desktop. A tall window, a phone's
// shape, keeps the canvas of 1080 by 1920 to the pixel.
TEST_F(WidgetsTest, AScreenGrowsInAWideWindowAndStaysAsItWasInATallOne) {
  const Ref<Canvas> canvas = Make<Canvas>("{use: ui/kit/screen}");
  for (const auto& [window, units] : {std::pair(Vector2Int(540, 960), Vector2(1080, 1920)),
                                      {{720, 1280}, {1080, 1920}},
                                      {{1080, 2400}, {1080, 2400}},
                                      {{1920, 1080}, {2730.667f, 1536}},
                                      {{1280, 720}, {2730.667f, 1536}},
                                      {{768, 1024}, {1536, 2048}},
                                      {{540, 960}, {1080, 1920}}}) {
    Screen::SetSize(window);
    Step(2);
    const Vector2 size = Screen::Size().ToVector2() / canvas->ScaleFactor();
    EXPECT_NEAR(size.x, units.x, 0.01f) << ShapeName(window);
    EXPECT_NEAR(size.y, units.y, 0.01f) << ShapeName(window);
  }
}

TEST_F(WidgetsTest, PicturesByAddressAreDownloadedOnceSharedAndTriedAgainAfterAFailure) {
  const PictureServer server;
  const auto loader = New<URLSpritesLoader>();
  std::vector<std::pair<int, Shared<Sprite>>> answers;
  const auto answer = [&](int caller) {
    return Action<Shared<Sprite>>(
        kNoOwner, [&answers, caller](Shared<Sprite> sprite) { answers.emplace_back(caller, std::move(sprite)); });
  };
  const std::string url = server.Url("/picture.png");
  loader->LoadSprite(url, answer(1));
  loader->LoadSprite(url, answer(2));
  EXPECT_TRUE(loader->IsSomethingLoading());
  ASSERT_TRUE(StepUntil([&] { return !loader->IsSomethingLoading(); }, 5));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].first, 1);
  EXPECT_EQ(answers[1].first, 2);
  EXPECT_EQ(answers[0].second, answers[1].second);
  EXPECT_EQ(answers[0].second->Rasterise(8).GetPixel(4, 4), Color::Hex(0x3fa7f5));
  loader->LoadSprite(url, answer(3));
  EXPECT_EQ(answers.size(), 3u) << "kept";
  EXPECT_EQ(server.Requests(), 1);

  loader->UnloadSprite(New<Sprite>("other", Bitmap(1, 1)));
  loader->UnloadSprite(answers[0].second);
  loader->LoadSprite(url, answer(4));
  ASSERT_TRUE(StepUntil([&] { return !loader->IsSomethingLoading(); }, 5));
  EXPECT_EQ(server.Requests(), 2);

  // A missing picture calls nobody back, and holds up no later request.
  answers.clear();
  const std::string missing = server.Url("/missing.png");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    loader->LoadSprite(missing, answer(attempt));
    ASSERT_TRUE(StepUntil([&] { return !loader->IsSomethingLoading(); }, 5));
  }
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(server.Requests(), 4);

  // A picture's header can ask for gigabytes of pixels from a small file: one larger than the game takes is never
  // decoded.
  for (const auto& [path, isTaken] : {std::pair("/widest.png", true), std::pair("/too_wide.png", false)}) {
    answers.clear();
    loader->LoadSprite(server.Url(path), answer(1));
    ASSERT_TRUE(StepUntil([&] { return !loader->IsSomethingLoading(); }, 5));
    EXPECT_EQ(answers.size(), isTaken ? 1u : 0u) << path;
  }
  EXPECT_EQ(CountLogged("A picture of 4097x1 is larger than 4096 pixels on a side"), 1);
}

TEST_F(WidgetsTest, AMaskDarkensTheScreenButForHolesOverItsRectangles) {
  Screen::SetSize({1080, 1920});
  const auto mask = Make<CustomMask>(
      "{name: mask, anchor: fill, RawImage: {}, CustomMask: {_image: ., defCol: [0, 0, 0, 0.8]}}, "
      "{name: hole, anchor: bottom-left, pos: [100, 200], size: [100, 50]}");
  const Ref<RawImage> image = mask->GetComponent<RawImage>();
  mask->CreateMask({}, false);
  EXPECT_EQ(image->texture->Pixels().GetPixel(540, 960).a, Color(0, 0, 0, 0.8f).a);
  EXPECT_FALSE(image->raycastTarget);

  // At 540×960 the canvas of 1080×1920 is drawn at half its size: a hole of 100×50 takes 50×25 pixels.
  Screen::SetSize({540, 960});
  Step();
  const auto halved = Make<CustomMask>(
      "{name: mask, anchor: fill, RawImage: {}, CustomMask: {_image: .}}, "
      "{name: hole, anchor: bottom-left, pos: [100, 200], size: [100, 50]}");
  const Ref<RectTransform> hole = halved->GetTransform()->Parent()->Find("hole").As<RectTransform>();
  halved->CreateMask({hole}, true);
  const Bitmap& pixels = halved->GetComponent<RawImage>()->texture->Pixels();
  const auto isHole = [&](int x, int yFromBottom) {
    return pixels.GetPixel(x, pixels.height - 1 - yFromBottom).a == 0;
  };
  const Rect cut = hole->ScreenRect();
  EXPECT_NEAR(cut.width, 50, 0.5f);
  EXPECT_TRUE(isHole(RoundToInt(cut.x), RoundToInt(cut.y)));
  EXPECT_TRUE(isHole(RoundToInt(cut.XMax()) - 1, RoundToInt(cut.YMax()) - 1));
  EXPECT_FALSE(isHole(RoundToInt(cut.XMax()) + 1, RoundToInt(cut.y)));
  EXPECT_FALSE(isHole(RoundToInt(cut.x), RoundToInt(cut.y) - 2));
  EXPECT_TRUE(halved->GetComponent<RawImage>()->raycastTarget);
  halved->HideImage();
  EXPECT_FALSE(halved->GetComponent<RawImage>()->Enabled());
}

// The canvas grows along one side to fill the window, so one canvas unit takes as many pixels across as down: a hole
// measured by the window's share of each side of 1080×1920 would be stretched or squashed off its rectangle. A mask
// made in a phone's window cuts its holes alike once the window has taken another shape.
TEST_F(WidgetsTest, AMasksHoleFitsItsRectangleInAWindowOfAnyShape) {
  Screen::SetSize({540, 960});
  Step();
  const auto madeEarlier = Make<CustomMask>(
      "{name: mask, anchor: fill, RawImage: {}, CustomMask: {_image: .}}, "
      "{name: hole, anchor: bottom-left, pos: [100, 200], size: [300, 150]}");
  for (const Vector2Int window : {Vector2Int{1280, 720}, Vector2Int{1000, 1000}, Vector2Int{500, 1100}}) {
    SCOPED_TRACE(ShapeName(window));
    Screen::SetSize(window);
    Step();
    const auto madeHere = Make<CustomMask>(
        "{name: mask, anchor: fill, RawImage: {}, CustomMask: {_image: .}}, "
        "{name: hole, anchor: bottom-left, pos: [100, 200], size: [300, 150]}");
    for (const Ref<CustomMask>& mask : {madeEarlier, madeHere}) {
      const Ref<RectTransform> hole = mask->GetTransform()->Parent()->Find("hole").As<RectTransform>();
      mask->CreateMask({hole}, false);
      const Bitmap& pixels = mask->GetComponent<RawImage>()->texture->Pixels();
      ASSERT_EQ(Vector2Int(pixels.width, pixels.height), window);
      const auto isHole = [&](int x, int yFromBottom) {
        return pixels.GetPixel(x, pixels.height - 1 - yFromBottom).a == 0;
      };
      const Rect cut = hole->ScreenRect();
      const int left = RoundToInt(cut.x), bottom = RoundToInt(cut.y);
      const int right = RoundToInt(cut.XMax()), top = RoundToInt(cut.YMax());
      EXPECT_TRUE(isHole(left, bottom));
      EXPECT_TRUE(isHole(right - 1, top - 1));
      EXPECT_FALSE(isHole(right + 1, bottom));
      EXPECT_FALSE(isHole(left, top + 1));
    }
  }
}

// Its pictures are grey while it is locked, and in colour once it opens.
TEST_F(WidgetsTest, ALockedButtonExplainsItselfAndAnUnlockedOneRunsItsAction) {
  StartScreens();
  const auto lockable = Make<LockableButton>(R"({name: shop, use: ui/kit/button, text: "Shop",
      LockableButton: {_button: ., _lockButton: lock, _lockedTextTerm: menu/shop, _grauscaledElements: [icon]},
      children: [{name: icon, size: 40, shape: round, colour: gold, ImageDisablerAsGrayscaled: {_image: .}},
                 {name: lock, use: ui/kit/pressable, anchor: fill, active: false}]})");
  const Ref<Image> icon = lockable->GetTransform()->Find("icon")->GetComponent<Image>();
  lockable->Lock();
  Settle();
  EXPECT_FALSE(lockable->GetComponent<Button>()->Interactable());
  EXPECT_TRUE(icon->greyscale);
  player.Tap("lock");
  Settle();
  EXPECT_TRUE(screens->IsScreenOpen(ScreensNames::Tooltip));

  int taps = 0;
  lockable->Unlock(Action<>(kNoOwner, [&] { ++taps; }));
  Settle();
  EXPECT_FALSE(player.CanTap("lock"));
  EXPECT_TRUE(lockable->GetComponent<Button>()->Interactable());
  EXPECT_FALSE(icon->greyscale);
  lockable->GetComponent<Button>()->OnClick.Raise();
  EXPECT_EQ(taps, 1);
}

TEST_F(WidgetsTest, AShineFollowsWhetherItsButtonCanBePressedAndALinkOpensItsAddress) {
  const auto shiny = Make<UIShinyButton>(
      R"({use: ui/kit/button, text: "Go", UIShinyButton: {}, LinkButton: {_urlToOpen: "https://torvane.example/news"}})");
  const Ref<Image> image = shiny->GetComponent<Image>();
  shiny->StartPlay(true);
  shiny->GetComponent<Button>()->SetInteractable(false);
  Step();
  EXPECT_FALSE(image->shine);
  shiny->GetComponent<Button>()->SetInteractable(true);
  Step();
  EXPECT_TRUE(image->shine);
  shiny->SetStopPlayIfNotInteractable(false);
  shiny->GetComponent<Button>()->SetInteractable(false);
  Step();
  EXPECT_TRUE(image->shine);

  shiny->GetComponent<Button>()->OnClick.Raise();
  EXPECT_EQ(Device::OpenedUrls().back(), "https://torvane.example/news");
}

// A drag that begins on a button in a list moves the list and presses nothing: every button in it, those that it held
// when it first showed and one added since, is switched off while the drag lasts, and takes taps again after it.
TEST_F(WidgetsTest, AListsButtonsTakeNoTapWhileTheListIsDragged) {
  const auto corrector = Make<ScrollCorrector>(
      "{name: list, use: ui/kit/scroll, height: 900, ScrollCorrector: {_scrollRect: .}, content: ["
      "{name: first, use: ui/kit/button, text: First}, {name: second, use: ui/kit/button, text: Second}]}");
  ASSERT_TRUE(corrector);
  const Ref<RectTransform> content = corrector->GetComponent<ScrollRect>()->content;
  Container::Root()->Instantiate(Prefabs::Build(YamlNode::Parse("{name: third, use: ui/kit/button, text: Third}")),
                                 content.As<Transform>());
  Step();
  Canvas::ForceUpdateCanvases();
  const std::vector<std::string> buttons{"First", "Second", "Third"};
  const auto pressable = [&] {
    std::vector<std::string> found;
    for (const std::string& button : buttons) {
      if (player.CanPress(button)) found.push_back(button);
    }
    return found;
  };
  ASSERT_EQ(pressable(), buttons);

  corrector->OnBeginDrag({});
  EXPECT_TRUE(pressable().empty());
  corrector->OnEndDrag({});
  EXPECT_EQ(pressable(), buttons);
}

}  // namespace
}  // namespace torvane
