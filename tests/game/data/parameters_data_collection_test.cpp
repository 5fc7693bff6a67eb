#include "game/data/parameters/parameters_data_collection.h"

#include <gtest/gtest.h>

#include "engine/serial/json.h"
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

// A kept key reads its record alone for as long as the collection's records stand as they were, so what changes the
// value must be seen at once, and what adds, removes or reloads records must have the key found again.
TEST_F(ParametersDataCollectionTest, AKeptKeySeesEveryChangeOfItsValueAndOfTheRecords) {
  ParametersDataCollection monster({New<ParameterFloat>("MovementSpeed", 4.f)}, {}, {New<ParameterInt>("Rarity", 1)});
  KnownFloat speed("MovementSpeed");
  KnownFloat slowing("FreezeImmuneStateMovementSlowCoef");
  KnownInt frozen("FreezedState");
  EXPECT_EQ(monster.FloatOr(speed), 4);
  EXPECT_EQ(monster.FindFloat(slowing), std::nullopt);
  EXPECT_EQ(monster.IntOr(frozen, -1), -1);

  // A buff, a curse and a cooldown change the value in place.
  monster.ApplyParams({New<ParameterFloat>("MovementSpeed", 2.f)});
  EXPECT_EQ(monster.FloatOr(speed), 6);
  monster.TakeOffParams({New<ParameterFloat>("MovementSpeed", 3.f)});
  EXPECT_EQ(monster.FloatOr(speed), 3);
  EXPECT_TRUE(monster.AddToStoredFloat(speed, 0.5f));
  EXPECT_EQ(monster.FindFloat("MovementSpeed"), 3.5f);
  monster.GetFloat("MovementSpeed")->Value = 1;
  EXPECT_EQ(monster.FloatOr(speed), 1);

  // A key that was missing is found once a record of it comes: by a setter, by an applied status, appended, or
  // through the live list.
  monster.SetInt("FreezedState", 2);
  EXPECT_EQ(monster.IntOr(frozen, -1), 2);
  EXPECT_FALSE(monster.AddToStoredFloat(slowing, 1));
  monster.AddToFloat("FreezeImmuneStateMovementSlowCoef", 0.25f);
  EXPECT_EQ(monster.FindFloat(slowing), 0.25f);
  KnownFloat damage("BasicDMG");
  EXPECT_EQ(monster.FloatOr(damage, -1), -1);
  monster.ApplyParams({New<ParameterFloat>("BasicDMG", 5.f)});
  EXPECT_EQ(monster.FloatOr(damage, -1), 5);
  KnownFloat armour("PArmor");
  KnownFloat range("Range");
  EXPECT_EQ(monster.FloatOr(armour, -1), -1);
  EXPECT_EQ(monster.FloatOr(range, -1), -1);
  monster.ConcatFloatValues({New<ParameterFloat>("PArmor", 7.f)});
  EXPECT_EQ(monster.FloatOr(armour, -1), 7);
  EXPECT_EQ(monster.FloatOr(range, -1), -1);
  monster.Floats().push_back(New<ParameterFloat>("Range", 9.f));
  EXPECT_EQ(monster.FloatOr(range, -1), 9);

  // A phase's parameters taken off again: the key is missing, until it is set anew.
  EXPECT_EQ(monster.FindFloat(slowing), 0.25f);
  monster.RemoveParams({New<ParameterFloat>("FreezeImmuneStateMovementSlowCoef", 0.f)});
  EXPECT_EQ(monster.FindFloat(slowing), std::nullopt);
  monster.SetFloat("FreezeImmuneStateMovementSlowCoef", 0.5f);
  EXPECT_EQ(monster.FindFloat(slowing), 0.5f);

  // Reordered, and loaded anew into the same collection, as a save is.
  monster.SortParamsByLength();
  EXPECT_EQ(monster.FloatOr(speed), 1);
  FromJsonOverwrite(R"({"_floats": [{"Key": "MovementSpeed", "Value": 8}], "_integers": [], "_strings": []})", monster);
  EXPECT_EQ(monster.FloatOr(speed), 8);
  EXPECT_EQ(monster.IntOr(frozen, -1), -1);
  EXPECT_EQ(monster.FindFloat(slowing), std::nullopt);
}

// One kept key asked of two collections reads each one's own record, copies included.
TEST_F(ParametersDataCollectionTest, AKeptKeyAskedOfAnotherCollectionFindsItsRecordThere) {
  ParametersDataCollection hero({New<ParameterFloat>("health", 100.f)}, {New<ParameterString>("Type", "Player")});
  const Shared<ParametersDataCollection> clone = hero.GetClone();
  ParametersDataCollection copy = hero;
  clone->SetFloat("health", 50);
  copy.Floats().front() = New<ParameterFloat>("health", 25.f);
  copy.InitCache();
  KnownFloat health("health");
  KnownString type("Type");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(hero.FloatOr(health), 100);
    EXPECT_EQ(clone->FloatOr(health), 50);
    EXPECT_EQ(copy.FloatOr(health), 25);
    EXPECT_EQ(clone->FindString(type), "Player");
  }
  hero = copy;
  EXPECT_EQ(hero.FloatOr(health), 25);
  EXPECT_EQ(ParametersDataCollection().FloatOr(health, -1), -1);
}

}  // namespace
}  // namespace torvane
