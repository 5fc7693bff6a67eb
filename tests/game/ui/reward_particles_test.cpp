#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/save/consumables/consumable_names.h"
#include "game/ui/counters/attract_particles_on_top.h"
#include "game/ui/counters/currency_element.h"
#include "game/ui/counters/particle_counters.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class RewardParticlesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
    player.Wait(1.5f);
    layer = Get<AttractParticlesOnTop>();
  }

  bool IsShown() const { return layer->GetSceneObject()->ActiveSelf(); }

  /// Whether every counter of the layer keeps the amount it shows.
  bool AreCountersHeld() const {
    const auto counters = layer->GetComponentsInChildren<CurrencyParticleSpawner>(true);
    EXPECT_FALSE(counters.empty());
    return std::ranges::all_of(counters, [](const auto& counter) { return counter->KeepViewValueWithEnable; });
  }

  void Add(const char* consumable) const { Get<LootBoxService>()->OnAddConsumable.Raise(consumable); }

  /// What the menu's own gold counter reads, which the layer's particles fly into.
  static int MenuGold() {
    const Ref<ScreenBase> menu = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::Menu);
    const Ref<CurrentGoldElement> counter = menu->GetComponentInChildren<CurrentGoldElement>(true);
    return std::stoi(counter->GetComponent<Text>()->GetText());
  }

  /// The amounts that the menu's gold counter shows, in turn, until it has stood still for a second.
  std::vector<int> WatchMenuGold() {
    std::vector<int> shown{MenuGold()};
    for (int still = 0; still < 60; ++still) {
      player.Wait(1 / 60.0f);
      if (MenuGold() == shown.back()) continue;
      shown.push_back(MenuGold());
      still = 0;
    }
    return shown;
  }

  Ref<AttractParticlesOnTop> layer;
};

TEST_F(RewardParticlesTest, AChestOnTheMenuHoldsTheCountersUntilItsScreensCloseAndHidesThemUnlessItBringsBoosters) {
  ASSERT_TRUE(IsShown());

  for (const char* consumable : {ConsumableNames::BoosterPack, ConsumableNames::BlueprintDefenseLegend}) {
    Add(consumable);
    EXPECT_TRUE(IsShown()) << consumable;
    EXPECT_TRUE(AreCountersHeld()) << consumable;
  }
  Add(ConsumableNames::Gold);
  EXPECT_FALSE(IsShown());

  // The last of the chest's screens has closed: the counters catch up.
  Get<ScreenManager>()->OnQueueScreensClosed.Raise();
  player.Wait(0.1f);
  EXPECT_TRUE(IsShown());
  EXPECT_FALSE(AreCountersHeld());
}

TEST_F(RewardParticlesTest, GoldGainedOnTheMenuStepsItsCounterUpAsTheParticlesArriveAndASpendShowsAtOnce) {
  const int before = Wallet().Gold();
  ASSERT_EQ(MenuGold(), before);

  // Ten particles carry a gain of 1000: each that arrives adds its share of what is left, so the one before the last
  // already lands on the total.
  Wallet().SetGold(before + 1000);
  std::vector<int> expected{before};
  for (int remaining = 9; remaining >= 1; --remaining)
    expected.push_back(expected.back() + (before + 1000 - expected.back()) / remaining);
  EXPECT_EQ(WatchMenuGold(), expected);

  Wallet().SetGold(before);
  player.Wait(0.05f);
  EXPECT_EQ(MenuGold(), before);
}

}  // namespace
}  // namespace torvane
