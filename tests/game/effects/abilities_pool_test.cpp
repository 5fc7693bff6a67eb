/*
 * Draws cards from chests through AbilitiesPoolManager and checks what may come out of them. A
 * test appends each drawn name to PoolData->ShownAbilities so that the next draw must differ, and
 * clears that list to begin a new offer. Tests that pick abilities call InitializePoolData before
 * each case, so that earlier picks do not count in it. The last test leaves the pool aside and
 * asks SharpOrDarkConfig for a player's force.
 */
#include <set>
#include <string>
#include <string_view>

#include "game/effects/abilities/abilities_pool_configs.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/inventory/inventory_manager.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// What the chests of a run offer.
using AbilitiesPoolTest = RoomTest;

TEST_F(AbilitiesPoolTest, ChestsNeverDrawEmptyNorOfferOneAbilityTwice) {
  PlayRoom("....s....\n.........\n....@....");
  const auto pool = Get<AbilitiesPoolManager>();
  for (const char* chest :
       {"MainChest", "HardChest", "HonestSkill", "Chapter1_roll_skills", "PriestChest", "DemonChest"}) {
    pool->PoolData->ShownAbilities.clear();
    std::set<std::string> offer;
    for (int card = 0; card < 3; ++card) {
      const std::string name = pool->GetPassiveAbility(chest, false);
      EXPECT_TRUE(pool->IsStringAbility(name)) << chest << ": " << name;
      // The second member of insert's result is false for a name already in the set, so a repeated
      // card fails here.
      EXPECT_TRUE(offer.insert(name).second) << chest << ": " << name;
      pool->PoolData->ShownAbilities.push_back({name, AbilitySource::LevelUp});
    }
  }
  EXPECT_TRUE(pool->IsStringAbility("$DevilHpTake"));
}

TEST_F(AbilitiesPoolTest, ANewChapterAnnouncesNoAbilityThatTheFirstAlreadyOffers) {
  PlayRoom("....s....\n.........\n....@....");
  const auto pool = Get<AbilitiesPoolManager>();
  std::set<std::string> offered;
  for (const char* chest : {"MainChest", "HonestSkill", "PriestChest", "DemonChest"}) {
    pool->PoolData->ShownAbilities.clear();
    // Every name drawn joins the shown ones, so the chest runs dry and ends the loop with an empty
    // name. If a shown ability could be drawn again, this would never end.
    for (std::string name; !(name = pool->GetPassiveAbility(chest, false)).empty();) {
      offered.insert(name);
      pool->PoolData->ShownAbilities.push_back({name, AbilitySource::LevelUp});
    }
  }
  // Without enough offers gathered, the search below would pass while proving nothing.
  ASSERT_GT(offered.size(), 20u);
  const Ref<UnlockedAbilitiesConfig> unlocks = Get<UnlockedAbilitiesConfig>();
  // Chapter ids count from zero and the message adds one: id 1 is reported as chapter 2.
  for (int chapter = 1; chapter < 16; ++chapter) {
    for (const std::string& name : unlocks->GetByChapterId(GameModeState::Normal, chapter)) {
      EXPECT_FALSE(offered.contains(name)) << "chapter " << chapter + 1 << " announces " << name;
    }
  }
}

// An ability that only strengthens allies or orbs does nothing for a hero who has neither, so no chest offers it him.
TEST_F(AbilitiesPoolTest, AbilitiesForAlliesAndOrbsAreOfferedOnlyToAHeroWhoHasThem) {
  PlayRoom("....s....\n.........\n....@....");
  const auto pool = Get<AbilitiesPoolManager>();
  const auto offered = [&](std::string_view ability) {
    // Draws are random, so false means only that the ability did not turn up in 3000 tries. One
    // that comes once in 500 independent draws would be missed about one time in 400.
    for (int draw = 0; draw < 3000; ++draw) {
      pool->PoolData->ShownAbilities.clear();
      if (pool->GetPassiveAbility("MainChest", false) == ability) return true;
    }
    return false;
  };
  EXPECT_FALSE(offered("LoyalFury")) << "a hero who fights alone";
  EXPECT_FALSE(offered("Commander")) << "a hero who fights alone";

  // The squire and the orbs are allies for the one, but the other asks for a pet.
  for (const char* helper : {"SquiresOath", "EmberOrbs", "RimeOrbs", "SparkOrbs"}) {
    // Forgets the helper of the round before, so that each is judged alone.
    pool->InitializePoolData();
    pool->PickAbility(helper, AbilitySource::LevelUp);
    EXPECT_TRUE(offered("Commander")) << "a hero with " << helper;
    EXPECT_FALSE(offered("LoyalFury")) << "a hero with " << helper;
  }

  pool->InitializePoolData();
  const Ref<InventoryManager> items = Get<InventoryManager>();
  items->PutOnItem(items->CreateAndPickItem("pocket_owl"));
  StepSeconds(0.2f);
  EXPECT_TRUE(offered("LoyalFury")) << "a hero with a pet";
  EXPECT_TRUE(offered("Commander")) << "a hero with a pet";
}

TEST_F(AbilitiesPoolTest, ChestsStillOfferThreeAfterALongRun) {
  PlayRoom("....s....\n.........\n....@....");
  const auto pool = Get<AbilitiesPoolManager>();
  for (const char* chest : {"MainChest", "HonestSkill", "PriestChest", "DemonChest"}) {
    pool->InitializePoolData();
    for (int pick = 0; pick < 40; ++pick) {
      pool->PoolData->ShownAbilities.clear();
      std::string first;
      for (int card = 0; card < 3; ++card) {
        const std::string name = pool->GetPassiveAbility(chest, false);
        // Stops at the first empty name, since the first card is picked below and must be a real
        // ability.
        ASSERT_TRUE(pool->IsStringAbility(name)) << chest << " after " << pick << " picks";
        pool->PoolData->ShownAbilities.push_back({name, AbilitySource::LevelUp});
        if (card == 0) first = name;
      }
      // Only the first card is taken. The other two were merely shown, and may return once the
      // list is cleared for the next offer.
      pool->PickAbility(first, AbilitySource::LevelUp);
    }
  }
}

// The force that a player is taken to have by the furthest stage that he has reached, as the chapters' sheet gives it.
TEST_F(AbilitiesPoolTest, APlayerHasTheForceOfTheFurthestStageThatHeReached) {
  PlayRoom("....s....\n.........\n....@....");
  const Ref<SharpOrDarkConfig> forces = Get<SharpOrDarkConfig>();
  EXPECT_EQ(forces->GetPlayerForceByChapter(0), 51);
  EXPECT_EQ(forces->GetPlayerForceByChapter(3), 56);
  // The error is expected before the call that logs it; the force is then 0, not that of the
  // nearest known stage.
  ExpectError("Not found player force for STAGE_REACHED_MAX 9999");
  EXPECT_EQ(forces->GetPlayerForceByChapter(9999), 0);
}

}  // namespace
}  // namespace torvane
