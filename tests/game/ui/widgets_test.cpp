#include "engine/assets/prefabs.h"
#include "engine/input/device.h"
#include "engine/render/screen.h"
#include "engine/serial/yaml.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/tooltips/tooltip_panel.h"
#include "game/ui/tooltips/tooltip_screen.h"
#include "game/ui/widgets/bars/ring_progress_bar.h"
#include "game/ui/widgets/bars/timer_element.h"
#include "game/ui/widgets/indicator.h"
#include "game/ui/widgets/layout/grid_base.h"
#include "game/ui/widgets/layout/square_screen_resizer.h"
#include "game/ui/widgets/text_links.h"
#include "support/game/screens_test.h"

namespace torvane {
namespace {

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
};

TEST_F(WidgetsTest, ATooltipStaysOnTheCanvasBesideItsTargetAndClosesOnAnyTap) {
  StartScreens();
  for (const Vector2 position : {Vector2(-480, -800), Vector2(480, 800)}) {
    const auto target = Make<RectTransform>(fmt::format("{{size: 100, pos: [{}, {}]}}", position.x, position.y));
    Container::Root()->Resolve<TooltipHelper>()->ShowConsumableTooltip(target->GetSceneObject(), "Gems");
    Settle();
    const auto panel =
        screens->GetLoadedScreen<TooltipScreen>(ScreensNames::Tooltip)->GetTooltipOfType(TooltipType::Message);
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
  const auto scaler = Make<CanvasScaler>("{use: ui/kit/screen, SquareScreenResizer: {}}");
  for (const auto& [window, reference] :
       {std::pair(Vector2Int(768, 1024), Vector2(1440, 1920)), {{1080, 2400}, {1080, 1920}}}) {
    Screen::SetSize(window);
    Step(2);
    EXPECT_EQ(scaler->referenceResolution, reference);
  }
}

}  // namespace
}  // namespace torvane
