#include <set>

#include "game/core/ecs/entity.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using RunAbilitiesTest = RoomTest;

TEST_F(RunAbilitiesTest, ChestsNeverDrawEmptyNorOfferOneAbilityTwice) {
  PlayRoom("....s....\n.........\n....@....");
  const auto pool = Get<AbilitiesPoolManager>();
  for (const char* chest :
       {"MainChest", "HardChest", "HonestSkill", "Chapter1_roll_skills", "PriestChest", "DemonChest"}) {
    pool->PoolData->ShownAbilities.clear();
    std::set<std::string> offer;
    for (int card = 0; card < 3; ++card) {
      const std::string name = pool->GetPassiveAbility(chest, false);
      EXPECT_TRUE(pool->IsStringAbility(name)) << chest << ": " << name;
      EXPECT_TRUE(offer.insert(name).second) << chest << ": " << name;
      pool->PoolData->ShownAbilities.push_back({name, AbilitySource::LevelUp});
    }
  }
  EXPECT_TRUE(pool->IsStringAbility("$DevilHpTake"));
}

TEST_F(RunAbilitiesTest, AHeroWithEveryAbilityFights) {
  PlayRoom("...s.s...\n.........\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return Enemies().size() == 2; }, 5));
  Toughen(Hero());
  for (const Ref<Entity>& enemy : Enemies()) Toughen(enemy);
  for (const auto& ability : Get<EffectsBook>()->PlayerPassiveEffects) GiveEffect(ability->EffectTypeName());
  const float health = Health(Enemies().at(0)) + Health(Enemies().at(1));
  StepSeconds(8);
  EXPECT_LT(Health(Enemies().at(0)) + Health(Enemies().at(1)), health);
}

}  // namespace
}  // namespace torvane
