#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/json.h"
#include "engine/ui/text.h"
#include "game/battle/components/tag_component.h"
#include "game/data/damage_type.h"
#include "game/data/i_characteristics_manager.h"
#include "game/ui/run/bars/health_bar.h"
#include "game/ui/run/bars/hp_bar_data.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using engine::Json;

class BossBarTest : public RoomTest {
 protected:
  /// Where the boss bar's skull is drawn, or nothing when it isn't.
  static std::optional<Json> Crest(const Json& ui) { return RectOf(ui, "crest"); }
  /// The rectangle of the first visible element of that name, or nothing.
  static std::optional<Json> RectOf(const Json& ui, std::string_view name) {
    for (const Json& element : ui.Items()) {
      if (element.Get("name").AsString() == name) return element.Get("rect");
    }
    return std::nullopt;
  }
};

// The pool makes its bars where the camera looks as it is filled, which would put the boss's askew, and in a later room
// of a wide window over the level bar: it stands across the middle of the top, under the top row.
TEST_F(BossBarTest, TheBarStandsAcrossTheMiddleUnderTheTopRow) {
  PlayRoom(R"(
    .........
    ....Q....
    .........
    .........
    ....@....)",
           "{Q: sun_pharaoh}");
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
  Toughen(Hero());
  HoldFire();
  StepSeconds(2);
  const Json ui = player.Ui();
  std::optional<Json> bar;
  for (const Json& element : ui.Items()) {
    // The boss's frame is the one as wide as most of the view.
    if (element.Get("name").AsString() == "frame" && element.Get("rect").Items()[2].AsFloat() >= 700)
      bar = element.Get("rect");
  }
  const std::optional<Json> level = RectOf(ui, "expBar");
  ASSERT_TRUE(bar && level);
  const float middle = bar->Items()[0].AsFloat() + bar->Items()[2].AsFloat() / 2;
  EXPECT_NEAR(middle, 540, 1) << bar->Dump();
  EXPECT_GE(bar->Items()[1].AsFloat(), level->Items()[1].AsFloat() + level->Items()[3].AsFloat())
      << bar->Dump() << level->Dump();
}

// The bar goes back to its pool with the first boss, and must come out again at the top of the screen.
TEST_F(BossBarTest, EveryBossOfARunHasHisBarAtTheTop) {
  constexpr const char* kHall = R"(
    .........
    ....Q....
    .........
    .........
    .........
    .........
    .........
    .........
    ....@....
    .........
    .........
    .........
    .........)";
  PlayRoom(kHall, "{Q: sun_pharaoh}");
  SetNextRooms(kHall, "{Q: sun_pharaoh}");
  std::optional<Json> first;
  for (int room = 0; room < 2; ++room) {
    ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
    Toughen(Hero());
    HoldFire();
    StepSeconds(2);
    const std::optional<Json> crest = Crest(player.Ui());
    ASSERT_TRUE(crest) << "no boss bar in room " << room;
    if (!first) first = crest;
    EXPECT_EQ(crest->Dump(), first->Dump()) << "the bar moved in room " << room;
    if (room == 1) break;

    StrikeDownTheEnemies();
    WaitForStage(GameStage::AfterBattle);
    StepSeconds(2);
    WalkIntoTheGate();
    ASSERT_TRUE(StepUntil([] { return Stage() != GameStage::AfterBattle; }, 10));
  }
}

/// A boss whom an ability of the hero's makes stronger or weaker as he comes in: a curse of hard mode, or a card.
class BossBarOfAChangedBossTest : public BossBarTest, public testing::WithParamInterface<const char*> {
 protected:
  /// The number on the boss bar, or nothing while it is not shown.
  static std::optional<int> BarNumber() {
    const Ref<HPBarsScreen> bars = Get<ScreenManager>()->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars);
    for (const Ref<HealthBar>& bar : bars->GetComponentsInChildren<HealthBar>()) {
      if (!HPBarIds::IsBoss(bar->BarId()) || !bar->GetSceneObject()->ActiveInHierarchy()) continue;
      const Ref<Transform> number = bar->GetTransform()->FindDescendant("number");
      return std::stoi(number->GetSceneObject()->GetComponent<Text>()->GetText());
    }
    return std::nullopt;
  }
};

// The bar is measured from the boss's row as the room is built: it must count the health that the hero's gifts and
// curses give him or take from him, or it would run out while he still stands, or stay over him once he has fallen.
TEST_P(BossBarOfAChangedBossTest, TheBarTellsTheHealthThatTheBossHas) {
  PlayRoomHolding(GetParam(), R"(
    .........
    ....Q....
    .........
    .........
    ....@....)",
                  "{Q: sun_pharaoh}");
  Toughen(Hero());
  HoldFire();
  StepSeconds(2);
  const Ref<Entity> boss = First(Enemies());
  EXPECT_EQ(BarNumber(), CeilToInt(Health(boss))) << "unhurt";
  Get<ICharacteristicsManager>()->DealDamage(Health(boss) / 2, boss, Hero()->Id, Entities(), Tag::Player,
                                             DamageType::normalDamage, DamageLabels::Default, "WeaponBasic", false);
  StepSeconds(0.5f);
  ASSERT_GT(Health(boss), 0);
  EXPECT_EQ(BarNumber(), CeilToInt(Health(boss))) << "hurt";
}

INSTANTIATE_TEST_SUITE_P(Abilities, BossBarOfAChangedBossTest, testing::Values("HardyFoes", "Withering"));

}  // namespace
}  // namespace torvane
