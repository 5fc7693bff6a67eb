#include "engine/scene/scene_object.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/save/consumables/consumable_names.h"
#include "game/ui/counters/attract_particles_on_top.h"
#include "game/ui/counters/currency_element.h"
#include "game/ui/screens/manager/screen_manager.h"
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

}  // namespace
}  // namespace torvane
