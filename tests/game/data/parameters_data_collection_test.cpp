#include "game/data/parameters/parameters_data_collection.h"

#include <gtest/gtest.h>

#include "support/engine_test.h"

namespace torvane {
namespace {

using ParametersDataCollectionTest = engine::EngineTest;

// Keys asked for lately are found again by where their text lies, which must never stand for the text itself.
TEST_F(ParametersDataCollectionTest, AKeyFindsItsRecordThroughReindexingRemovalAndReusedText) {
  ParametersDataCollection parameters({New<ParameterFloat>("speed", 2.f), New<ParameterFloat>("range", 5.f)});
  std::string key = "speed";
  EXPECT_EQ(parameters.FloatOr(key), 2);
  // The same buffer, another key.
  key.replace(0, key.size(), "range");
  EXPECT_EQ(parameters.FloatOr(key), 5);
  key.replace(0, key.size(), "speed");
  parameters.SetFloat(key, 3);
  EXPECT_EQ(parameters.FloatOr("speed"), 3);

  // Of two records with one key, the earlier is found until the index is built again.
  parameters.ConcatFloatValues({New<ParameterFloat>("speed", 7.f)});
  EXPECT_EQ(parameters.FloatOr(key), 3);
  parameters.InitCache();
  EXPECT_EQ(parameters.FloatOr(key), 7);

  parameters.RemoveParams({New<ParameterFloat>("speed", 0.f)});
  EXPECT_EQ(parameters.FloatOr(key, -1), 3);
  EXPECT_EQ(parameters.FloatOr("range"), 5);
  const Shared<ParametersDataCollection> clone = parameters.GetClone();
  clone->SetFloat("range", 9);
  EXPECT_EQ(clone->FloatOr("range"), 9);
  EXPECT_EQ(parameters.FloatOr("range"), 5);
}

// A key that was not found is not looked for again until the list grows: by a setter, by appending, or through the
// live list itself.
TEST_F(ParametersDataCollectionTest, AMissingKeyIsFoundOnceARecordOfItIsAppended) {
  ParametersDataCollection parameters({New<ParameterFloat>("speed", 2.f)}, {}, {New<ParameterInt>("level", 1)});
  std::string key = "frozen";
  for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(parameters.IntOr(key, -1), -1);
  parameters.SetInt(key, 2);
  EXPECT_EQ(parameters.IntOr(key, -1), 2);

  // The same buffer now holds another missing key, and then one that is there.
  key.replace(0, key.size(), "stunned");
  EXPECT_EQ(parameters.IntOr(key, -1), -1);
  key.replace(0, key.size(), "level");
  EXPECT_EQ(parameters.IntOr(key, -1), 1);

  for (const char* missing : {"range", "damage", "armour"}) EXPECT_FALSE(parameters.GetFloat(missing));
  parameters.ConcatFloatValues({New<ParameterFloat>("range", 5.f)});
  EXPECT_EQ(parameters.FloatOr("range"), 5);
  parameters.Floats().push_back(New<ParameterFloat>("armour", 3.f));
  EXPECT_EQ(parameters.FloatOr("armour"), 3);
  EXPECT_FALSE(parameters.GetFloat("damage"));

  // Removing and appending one record leaves as many as before: the removal forgets what was missing.
  parameters.RemoveParams({New<ParameterFloat>("armour", 0.f)});
  parameters.Floats().push_back(New<ParameterFloat>("damage", 4.f));
  EXPECT_EQ(parameters.FloatOr("damage"), 4);

  // A cooldown counts up only where it is kept, and is seen by whoever holds the record.
  const Ref<ParameterFloat> cooldown = parameters.GetFloat("speed");
  EXPECT_TRUE(parameters.AddToStoredFloat("speed", 0.5f));
  EXPECT_FALSE(parameters.AddToStoredFloat("cooldown", 0.5f));
  EXPECT_EQ(cooldown->Value, 2.5f);
  EXPECT_EQ(parameters.FindFloat("speed"), 2.5f);
  EXPECT_EQ(parameters.FindFloat("cooldown"), std::nullopt);
}

}  // namespace
}  // namespace torvane
