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

}  // namespace
}  // namespace torvane
