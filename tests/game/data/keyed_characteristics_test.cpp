#include "game/data/parameters/keyed_characteristics.h"

#include <gtest/gtest.h>

#include "support/engine_test.h"

namespace torvane {
namespace {

using KeyedCharacteristicsTest = engine::EngineTest;
using List = KeyedCharacteristics::List;

constexpr char kMissingWarning[] = "There is no such parameter as ";

float ValueOf(KeyedCharacteristics& characteristics, std::string_view key) {
  const CharacteristicsParameter* entry = characteristics[key];
  return entry ? entry->Value : -1;
}

Shared<BasicCharacteristics> Asset(List parameters) {
  const auto asset = New<BasicCharacteristics>();
  asset->Parameters = std::move(parameters);
  return asset;
}

// The copy gains the running values that the asset lacks, and keeps those that it has.
TEST_F(KeyedCharacteristicsTest, AClonedCopyStartsAtFullHealthAndNoExperience) {
  CreatureCharacteristics fresh = Asset({{"health", 100}, {"experience", 5}})->GetClone();
  EXPECT_EQ(ValueOf(fresh, "current_health"), 100);
  EXPECT_EQ(ValueOf(fresh, "current_experience"), 0);
  EXPECT_EQ(ValueOf(fresh, "current_timeBeforeAttack"), -1);

  CreatureCharacteristics wounded = Asset({{"health", 100}, {"current_health", 40}})->GetClone();
  EXPECT_EQ(ValueOf(wounded, "current_health"), 40);
  wounded.AddCurrentParamForKey("health", true);
  wounded.AddCurrentParamForKey("armour", true);
  EXPECT_EQ(wounded.GetCurrents().size(), 1u);
}

// Taking off what was put on leaves every value as it was; the asset warns of each key it lacks, the copy says nothing.
TEST_F(KeyedCharacteristicsTest, TakingOffWhatWasAppliedRestoresTheValues) {
  const List bonus = {{"health", 20}, {"speed", 0.5f}, {"luck", 3}};
  CreatureCharacteristics creature = Asset({{"health", 100}, {"speed", 4}})->GetClone();
  creature.ApplyParams(bonus);
  EXPECT_EQ(ValueOf(creature, "health"), 120);
  creature.TakeOffParam({"speed", 0.5f});
  EXPECT_EQ(ValueOf(creature, "speed"), 4);
  creature.ApplyParam({"speed", 0.5f});
  creature.TakeOffParams(bonus);
  EXPECT_EQ(ValueOf(creature, "health"), 100);
  EXPECT_EQ(ValueOf(creature, "speed"), 4);
  EXPECT_EQ(CountLogged(kMissingWarning), 0);

  const auto asset = Asset({{"health", 100}});
  asset->ApplyParams(bonus);
  EXPECT_EQ(ValueOf(*asset, "health"), 120);
  EXPECT_EQ(CountLogged(std::string(kMissingWarning) + "speed"), 1);
  EXPECT_EQ(CountLogged(std::string(kMissingWarning) + "luck"), 1);
  asset->TakeOffParams(bonus);
  EXPECT_EQ(CountLogged(kMissingWarning), 2);
}

// Overwriting sets only keys that exist, after adding the running values; of two entries of one key, the first acts.
TEST_F(KeyedCharacteristicsTest, OverwritesActOnTheFirstEntryOfAKey) {
  CreatureCharacteristics creature({{"health", 10}, {"health", 50}});
  creature.OverwriteParam({"health", 30});
  creature.ApplyParam({"health", 1});
  EXPECT_EQ(creature.Parameters[0].Value, 31);
  EXPECT_EQ(creature.Parameters[1].Value, 50);

  const auto asset = Asset({{"health", 10}, {"experience", 0}, {"glidingImpulseMax", 6}});
  asset->OverwriteParams({{"health", 12}, {"armour", 4}});
  EXPECT_EQ(ValueOf(*asset, "health"), 12);
  EXPECT_EQ(ValueOf(*asset, "current_health"), 10);
  EXPECT_EQ(ValueOf(*asset, "current_glidingImpulseMax"), 6);
  EXPECT_EQ(ValueOf(*asset, "armour"), -1);

  const auto restored = Asset({{"health", 10}});
  restored->OverwriteCurrentParams({{"current_experience", 7}, {"health", 5}});
  EXPECT_EQ(ValueOf(*restored, "current_experience"), 7);
  EXPECT_EQ(ValueOf(*restored, "health"), 10);
}

}  // namespace
}  // namespace torvane
