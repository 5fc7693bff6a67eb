/*
 * Checks how dropped gold and medicine reach the hero, and how much gold a cleared room adds to
 * the run. Drops are made either directly through the loot controller or by killing the room's one
 * enemy through the death factory, which ends the battle. The results are read back from the run's
 * saved consumables, the hero's health and the loot items still active in the scene.
 */
#include "engine/inject/container.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/run/death/death_factory.h"
#include "game/run/loot/loot_controller.h"
#include "game/run/loot/loot_item.h"
#include "game/run/loot/room_drop_values.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// A tough hero who holds his fire, and one slime who stands still in a far corner, so that the room stays unclear.
class LootTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    PlayRoom(R"(
      s........
      .........
      ....@....)");
    StillFight(1);
  }

  static int RunGold() { return Get<LocalDataBase>()->PlayerProgress->Consumables->Gold(); }

  // Adds one for each active item and nothing for an inactive one, so loot that is switched off
  // but still in the scene does not count.
  static int LootInRoom() {
    int shown = 0;
    for (const Ref<LootItem>& item : SceneManager::FindObjectsOfType<LootItem>()) shown += item->IsActiveAndEnabled();
    return shown;
  }

  static Vector3 AheadOfHero() { return PositionOf(Hero()) + Vector3::Forward * 6 + Vector3::Up; }
};

TEST_F(LootTest, MedicineFliesToTheHeroAtOnceWhileACoinWaitsForTheRoomToBeCleared) {
  // At half health he has room to heal; at full health the later comparison could not show a gain.
  Params(Hero()).SetFloat("health", Params(Hero()).FloatOr("healthMax") / 2);
  const float health = Health(Hero());
  const Ref<LootController> loot = Get<LootController>();
  loot->SpawnItem(AheadOfHero(), 1, LootItemType::Gold);
  loot->SpawnItem(AheadOfHero(), 1, LootItemType::Aid);
  StepSeconds(4);
  EXPECT_GT(Health(Hero()), health) << "The medicine did not reach him";
  EXPECT_EQ(LootInRoom(), 1) << "The coin should lie where it fell";

  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  EXPECT_TRUE(StepUntil([] { return LootInRoom() == 0; }, 5)) << "The coin never came to him";
}

TEST_F(LootTest, ARoomGrantsItsWholeGoldOnceACoinHasDroppedHoweverFewItShows) {
  const Ref<LootController> loot = Get<LootController>();
  const float amount = Get<Container>()->Create<RoomDropValues>()->GoldAmount();
  // Rounded up, so any positive product allows at least one coin: were the amount 10 and the
  // minimum 0.75, 7.5 would give 8.
  const int allowance = CeilToInt(amount * LootController::MinimumRandomDrop);
  ASSERT_GT(allowance, 0);
  // Each call really pays the run, so the order of the calls below matters: before any coin, after
  // the first coins, and after a drop that showed none.
  const auto grantedAtRoomEnd = [&] {
    const int before = RunGold();
    loot->IncreaseSpawnedConsumable();
    return RunGold() - before;
  };

  EXPECT_EQ(grantedAtRoomEnd(), 0) << "No coin dropped";

  loot->SpawnItem(AheadOfHero(), 1000, LootItemType::Gold);
  Step();
  EXPECT_GT(LootInRoom(), 0);
  EXPECT_LE(LootInRoom(), allowance) << "The room shows no more coins than it allows";
  const int granted = grantedAtRoomEnd();
  EXPECT_GE(granted, CeilToInt(amount * LootController::MinimumRandomDrop));
  EXPECT_LE(granted, CeilToInt(amount * LootController::MaximumRandomDrop));

  const int shown = LootInRoom();
  loot->SpawnItem(AheadOfHero(), 5, LootItemType::Gold);
  Step();
  EXPECT_EQ(LootInRoom(), shown) << "The allowance is spent";
  EXPECT_EQ(grantedAtRoomEnd(), 0) << "Coins that never showed grant nothing";
}

// In a room whose every kill drops a coin, the kill that wins it brings the hero the room's gold.
TEST_F(LootTest, TheKillThatWinsARoomWhereEveryKillDropsACoinBringsItsGold) {
  // With a chance of 1 the single kill must drop a coin, so the gold check below does not hang on
  // luck.
  ASSERT_EQ(Get<Container>()->Create<RoomDropValues>()->GoldChance(), 1);
  const int before = RunGold();
  Get<DeathFactory>()->KillEntity(First(Enemies())->Id);
  WaitForStage(GameStage::AfterBattle);
  StepSeconds(3);
  EXPECT_GT(RunGold(), before);
}

}  // namespace
}  // namespace torvane
