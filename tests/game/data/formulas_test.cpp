/*
 * Checks the rules that turn stored numbers into combat figures, and the loaders and helpers that
 * feed them. The formula cases build characteristics in memory from keys and values, call the
 * formula directly and compare with a figure worked by hand, without running a battle. Cases about
 * sheets and rooms first register small files as content and then load them. An error that a case
 * provokes is announced with ExpectError ahead of the call that raises it. Formulas may read the
 * run's characteristics, the entity's own, or both, so it matters on which of the two a value is
 * put.
 */
#include "engine/assets/content.h"
#include "engine/base/codecs.h"
#include "engine/base/strings.h"
#include "engine/locale/localization.h"
#include "engine/serial/json.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/config/levels/compressed_levels_container.h"
#include "game/config/levels/stream_utils.h"
#include "game/core/helpers/date_helpers.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/math_helpers.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameter.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/run/player_progress.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using Rules = EngineTest;

// Keys that are not given stay absent, so a formula that reads them has to use its own fallback.
// The rows with an empty unit check just that.
Shared<UnitCharacteristics> Unit(const OrderedMap<std::string, float>& floats) {
  auto unit = New<UnitCharacteristics>();
  for (const auto& [key, value] : floats) unit->MainParams->SetFloat(key, value);
  return unit;
}

// The component gets two separately built units with equal values, so a later change to one does
// not reach the other.
Shared<Entity> Character(const OrderedMap<std::string, float>& floats) {
  auto entity = New<Entity>(1, EntityGroupNames::charactersEntityGroup);
  entity->AddComponent<CharacteristicsComponent>(Unit(floats), Unit(floats));
  return entity;
}

TEST_F(Rules, WorkedCasesOfTheCombatFormulas) {
  using namespace DamageFormulas;
  // One unit serves many rows, so changing or adding a key here can shift every figure whose
  // formula reads it.
  const auto hero = Unit({{"PlayerModDMG", 0.25f},
                          {"EquipModDMG", 0.5f},
                          {"PlayerMagicMod", 0.1f},
                          {"EquipModFire", 0.4f},
                          {"PArmor", 100},
                          {"EquipArmor", 150},
                          {"healthDefault", 600},
                          {"BonusHP", 200},
                          {"SkillHPMod", 0.25f},
                          {"SkillHealMod", 0.5f},
                          {"EquipForce", 180},
                          {"MovementSpeedBase", 9}});
  // The ability modifier sits on the entity, while talents and items sit on the unit above; the
  // weapon row needs both to reach 200.
  const auto player = Character({{"abilityDMGMod", 0.25f}});
  const auto db = New<LocalDataBase>();
  // A formula that is given only the data base finds the hero through the progress. His EquipForce
  // of 180 makes a force of 20, above the level's rank of 10, and the coefficient is then 0.
  db->PlayerProgress->Characteristics = hero;
  db->LevelModel()->ForceRank = 10;
  db->LevelModel()->EnemyAdditionalHpCoef = 0.5f;
  db->LevelModel()->EnemyAdditionalDamageCoef = 0.25f;
  // The growth per rank is added to the base before the level's coefficient applies. Health is
  // (200 + 20 * 10) * 1.5 = 600, damage is (60 + 4 * 10) * 1.25 = 125.
  const auto monster = Unit({{"BasicEnemyHP", 200}, {"LModEnemyHP", 20}, {"BasicEnemyDMG", 60}, {"LModEnemyDMG", 4}});

  // Modifiers are added before they multiply: the weapon gives 100 * (1 + 0.25 + 0.5 + 0.25) =
  // 200, fire 100 * (1 + 0.1 + 0.4) = 150, and ice, which has no item modifier here, 110. Armour
  // adds up to 100 + 150 = 250 and leaves 75; it is capped at 850, so 900 still leaves 15. The
  // hero's health is (600 + 200) * 1.25 = 1000.
  const std::tuple<const char*, float, float> cases[] = {
      {"weapon modifiers add up", GetPlayerNormalWeaponDMG(100, hero, player), 200},
      {"fire", GetPlayerElementalDamageToEnemy(100, hero, DamageType::fire, player), 150},
      {"ice", GetPlayerElementalDamageToEnemy(100, hero, DamageType::ice, player), 110},
      {"250 armour", GetNormalDamageToPlayer(100, hero, 0), 75},
      {"armour is capped", GetTouchDamageToPlayer(100, Unit({{"PArmor", 900}}), 0), 15},
      {"elements pass armour", GetElementalDamageToPlayer(100, hero, DamageType::fire, 0), 100},
      {"an ally has none of the hero's armour", GetNormalDamageToAlly(100, hero, 0.5f), 150},
      {"nor against a touch", GetTouchDamageToAlly(100, hero, 0.5f), 150},
      {"elements on an ally pass the force", GetElementalDamageToAlly(100, hero, DamageType::ice, 0.5f), 100},
      {"elements on an enemy lose the force", ForceFormulas::ApplyToPlayerElementalDamageForceCoefficient(100, 0.25f),
       75},
      {"and on an ally's", ForceFormulas::ApplyToAllyElementalDamageForceCoefficient(100, 0.25f), 75},
      {"enemy armour", ForceFormulas::ApplyToPlayerDamageForceCoefficient(100, 200, 0).taken, 80},
      {"shown before the force", ForceFormulas::ApplyToPlayerDamageForceCoefficient(100, 200, 0.5f).shown, 80},
      {"negative armour", ForceFormulas::ApplyToAllyDamageForceCoefficient(100, 0, Character({{"EArmor", -500}})), 150},
      {"enemy health", HPFormulas::GetEnemyHP(monster, db), 600},
      {"least enemy health", HPFormulas::GetEnemyHP(Unit({}), db), 1},
      {"enemy damage", GetEnemyDamage(monster, db, nullptr, "BasicEnemyDMG", "LModEnemyDMG"), 125},
      {"a blow never heals", GetDamageWithCoef(-50, db), 0},
      {"hero health", HPFormulas::GetPlayerHealthMax(hero), 1000},
      {"potion", HPFormulas::GetHealWithHealPotion(hero, hero), 180},
      {"speed without a modifier", SpeedFormulas::GetPlayerSpeed(hero), 18},
      {"dodge is capped", DexFormulas::GetDexterityChance(Unit({{"PlayerDex", 0.5f}, {"EquipDex", 0.5f}})), 0.85f},
      {"force", ForceFormulas::PlayerForce(hero), 20},
      {"least force", ForceFormulas::PlayerForce(Unit({{"EquipForce", 45}})), 10},
      {"force does not weaken", ForceFormulas::DefaultForceCoefficient(db), 0},
      {"level force", ForceFormulas::GetLevelForceFromEquipForce(80, 3), -11},
      {"least level force", ForceFormulas::GetLevelForceFromEquipForce(40, 1), 0},
  };
  // The force works in both directions: 0.5 raises a hit on an ally to 100 * 1.5 = 150, while 0.25
  // lowers the elements on an enemy to 75. Negative armour adds to a hit, so -500 makes 150 of
  // 100. The level force of 80 at rarity 3 is 80 / 2 - 51 = -11 and stays negative; at rarity 1,
  // 40 - 51 is raised to 0.
  for (const auto& [name, actual, expected] : cases) EXPECT_NEAR(actual, expected, 1e-3) << name;

  // A trap takes a share of the full health, less the protection: 400 * 0.1 * (1 - 0.25) = 30. An
  // ally yields no value at all, which a caller can tell apart from the plain 0 of a hit on
  // nothing.
  const auto trapped = Unit({{"healthMax", 400}, {"TrapProtection", 0.25f}})->MainParams;
  EXPECT_EQ(GetTrapDamage(trapped, TrapInteractableObjectEnum::Player, 0.1f), 30);
  EXPECT_EQ(GetTrapDamage(trapped, TrapInteractableObjectEnum::Ally, 0.1f), std::nullopt);
  EXPECT_EQ(GetTrapDamage(trapped, TrapInteractableObjectEnum::Empty, 0.1f), 0) << "a hit on nothing";
}

TEST_F(Rules, ParametersAreAppliedTakenOffAndRemovedByType) {
  const auto parameters = FromJson<Shared<ParametersDataCollection>>(
      R"({"_floats": [{"Key": "ShellSpeed", "Value": 4}], "_strings": [{"Key": "timeAfterAttack", "Value": "1.5, 3"}]})");
  const FloatParameters buff{New<ParameterFloat>("BasicDMG", 5), New<ParameterFloat>("Type", 1)};
  parameters->ApplyParams(buff);
  // Held across the second application to show that a parameter already present is raised in
  // place, so that references to it keep seeing the current value.
  const Ref<ParameterFloat> damage = parameters->GetFloat("BasicDMG");
  // The value is added to a parameter of the collection's own. Had the first call stored the
  // buff's object, this one would have raised the buff itself to 10, and taking it off the copy
  // below would leave 0 instead of 5.
  parameters->ApplyParams(buff);
  EXPECT_EQ(damage->Value, 10);
  // Type travels in the list beside the real parameters but is not applied as one.
  EXPECT_FALSE(parameters->GetFloat("Type"));

  const Shared<ParametersDataCollection> copy = parameters->GetClone();
  copy->TakeOffParams(buff);
  EXPECT_EQ(copy->FloatOr("BasicDMG"), 5) << "one of the two buffs taken off";
  EXPECT_EQ(damage->Value, 10) << "from the copy alone";
  EXPECT_EQ(parameters->GetRange("timeAfterAttack"), (ParameterRange{1.5f, 3}));
  // A single number stands for a range whose two ends are equal, so a caller can ask for a range
  // in either case.
  EXPECT_EQ(parameters->GetRange("ShellSpeed"), (ParameterRange{4, 4}));
  // Removal goes by the key alone: the 0 given here does not have to match the stored 4.
  parameters->RemoveParams({New<ParameterFloat>("ShellSpeed", 0)});
  EXPECT_FALSE(parameters->GetFloat("ShellSpeed"));
  EXPECT_EQ(parameters->GetFloat("BasicDMG"), damage);
}

TEST_F(Rules, TheMonsterSheetGivesPhasesWhoseMechanicsOutliveTheirRemoval) {
  // A row with an Id begins a monster, and the rows with empty leading cells after it belong to
  // that monster. A row with a Group says where the parameters below it go. The header is row 1,
  // which puts Glow in the row 12 that the error names.
  Content::AddFile(
      "sheets/test/1.csv",
      "Id,Type,Group,Parameter,Value\nogre,EnemyBoss\n,,MainParams\n,,,EnemyHP,250\n,,,RangeRandomizer,1\n,,"
      "PhaseParams\n,,,Index,2\n,,,AddMech,addDeathSpawn(a;b)\nrat,Enemy\n,,MainParams\n,,,TypeMoving,2\n,,,Glow,3\n");
  const auto table = New<MonsterCharacteristicsContainer>();
  table->DocName = "test";
  table->SheetsId = {1};
  // Both errors have to be announced before OnLoaded, which raises them. Each concerns one entry,
  // and the rest of the sheet still loads, as the checks below need.
  ExpectError("Bad value RangeRandomizer: 1 on ogre");
  ExpectError("Parameter is not presented in class ParametersTypeIdentifier. Type: Glow, row: 12, page: 1");
  table->OnLoaded();

  // Worked on as a clone, since the case goes on to remove mechanics from it.
  const Shared<UnitCharacteristics> ogre = table->GetById("ogre")->GetClone();
  EXPECT_TRUE(Helpers::EnemyIsBoss(ogre));
  // The sheet's EnemyHP of 250 arrives as healthMax, and its own key is gone afterwards.
  EXPECT_EQ(ogre->MainParams->FloatOr("healthMax"), 250);
  EXPECT_FALSE(ogre->MainParams->GetFloat("EnemyHP"));
  // The 2 is the Index written in the sheet, not a position: this monster has only one phase.
  EXPECT_TRUE(ogre->GetPhaseByIndex(2));
  // The rat counts as flying through its TypeMoving of 2, although another of its rows was
  // refused.
  EXPECT_EQ(Helpers::IsFlyMonster(table, "rat"), true);

  // A part of the name is enough to find the mechanic, but what comes back is the full text with
  // its brackets. That full text is parsed next and is the key for the last lookup.
  const std::string mechanic = ogre->MechParams->GetByNamePart("addDeathSpawn");
  EXPECT_EQ(MechParamsCollection::ParseMechParamsWithBracketsParams(mechanic), (std::vector<std::string>{"a", "b"}));
  // The cache has to be filled while the mechanic is still listed. Removing phase 2 then empties
  // the list, yet a lookup with the same text and phase still succeeds.
  ogre->InitCache();
  ogre->MechParams->Remove(2);
  EXPECT_EQ(ogre->MechParams->Count(), 0);
  EXPECT_TRUE(ogre->MechParams->Get(mechanic, 2));
}

TEST_F(Rules, SpawnPointsFollowTheRoomAndAnUnfinishedRoomIsKept) {
  const auto db = New<LocalDataBase>();
  LevelModelDB& model = *db->LevelModel();
  // Two rooms go through the same model, so spawn points kept from the first would show on the
  // second. A cell c lies at 2 * c + 1: x goes from 3 to 5, while z stays at 3.
  for (const int x : {1, 2}) {
    const auto room = New<LevelInfoData>();
    room->PlayerSpawnPointPosition.Cell = {x, 0, 1};
    model.CurrentLevelData = room;
    EXPECT_EQ(model.GetLevelSpawnPoints().at(0).GetPosition(), Vector3(2 * x + 1, 0, 3));
  }

  model.CurrentLevelName = "glade";
  model.CurrentLevelIndex = 2;
  // Notes glade as the room used at index 2. The index then moves on to 3 with the room
  // unfinished, so asking for room 3 gives glade again and sets the index back to 2.
  model.UpdateUsedRoomsList();
  model.CurrentLevelIndex = 3;
  model.LastLevelCompleted = false;
  EXPECT_EQ(model.GetRandomCurrentNameLevel(3), "glade");
  EXPECT_EQ(model.CurrentLevelIndex, 2);
}

TEST_F(Rules, RoomsAreUnpackedAndABrokenCategoryFallsBackToTheDefault) {
  // Compared after inflating, so the check covers the bytes that are packed and not the particular
  // way in which they were compressed.
  EXPECT_EQ(ToHex(Inflate(FromBase64(StreamUtils::PackData("{}")))),
            "0001000000ffffffff01000000000000000601000000027b7d0b");
  ExpectError("Can't read JSON");
  // Text that unpacks but does not parse gives an empty pointer and a logged error, so a caller
  // has to test the result.
  EXPECT_FALSE(StreamUtils::UnpackEngineData<LevelInfoData>(StreamUtils::PackData("{")));

  const auto room = New<LevelInfoData>();
  // A value to know the room by, once it has been packed, written to a file and loaded again.
  room->NeutralNpc.emplace_back().ConditionsForSpawn.Chance = 3;
  // The doubled braces are literal ones for the formatter. The file is registered with its
  // extension, while the reference below names it without.
  Content::AddFile(
      "config/test_rooms.yaml",
      fmt::format(
          "{{type: CompressedLevelsSubContainer, CompressedLevels: [{{_levelName: cave_1, _levelData: '{}'}}]}}",
          StreamUtils::PackEngineData(*room)));
  const auto rooms = New<CompressedLevelsContainer>();
  // The name cave_1 leads to this category, whose file does not exist. Loading therefore raises
  // both errors announced below before it turns to the default container.
  rooms->LevelSubContainerPairs["cave"] = CompressedLevelsContainer::SubContainerRef("config/no_such_rooms");
  rooms->NonCategoryLevelSubContainerRef = CompressedLevelsContainer::SubContainerRef("config/test_rooms");
  ExpectError("no_such_rooms");
  ExpectError("category cave could not be loaded");
  EXPECT_EQ(Await(rooms->LoadLevel("cave_1"))->NeutralNpc.at(0).ConditionsForSpawn.Chance, 3);
}

// A room is sought in the first category that its name begins with, and kept there while the names that follow do; one
// that its category lacks, or that is in none, is sought among the rest.
TEST_F(Rules, ARoomIsSoughtInTheFirstCategoryThatItsNameBeginsWith) {
  // Each room carries its own name as its prefix, so that a loaded room can be checked against the
  // name asked for.
  const auto addRooms = [](std::string_view file, std::initializer_list<std::string_view> names) {
    std::vector<std::string> rooms;
    for (const std::string_view name : names) {
      LevelInfoData room;
      room.LevelNamePrefix = name;
      rooms.push_back(fmt::format("{{_levelName: {}, _levelData: '{}'}}", name, StreamUtils::PackEngineData(room)));
    }
    Content::AddFile(fmt::format("config/{}.yaml", file),
                     fmt::format("{{type: CompressedLevelsSubContainer, CompressedLevels: [{}]}}", Join(", ", rooms)));
  };
  addRooms("cave_rooms", {"cave_1", "cave_2"});
  addRooms("caverns_rooms", {"caverns_1"});
  // The second file and this one both hold a caverns_1, which makes it matter where the search
  // goes.
  addRooms("other_rooms", {"caverns_1", "glade_1"});
  const auto rooms = New<CompressedLevelsContainer>();
  // The order of these two entries decides the case: caverns_1 begins with "cave" as well as with
  // "caverns", and the entry added first wins.
  rooms->LevelSubContainerPairs["cave"] = CompressedLevelsContainer::SubContainerRef("config/cave_rooms");
  rooms->LevelSubContainerPairs["caverns"] = CompressedLevelsContainer::SubContainerRef("config/caverns_rooms");
  rooms->NonCategoryLevelSubContainerRef = CompressedLevelsContainer::SubContainerRef("config/other_rooms");

  const Shared<LevelInfoData> first = Await(rooms->LoadLevel("cave_1"));
  ASSERT_TRUE(first);
  // Compares the pointers, not the contents: the second load has to hand back the object of the
  // first.
  EXPECT_TRUE(Await(rooms->LoadLevel("cave_1")) == first) << "the same room twice is unpacked once";
  EXPECT_EQ(Await(rooms->LoadLevel("cave_2"))->LevelNamePrefix, "cave_2");
  // The two rooms named caverns_1 are alike, so the result alone could not tell them apart. This
  // error shows that the category cave was asked, lacked the room, and was left for the rest.
  ExpectError("Level with name: caverns_1 without category");
  EXPECT_EQ(Await(rooms->LoadLevel("caverns_1"))->LevelNamePrefix, "caverns_1") << "found among the rest";
  // No category's name begins this one, so it is looked for among the rest directly, and no error
  // is announced for it.
  EXPECT_EQ(Await(rooms->LoadLevel("glade_1"))->LevelNamePrefix, "glade_1");
  ExpectError("Can't find level with name: swamp_1");
  // A room found nowhere gives an empty pointer beside the error, not a substitute room.
  EXPECT_FALSE(Await(rooms->LoadLevel("swamp_1")));
}

TEST_F(Rules, HelpersParseRoundAndDecline) {
  // Spaces around the number are dropped and the comma separates thousands. The plain variant
  // below refuses a comma altogether instead of guessing its meaning.
  EXPECT_EQ(Helpers::StringToFloat(" 1,234.5"), 1234.5f);
  EXPECT_EQ(Helpers::TryStringToPlainFloat("1,5"), std::nullopt);
  EXPECT_EQ(Helpers::TryStringToPlainFloat("-2.5"), -2.5f);
  // Of the three groups only the first counts: the second lacks its parentheses and the third has
  // two numbers. Such groups are skipped without spoiling the others.
  EXPECT_EQ(Helpers::GetVectors3FromStr("(1.5,2,3);4,5,6;(1,2)"), std::vector{Vector3(1.5f, 2, 3)});
  // The whole percents still total 100: 0.5 becomes 1 and 99.5 becomes 99, where rounding both up
  // would make 101.
  EXPECT_EQ(Helpers::ConvertToProbabilitiesPercent({{1, 0.005f}, {2, 0.995f}}).Values(), (std::vector{1, 99}));
  // A number with anything after it gives 0; the leading 12 is not kept.
  EXPECT_EQ(Helpers::StringToInt("12a"), 0);
  EXPECT_TRUE(Helpers::StringToBool(" TRUE "));
  // The two ends are put in order, so a pair written the wrong way round still has its minimum
  // first.
  EXPECT_EQ(Helpers::StringToMinMaxFloat("5,2").min, 2);
  EXPECT_EQ(Helpers::StringToMinMaxFloat("5,2").max, 5);
  EXPECT_EQ(Helpers::StringToMinMaxFloat("").max, 0);
  // A line break of two characters separates once, as a space does. Runs of spaces are not merged,
  // though, so the two spaces in the next line leave an empty entry between the words.
  EXPECT_EQ(Helpers::OneCellMultipleValuesToArray("a\r\nb c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Helpers::OneCellMultipleValuesToArray("a  b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Helpers::ToStringWithDotFormat(2.5f), "2.5");
  // Rounding comes before the text is made, and zeros after the point are dropped: 1.999 becomes
  // "2", not "2.00".
  EXPECT_EQ(Helpers::ToStringWithDotFormat(1.999f), "2");
  EXPECT_EQ(Helpers::FloatToIntToString(3.0f), "3");
  EXPECT_EQ(Helpers::PowInt(5, 0), 1);
  // Exponents below 0 give 1, as 0 does, since a whole number could not hold the fraction.
  EXPECT_EQ(Helpers::PowInt(5, -2), 1);
  EXPECT_EQ(Helpers::PowInt(2, 10), 1024);
  // The arguments are the height, the width and the place: the curve reaches 4 halfway, at 5, and
  // is 0 at both ends, 0 and 10.
  EXPECT_EQ(Helpers::ParabolicFunction(4, 10, 5), 4);
  EXPECT_EQ(Helpers::ParabolicFunction(4, 10, 0), 0);
  EXPECT_EQ(Helpers::ParabolicFunction(4, 10, 10), 0);
  EXPECT_EQ(Helpers::GetEnemyKeyWithoutLevelDifficulty("elite_archer_guild"), "archer");
  // Where no point of the mesh is found, this variant returns the position it was given, and the
  // one below returns nothing. A caller that must know the difference needs the second.
  EXPECT_EQ(Helpers::SelectPositionOnNavMesh({3, 0, 4}, 1), Vector3(3, 0, 4));
  EXPECT_EQ(Helpers::TrySelectPositionOnNavMesh({3, 0, 4}, 1), std::nullopt);
  EXPECT_TRUE(Helpers::TryGetNavMeshAgentId("Humanoid_Middle").has_value());
  EXPECT_EQ(Helpers::TryGetNavMeshAgentId("humanoid"), std::nullopt);
}

// English takes the singular for 1 alone; Russian, and only such a language, declines by the last digits.
TEST_F(Rules, ACountedWordTakesTheFormOfItsLanguage) {
  // Each number adds one letter for the form it takes, so the result reads in the order of the
  // list. The numbers include 11, 12 and 111, whose last digit alone would mislead, and also 0 and
  // a negative.
  const auto forms = [] {
    std::string taken;
    for (const int number : {1, 21, 101, 2, 24, 0, 5, 11, 12, 111, -1})
      taken += Helpers::GetDeclension(number, "n", "g", "p");
    return taken;
  };
  EXPECT_EQ(forms(), "npppppppppp");
  // The import brings in a Russian column before the language is switched to it.
  Localization::ImportCsv("Key,Russian [ru-RU]\nt/count,n\n", ImportMode::Merge);
  Localization::SetCurrentLanguage("ru-RU");
  // 1, 21 and 101 take the first form, 2 and 24 the second. 11, 12 and 111 go by their last two
  // digits and take the third, as 0 and 5 do; -1 takes it in both languages.
  EXPECT_EQ(forms(), "nnnggpppppp");
}

// Each weapon kind, element and the pet is raised by modifiers of its own. The values differ by kind, so that a kind
// reading another's modifier, or two modifiers multiplied where they add, shows in the damage.
TEST_F(Rules, EachWeaponKindElementAndThePetAreRaisedByTheirOwnModifiers) {
  using namespace DamageFormulas;
  using Formula = float (*)(float, const Ref<UnitCharacteristics>&, const Ref<Entity>&);
  struct Kind {
    const char* talent;
    const char* item;
    const char* ability;
    Formula formula;
  };
  const Kind kinds[] = {{"PlayerModDMG", "EquipModDMG", "abilityDMGMod", GetPlayerNormalWeaponDMG},
                        {"PlayerFastModDMG", "EquipFastModDMG", "abilityFastDMGMod", PlayerFastWeaponDMG},
                        {"PlayerHeavyModDMG", "EquipHeavyModDMG", "abilityHeavyDMGMod", PlayerHeavyWeaponDMG},
                        {"PlayerMagicModDMG", "EquipMagicModDMG", "abilityMagicDMGMod", PlayerMagicWeaponDMG}};
  // PlayerMagicMod here raises the elements, while the similar PlayerMagicModDMG in the table
  // above raises the magic weapon; the two must not be mixed up. The pet's modifiers are all on
  // this unit, including the one from the abilities.
  const auto hero = Unit({{"PlayerMagicMod", 0.5f},
                          {"EquipModFire", 0.1f},
                          {"EquipModPoison", 0.2f},
                          {"EquipModElectric", 0.3f},
                          {"EquipModIce", 0.4f},
                          {"SkillPetMod", 0.1f},
                          {"EquipPetMod", 0.2f},
                          {"abilityPetDMGMod", 0.4f},
                          {"SkillMagicPetMod", 0.8f},
                          {"PetBaseFireDMG", 1},
                          {"PetBaseIceDMG", 2},
                          {"PetBaseElectricDMG", 4},
                          {"PetBasePoisonDMG", 8}});
  const auto player = Character({{"abilityMagicMod", 1}});
  ParametersDataCollection& abilities = *CharacteristicsComponent::Of(player)->MainParams;
  // All the modifiers are set before the first formula is checked, so each kind is worked out with
  // the values of the other kinds already present.
  for (int rank = 1; const Kind& kind : kinds) {
    hero->MainParams->SetFloat(kind.talent, 0.1f * rank);
    hero->MainParams->SetFloat(kind.item, 0.2f * rank);
    abilities.SetFloat(kind.ability, 0.4f * rank);
    ++rank;
  }
  for (int rank = 1; const Kind& kind : kinds) {
    // The three modifiers sum to 0.7 * rank, so the kinds give 170, 240, 310 and 380. Multiplied
    // together instead, the first would come to 100 * 1.1 * 1.2 * 1.4 = 184.8.
    EXPECT_NEAR(kind.formula(100, hero, player), 100 + 70 * rank, 1e-3) << kind.talent;
    ++rank;
  }

  using enum DamageType;
  // The talent's 0.5 and the ability's 1 are common to all four, and only the item's share
  // differs: fire is 100 * (1 + 0.5 + 0.1 + 1) = 260, and ice, with 0.4, is 290.
  const std::tuple<const char*, DamageType, float> elements[] = {
      {"fire", fire, 260}, {"poison", poison, 270}, {"electric", electric, 280}, {"ice", ice, 290}};
  for (const auto& [name, element, expected] : elements)
    EXPECT_NEAR(GetPlayerElementalDamageToEnemy(100, hero, element, player), expected, 1e-3) << name;

  // 100 * (1 + 0.1 + 0.2 + 0.4) = 170: SkillMagicPetMod plays no part in the plain damage.
  EXPECT_NEAR(PlayerPetDMG(100, hero), 170, 1e-3);
  EXPECT_NEAR(GetPetElementalDamageToEnemy(100, hero), 240, 1e-3);
  // The four base values are added without any modifier: 1 + 2 + 4 + 8 = 15. As powers of two they
  // give a different sum for each one left out.
  EXPECT_NEAR(PlayerPetElementalDMG(hero), 15, 1e-3);
}

// The run's characteristics carry the talents and items, the hero's own the abilities: a potion reads both.
TEST_F(Rules, HealsAreSharesOfTheBaseHealth) {
  // The base health is 600 + 200 = 800. The two health modifiers raise the maximum to 800 * 1.75 =
  // 1400, but the heals are shares of the 800.
  const auto hero = Unit({{"healthDefault", 600},
                          {"BonusHP", 200},
                          {"SkillHPMod", 0.25f},
                          {"EquipHPMod", 0.5f},
                          {"SkillHealMod", 0.5f},
                          {"WeaponHealMod", 0.05f},
                          {"LevelHealMod", 0.1f}});
  // A base health of 400 that differs from the run's, so that a potion reckoned from the wrong
  // unit would show.
  const auto own = Unit({{"healthDefault", 400}, {"abilityHealMod", 0.25f}});
  // The potion takes 0.15 of the hero's own 400, with both heal modifiers: 60 * (1 + 0.25 + 0.5) =
  // 105. The shrine takes 0.3 of 800 and then 1.5 times that, 360. The weapon and the level-up are
  // bare shares, 800 * 0.05 = 40 and 800 * 0.1 = 80. The medicine's boost multiplies the chance,
  // so without a boost the chance is 0.
  const std::tuple<const char*, float, float> cases[] = {
      {"most health", HPFormulas::GetPlayerHealthMax(hero), 1400},
      {"potion", HPFormulas::GetHealWithHealPotion(own, hero), 105},
      {"shrine", HPFormulas::GetHealWithShrine(hero), 360},
      {"weapon", HPFormulas::GetHealByWeapon(hero), 40},
      {"level up", HPFormulas::GetHealOnPlayerLevelUp(hero), 80},
      {"death medicine", HPFormulas::DeathMedicineChanceFormulas(0.2f, Unit({{"DeathMedicineChanceBoost", 2}})), 0.4f},
      {"no death medicine without a boost", HPFormulas::DeathMedicineChanceFormulas(0.2f, Unit({})), 0},
  };
  for (const auto& [name, actual, expected] : cases) EXPECT_NEAR(actual, expected, 1e-3) << name;
}

TEST_F(Rules, AResumedRunKeepsTheHealthItHad) {
  const auto hero = Unit({{"healthDefault", 800}});
  const auto player = Character({{"health", 0}, {"healthMax", 0}});
  const auto progress = New<PlayerProgress>();
  // Taken once and read after both calls, so the start has to write into the component's existing
  // parameters and not replace them.
  const ParametersDataCollection& numbers = *CharacteristicsComponent::Of(player)->MainParams;
  HPFormulas::SetPlayerHPOnStart(player->GetComponent<CharacteristicsComponent>(), hero, progress);
  EXPECT_EQ(numbers.FloatOr("health"), 800) << "a new run";
  // A saved health is what marks the run as resumed here. It replaces the current health alone,
  // while the maximum is worked out anew as 800.
  progress->DynamicParameters = {New<ParameterFloat>("health", 321)};
  HPFormulas::SetPlayerHPOnStart(player->GetComponent<CharacteristicsComponent>(), hero, progress);
  EXPECT_EQ(numbers.FloatOr("health"), 321);
  EXPECT_EQ(numbers.FloatOr("healthMax"), 800);
}

TEST_F(Rules, ForcePastTheLastChapterIsTheLastChaptersAndEachRarityHasItsDivisor) {
  const auto config = New<ChestsInChaptersConfig>();
  config->ChapterInfos = {{.LevelForce = 10, .CurrencyDropForce = 1, .CurrencyDropForceHardMode = 2},
                          {.LevelForce = 20, .CurrencyDropForce = 3, .CurrencyDropForceHardMode = 4}};
  using namespace ForceFormulas;
  EXPECT_EQ(GetLevelCurrencyDropForce(config, 0, false), 1);
  EXPECT_EQ(GetLevelCurrencyDropForce(config, 0, true), 2);
  // Chapters count from 0, so 5 lies past the two there are and is answered from the last one,
  // here with its hard mode value.
  EXPECT_EQ(GetLevelCurrencyDropForce(config, 5, true), 4);
  // The equipment's force is divided according to its rarity and 51 is taken off: 280 / 1 - 51 =
  // 229, 280 / 1.4 - 51 = 149, 280 / 2 - 51 = 89. Rarity 0 has no divisor to apply and gives 0.
  const std::tuple<int, float> rarities[] = {{0, 0}, {1, 229}, {2, 149}, {3, 89}, {4, 280 / 2.9f - 51}};
  for (const auto& [rarity, expected] : rarities)
    EXPECT_NEAR(GetLevelForceFromEquipForce(280, rarity), expected, 1e-3) << rarity;
}

}  // namespace
}  // namespace torvane
