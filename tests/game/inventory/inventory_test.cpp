/*
 * Drives the hero's inventory through the game's real services and checks what comes out in the
 * save, in the hero's characteristics and in the events heard. An item is created into the bag,
 * put on, swapped or taken off, and may be fed to an upgrade or merged into a higher rarity. The
 * managers and the tests work on one save, so a test sets gold or items there and reads the
 * results back from it. Further tests cover loads, talents, skins, critical hits, loot and the end
 * of a run.
 */
#include "game/inventory/inventory.h"

#include "engine/inject/container.h"
#include "game/battle/components/characteristics_component.h"
#include "game/core/ecs/entity.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/hero/player_crit_bonus_manager.h"
#include "game/inventory/equip_set_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/talents/talents_config.h"
#include "game/inventory/talents/talents_manager.h"
#include "game/inventory/upgrade/upgrade_item_manager.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/tutorial/menu_tutorial_conditions.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// The real services, over a save that owns nothing.
class InventoryTest : public GameTest {
 protected:
  // Boots first, for the services are fetched from what the boot sets up. The lists are then
  // emptied in place, without taking any item off, so a test that compares against the bare hero
  // recalculates his characteristics itself.
  void SetUp() override {
    BootToRootScene();
    save = Get<SaveGame>();
    items = Get<InventoryManager>();
    upgrades = Get<UpgradeItemManager>();
    save->Inventory->WornItems.clear();
    save->Inventory->PickedItems.clear();
    save->Consumables->ResetConsumablesInfo();
  }

  // The same save that the managers write to: an item picked through them shows up in its lists,
  // and gold set on it pays for their upgrades.
  Ref<SaveGame> save;
  Ref<InventoryManager> items;
  Ref<UpgradeItemManager> upgrades;
};

TEST_F(InventoryTest, WornItemsMakeTheHero) {
  // The numbers after the key are the rarity and the level: the mail is common at level 3, the
  // pistol of rarity 2 at level 2.
  const auto mail = items->CreateAndPickItem("warden_mail", 0, 3);
  items->PutOnItem(mail);
  const auto pistol = items->CreateAndPickItem("flint_pistol", 2, 2);
  items->PutOnItem(pistol);

  // Read once both items are on. The sums come to 183 damage, 696 health and 126 equip force.
  // Whole numbers compare exactly, while 0.06 has no exact float and needs the tolerant
  // comparison.
  const auto hero = Get<LocalDataBase>()->PlayerCharacteristics();
  EXPECT_EQ(pistol->GetFloatValue("WeaponDMG")->Value, 100 + 70 + 13);
  EXPECT_EQ(HPFormulas::GetPlayerHealthMax(hero), 600 + 210 + 2 * 18 - 150);
  EXPECT_EQ(hero->MainParams->FloatOr("EquipForce"), 53 + 73);
  EXPECT_FLOAT_EQ(hero->MainParams->FloatOr("EquipModDMG"), 0.06f);
}

// The bag's items read their entry's own numbers, which the menu keeps one set of however many copies are owned; a worn
// item's are copies, for a run's attacks to write without reaching the entry.
TEST_F(InventoryTest, BagItemsShareTheirEntrysNumbersAndAWornOneHasItsOwn) {
  const ParametersDataCollection& entry = *items->GetItemConfigByKey("ember_staff")->Characteristics->MainParams;
  // front() on an empty list is undefined, so the test stops here if the entry has no floats.
  ASSERT_FALSE(entry.Floats().empty());
  // Gives the handle of the first number, not its value: equal handles mean that two items share
  // one object, and equal text behind different handles means a copy.
  const auto firstOf = [](const SerializableItem& item) { return item.MultiplyParams->Floats().front(); };
  const auto staff = items->CreateAndPickItem("ember_staff");
  const auto spare = items->CreateAndPickItem("ember_staff");
  EXPECT_EQ(firstOf(*staff), entry.Floats().front());
  EXPECT_EQ(firstOf(*spare), entry.Floats().front());

  items->PutOnItem(staff);
  EXPECT_NE(firstOf(*staff), entry.Floats().front());
  EXPECT_EQ(firstOf(*staff)->ToString(), entry.Floats().front()->ToString());
  EXPECT_EQ(firstOf(*spare), entry.Floats().front());
}

// Each slot reads its own damage key of the item worn there: a key that the item sheets do not fill would leave that
// weapon harmless.
TEST_F(InventoryTest, EachWeaponSlotDealsTheDamageOfTheItemWornThere) {
  const Ref<UnitCharacteristics> hero = Get<LocalDataBase>()->PlayerCharacteristics();
  EXPECT_EQ(DamageFormulas::GetDamageByItemType("WeaponFast", hero, items, nullptr), 0) << "with nothing worn";
  // Each item stays on while the next slot is filled, so all five are worn at the end and the
  // staff's fire can still be read after the loop.
  for (const auto& [slot, id] : {std::pair{"WeaponBasic", "flint_pistol"},
                                 {"WeaponFast", "iron_cleaver"},
                                 {"WeaponHeavy", "throwing_axe"},
                                 {"WeaponMagic", "ember_staff"},
                                 {"Pet", "pocket_owl"}}) {
    items->PutOnItem(items->CreateAndPickItem(id));
    EXPECT_GT(DamageFormulas::GetBaseDMG(items, slot), 0) << slot;
    EXPECT_GT(DamageFormulas::GetDamageByItemType(slot, hero, items, nullptr), 0) << slot;
  }
  EXPECT_GT(DamageFormulas::GetBaseElementalDamage(items, "WeaponMagic"), 0) << "the staff's fire";
  EXPECT_EQ(DamageFormulas::GetDamageByItemType("EquipHead", hero, items, nullptr), 0);
}

TEST_F(InventoryTest, TheCriticalDamageAddsUpEverySource) {
  const auto container = Get<Container>();
  const auto bonuses = container->Create<PlayerCritBonusManager>();
  // The tag names the key under which the run's temporary characteristics hold this manager's
  // bonus; 0.25 is stored there below.
  bonuses->SetCritBonusCoefTag("rage");
  const auto hero = New<UnitCharacteristics>();
  EXPECT_EQ(CritFormulas::GetCritDamage(100, hero, nullptr, bonuses), 200);
  hero->MainParams->SetFloat("CritMod", 0.5f);
  Get<LocalDataBase>()->PlayerProgress->TempSaveablePlayerCharacteristics.SetOrCreate("rage", 0.25f);
  // A critical hit starts at twice the damage, and the bonuses are added to that factor: 100 * (2
  // + 0.5 + 0.25) = 275. Multiplied one after the other they would give 375.
  EXPECT_EQ(CritFormulas::GetCritDamage(100, hero, nullptr, bonuses), 275);
}

TEST_F(InventoryTest, ALoadKeepsDisplacedItemsAndRebuildsTheSets) {
  const auto weak = items->CreateSerializableItem("warden_helm", 1);
  const auto strong = items->CreateSerializableItem("tempest_hood", 3);
  // Stored at a level of 0, below the first.
  weak->Level = 0;
  // Two items that contend for one slot, and between them one whose key the table does not know.
  save->Inventory->WornItems = {weak, New<SerializableItem>("gone", 1, "Pet"), strong};
  items->ValidateItemsInInventory();
  items->InitSerializableItems();
  Get<ISaveGameManager>()->TriggerOnLoaded();

  // The item of rarity 3 stays on and the one of rarity 1 moves to the bag instead of being lost.
  // The unknown one ends up in neither list.
  EXPECT_EQ(save->Inventory->WornItems, ItemList{strong});
  EXPECT_EQ(save->Inventory->PickedItems, ItemList{weak});
  EXPECT_EQ(weak->Level, 1) << "an item stored at level 0 is at the first";
  EXPECT_EQ(Get<EquipSetManager>()->GetEquipSetQuantity("electro_armor_set"), 1);
}

TEST_F(InventoryTest, UpgradesAndMergesCostAndYieldWhatTheirTablesSay) {
  // The pistol's curve is 12x² + 20x - 32: levels 2 to 5 begin at 56, 136, 240 and 368.
  const auto pistol = items->CreateAndPickItem("flint_pistol");
  const auto donor = items->CreateAndPickItem("heron_crossbow", 0, 2);
  save->Consumables->SetGold(1000);
  save->Consumables->SetOreCommon(3);
  EXPECT_TRUE(upgrades->CanUpgradeItemLevel(pistol, {}, 0, true));
  EXPECT_FALSE(upgrades->CanUpgradeItemLevel(pistol, {}, 900, true));

  const ItemList fed{New<SerializableItem>("OreCommon", 3), donor};
  // Three ores at 25 and the crossbow at 104 make 179. This call only reckons: the upgrade takes
  // the experience as an argument, which is why the last calls of this test can raise an item with
  // nothing fed.
  const int experience = upgrades->GetExperienceForDisassembleItems(pistol, fed);
  EXPECT_EQ(experience, 3 * 25 + 104);
  upgrades->UpgradeItemLevel(pistol, experience, fed, New<ConsumablesInfo>(), false);
  // 179 passes the 136 where level 3 begins and falls short of 240, so 43 are left over.
  // Experience counts from the start of the level, not from the item's beginning.
  EXPECT_EQ(std::pair(pistol->Level, pistol->Experience), std::pair(3, 43));
  // 40 gold for each ore and 100 for the crossbow, 220 together, leave 780.
  EXPECT_EQ(save->Consumables->Gold(), 1000 - 3 * 40 - 100);

  // A merge takes three, and the item to be raised is one of them: its clone fills the third place
  // and is never put in the bag.
  const ItemList merged{items->CreateAndPickItem("flint_pistol", 0, 2), items->CreateAndPickItem("flint_pistol", 0, 2),
                        pistol->Clone()};
  ASSERT_TRUE(upgrades->CanBeUpgradedRarity(pistol));
  upgrades->UpgradeItemRarityAndPay(pistol, merged);
  // The copies' experience is carried over. The pistol's own 179 and 56 for each copy at level 2
  // make 291, which is level 4, begun at 240, with 51 over. The clone adds nothing.
  EXPECT_EQ(std::tuple(pistol->Rarity, pistol->Level, pistol->Experience), std::tuple(1, 4, 51));
  // The merge took 500 of the 780.
  EXPECT_EQ(save->Consumables->Gold(), 280);
  EXPECT_EQ(save->Inventory->PickedItems, ItemList{pistol});

  // Experience that ends exactly where a level begins reaches that level.
  const auto fresh = items->CreateAndPickItem("flint_pistol");
  // Level 2 begins at 56, so 55 stays one short. The single point after it lands on the border,
  // where Experience starts again at 0.
  upgrades->UpgradeItemLevel(fresh, 55, {}, New<ConsumablesInfo>(), false);
  EXPECT_EQ(std::pair(fresh->Level, fresh->Experience), std::pair(1, 55));
  upgrades->UpgradeItemLevel(fresh, 1, {}, New<ConsumablesInfo>(), false);
  EXPECT_EQ(std::pair(fresh->Level, fresh->Experience), std::pair(2, 0));
}

// The tutorial that has the hero put on his strongest item waits for one in the bag that is stronger than what he
// wears: one just as strong is no reason to change.
TEST_F(InventoryTest, OnlyAStrongerItemInTheBagCallsForTheStrongestItemsTutorial) {
  const Ref<MenuTutorialConditions> tutorials = Get<MenuTutorialConditions>();
  // The pistols of this test differ in level alone, so the level decides which is stronger. While
  // the bag is empty the answer is no.
  items->PutOnItem(items->CreateAndPickItem("flint_pistol", 0, 3));
  EXPECT_FALSE(tutorials->HasStrongerItemInBag());
  items->CreateAndPickItem("flint_pistol", 0, 3);
  EXPECT_FALSE(tutorials->HasStrongerItemInBag()) << "one just as strong";
  items->CreateAndPickItem("flint_pistol", 0, 4);
  EXPECT_TRUE(tutorials->HasStrongerItemInBag());
}

// The bag screen shows the count against the limit, and the upgrade screen what a selection would leave of the gold.
TEST_F(InventoryTest, TheBagAndTheGoldTellHowFarTheyAreFromTheirLimits) {
  save->Inventory->SetInventoryLimits(2);
  const auto pistol = items->CreateAndPickItem("flint_pistol");
  items->CreateAndPickItem("warden_mail");
  // The result reads as a yes or no and also carries the count and the limit. Two items under a
  // limit of 2 are already full.
  EXPECT_TRUE(items->InventoryIsFull());
  items->PutOnItem(pistol);
  const BagFill fill = items->InventoryIsFull();
  EXPECT_FALSE(fill) << "A worn item takes no room";
  EXPECT_EQ(std::pair(fill.Count, fill.Max), std::pair(1, 2));
  items->CreateAndPickItem("heron_crossbow");
  items->CreateAndPickItem("heron_crossbow");
  EXPECT_EQ(items->InventoryIsFull().Count, 3) << "A pick into a full bag is never refused";
  // Full at 3 of 2 as well: the count has to be at the limit or above it, not just equal to it.
  EXPECT_TRUE(items->InventoryIsFull());

  save->Consumables->SetGold(150);
  const auto price = New<ConsumablesInfo>();
  price->SetGold(100);
  // Difference is the gold that would be left, 150 - 100. Asking spends nothing, so the question
  // with one more item starts from the same 150 and comes to -50, a shortfall that turns the
  // answer to false.
  EXPECT_EQ(upgrades->IsEnoughGold(*price).Difference, 50);
  EXPECT_TRUE(upgrades->IsEnoughGold(*price));
  const GoldAfterPrice oneMore = upgrades->IsEnoughGold(*price, pistol);
  EXPECT_EQ(oneMore.Difference, 50 - 100) << "An item costs 100 gold to feed in";
  EXPECT_FALSE(oneMore);
}

TEST_F(InventoryTest, AWornItemFedToAnUpgradeIsTakenOffTheHeroAndGone) {
  const auto health = [] { return HPFormulas::GetPlayerHealthMax(Get<LocalDataBase>()->PlayerCharacteristics()); };
  const auto pistol = items->CreateAndPickItem("flint_pistol");
  // Nothing is worn yet, so this yields the bare hero's numbers. Without it, the health read next
  // could still stem from items that were on before the list was emptied.
  Get<LocalDataBase>()->RecalculateCharacteristics();
  const float bare = health();
  const auto mail = items->CreateAndPickItem("warden_mail", 0, 3);
  items->PutOnItem(mail);
  // If the mail did not change the health, the comparison at the end would prove nothing.
  ASSERT_NE(health(), bare);

  save->Consumables->SetGold(1000);
  const ItemList fed{mail};
  // The mail is still on the hero when it is fed. The upgrade has to take it off, drop it instead
  // of returning it to the bag, and bring the hero's health back to what it was without it.
  upgrades->UpgradeItemLevel(pistol, upgrades->GetExperienceForDisassembleItems(pistol, fed), fed,
                             New<ConsumablesInfo>(), false);
  EXPECT_TRUE(save->Inventory->WornItems.empty());
  EXPECT_EQ(save->Inventory->PickedItems, ItemList{pistol});
  EXPECT_EQ(health(), bare);
}

TEST_F(InventoryTest, AWornItemRaisedALevelOrARarityRaisesTheHeroAtOnce) {
  // Fetches the characteristics anew at each call. The test never recalculates them itself, so a
  // rise in health shows that the upgrade or the merge did.
  const auto health = [] { return HPFormulas::GetPlayerHealthMax(Get<LocalDataBase>()->PlayerCharacteristics()); };
  const auto mail = items->CreateAndPickItem("warden_mail", 1, 1);
  items->PutOnItem(mail);
  const float worn = health();

  save->Consumables->SetGold(10000);
  ItemList fed;
  for (int i = 0; i < 3; ++i) fed.push_back(items->CreateAndPickItem("warden_mail", 1, 1));
  upgrades->UpgradeItemLevel(mail, upgrades->GetExperienceForDisassembleItems(mail, fed), fed, New<ConsumablesInfo>(),
                             false);
  // The three copies have to be worth at least a level, or there would be no reason for the health
  // to rise.
  ASSERT_GT(mail->Level, 1);
  const float levelled = health();
  EXPECT_GT(levelled, worn);

  // Two new copies, since the three before them were used up by the upgrade. They share the mail's
  // rarity of 1, and the merge takes it to 2.
  upgrades->UpgradeItemRarityAndPay(mail, {items->CreateAndPickItem("warden_mail", 1, 1),
                                           items->CreateAndPickItem("warden_mail", 1, 1), mail->Clone()});
  ASSERT_EQ(mail->Rarity, 2);
  EXPECT_GT(health(), levelled);
}

// What feeds an upgrade is offered ores first, the cheapest first, then the items least likely to be missed: each
// reason to keep an item outweighs all those after it, whatever they add up to.
TEST_F(InventoryTest, WhatFeedsAnUpgradeComesInTheOrderOfTheReasonsToKeepIt) {
  const auto pistol = items->CreateAndPickItem("flint_pistol");
  save->Consumables->SetOreRare(1);
  save->Consumables->SetOreCommon(2);
  // The five items are created in exactly the reverse of the order expected below, so a list left
  // in the bag's order cannot pass.
  const auto locked = items->CreateAndPickItem("heron_crossbow");
  locked->IsLock = true;
  const auto rarer = items->CreateAndPickItem("heron_crossbow", 1);
  const auto sameKey = items->CreateAndPickItem("flint_pistol");
  const auto lowLevel = items->CreateAndPickItem("heron_crossbow");
  const auto highLevel = items->CreateAndPickItem("heron_crossbow", 0, 3);

  std::vector<std::string> order;
  for (const auto& [item, sort] : upgrades->GetSortedItemsForUpgradeItemLevel(pistol, false)) {
    const Shared<SerializableItem> entries[] = {locked, rarer, sameKey, lowLevel, highLevel};
    const char* names[] = {"locked", "rarer", "same key", "low level", "high level"};
    // The ores are no items of the bag but come from the consumables. They match none of the
    // entries and go by their key. The pistol being raised would show up as flint_pistol if it
    // were offered to itself.
    const auto at = std::ranges::find(entries, item);
    order.push_back(at == std::end(entries) ? item->Key : names[at - std::begin(entries)]);
  }
  // Of two crossbows alike but for their level, the higher comes first. The locked one is last
  // although it is common and at the first level, so the lock weighs more than rarity or a shared
  // key.
  EXPECT_EQ(order, (std::vector<std::string>{"OreCommon", "OreRare", "high level", "low level", "same key", "rarer",
                                             "locked"}));
}

// A run's ore is counted in its wallet: a looted record of it, or of any other consumable, feeds nothing more.
TEST_F(InventoryTest, ARunsLootFeedsAnUpgradeWithItsItemsAndItsWalletsOre) {
  const auto pistol = items->CreateAndPickItem("flint_pistol");
  const Ref<LocalDataBase> run = Get<LocalDataBase>();
  // With a run on, the list draws on the run's loot and wallet.
  run->InGame = true;
  run->PlayerProgress->Consumables->SetOreCommon(2);
  const auto crossbow = items->CreateSerializableItem("heron_crossbow");
  run->PlayerProgress->LootedInventoryItems = {crossbow, New<SerializableItem>("OreCommon", 2),
                                               New<SerializableItem>("Gold", 40),
                                               items->CreateSerializableItem("warden_mail")};

  std::vector<std::pair<std::string, int>> fed;
  for (const auto& [item, sort] : upgrades->GetSortedItemsForUpgradeItemLevel(pistol, false))
    fed.emplace_back(item->Key, item->Count);
  // One entry of 2 ores: counting the looted record as well would make it 4 or list the ore twice.
  // The looted mail is missing too, for the list made for this pistol does not offer it.
  EXPECT_EQ(fed, (std::vector<std::pair<std::string, int>>{{"OreCommon", 2}, {"heron_crossbow", 1}}));
}

TEST_F(InventoryTest, AnUpgradeAndAMergeEachWriteTheSaveOnceWithTheItemRaised) {
  const auto pistol = items->CreateAndPickItem("flint_pistol");
  ItemList fed;
  for (int i = 0; i < 5; ++i) fed.push_back(items->CreateAndPickItem("heron_crossbow"));
  const ItemList copies{items->CreateAndPickItem("flint_pistol"), items->CreateAndPickItem("flint_pistol")};
  save->Consumables->SetGold(10000);
  // Shared and captured by value, so the subscription, which is tied to the save, may outlive the
  // body of this test.
  const auto written = std::make_shared<std::vector<std::pair<int, int>>>();
  // Subscribed after the picks, so that just the upgrade and the merge are noted. Each note takes
  // the rarity and level at the moment of saving.
  Get<ISaveGameManager>()->OnSaved().Subscribe(
      save, [written, pistol] { written->emplace_back(pistol->Rarity, pistol->Level); });

  upgrades->UpgradeItemLevel(pistol, upgrades->GetExperienceForDisassembleItems(pistol, fed), fed,
                             New<ConsumablesInfo>(), false);
  const int upgraded = pistol->Level;
  ASSERT_GT(upgraded, 1);
  upgrades->UpgradeItemRarityAndPay(pistol, {copies[0], copies[1], pistol->Clone()});
  // One note for each operation. A save made before the item was raised would show its old level
  // or rarity, and a second save would leave a third note.
  EXPECT_EQ(*written, (std::vector<std::pair<int, int>>{{0, upgraded}, {1, pistol->Level}}));
}

TEST_F(InventoryTest, DisabledTalentsAreRefundedAndFinishedOnesAreNoUpgrade) {
  const auto talents = Get<TalentsManager>();
  // A level of 99 counts as finished for each talent.
  for (const auto& talent : save->TalentsInfo.Talents) talent->Level = 99;
  talents->GetTalentByIndex(0)->Enabled = false;
  talents->CheckTalents();
  // Disabling one talent gives back 20 points. They still buy nothing, since the talents that
  // remain have no next level.
  EXPECT_EQ(talents->GetTalentPoints(), 20);
  EXPECT_FALSE(talents->IsEnoughTalentsForAnyUpgrade());
}

TEST_F(InventoryTest, SavedTalentsFollowTheirDefinitionsAndAResetGivesBackWhatTheLevelsGranted) {
  const auto talents = Get<TalentsManager>();
  const auto key = [&](int index) { return talents->GetTalentByIndex(index)->Key; };
  // The saved order is not that of the definitions, one key has no definition, and the talent at
  // index 2 is not there at all.
  save->TalentsInfo.Talents = {New<SerializableTalent>(key(1), 2), New<SerializableTalent>("zz_forgotten", 4),
                               New<SerializableTalent>(key(0), 1)};
  // Puts the list in the order of the definitions and keeps the levels of the keys it knows. The
  // unknown key goes, and a talent that was not saved joins at level 0.
  talents->CheckTalents();
  std::vector<std::pair<std::string, int>> levels;
  for (const auto& talent : save->TalentsInfo.Talents) levels.emplace_back(talent->Key, talent->Level);
  // Stops the test on a wrong size, because the reads that follow index into the list.
  ASSERT_EQ(levels.size(), Get<TalentsConfig>()->TalentsInfo.size());
  EXPECT_EQ(levels[0], std::pair(key(0), 1));
  EXPECT_EQ(levels[1], std::pair(key(1), 2));
  EXPECT_EQ(levels[2], std::pair(key(2), 0));

  // Levels 1 and 2 grant three points each; the ten unspent are not added to them.
  save->SetPlayerLevel(2);
  // Set after CheckTalents, so any points that it gave back are overwritten and the reset starts
  // from ten.
  save->Consumables->SetTalentPoints(10);
  save->Consumables->SetGems(150);
  ASSERT_TRUE(talents->IsEnoughGemsForReset());
  talents->ResetTalents();
  // Two levels at three points each make 6, which replace the ten held; added to them they would
  // make 16. The reset itself costs 100 of the 150 gems.
  EXPECT_EQ(talents->GetTalentPoints(), 6);
  EXPECT_EQ(save->Consumables->Gems(), 50);
  EXPECT_TRUE(std::ranges::all_of(save->TalentsInfo.Talents, [](const auto& talent) { return talent->Level == 0; }));
}

// After a run the game suggests a talent only to a player who can pay for one's next level: from level 4 to 5 that is
// two points.
TEST_F(InventoryTest, ATalentIsWithinReachWithThePointsForItsNextLevel) {
  const auto talents = Get<TalentsManager>();
  // Fills the save's list from the definitions first, so that the loop sets each of them to level
  // 4. The points on hand are passed in as an argument here.
  talents->CheckTalents();
  for (const auto& talent : save->TalentsInfo.Talents) talent->Level = 4;
  EXPECT_FALSE(talents->IsEnoughTalentsForAnyUpgrade(1));
  EXPECT_TRUE(talents->IsEnoughTalentsForAnyUpgrade(2));
}

TEST_F(InventoryTest, ASkinIsSeenOnlyUnderItsWholeKey) {
  save->TutorialStates.PrologueChaptersFinished = true;
  save->NormalGameProgress.LastUnlockedChapterIndex = 1;
  // The skins seen are kept in one string, each key after a space. A plain search would find boy
  // inside cowboy and take it for seen. The first look adds the key, and the second must not add
  // it again.
  save->TutorialStates.CheckedCharacterSkins = " cowboy";
  for (int looks = 0; looks < 2; ++looks) Get<CharacterSkinManager>()->CheckCharacterSkin("boy");
  EXPECT_EQ(save->TutorialStates.CheckedCharacterSkins, " cowboy boy");
}

TEST_F(InventoryTest, AFinishedRunIsFoldedIntoTheSaveOnce) {
  const auto db = Get<LocalDataBase>();
  save->SetPlayerLevel(0);
  db->PlayerProgress->Consumables->SetGold(250);
  // From level 0, 210 experience reaches level 1 with 10 left, so that level takes 200. Reaching
  // it also grants the three talent points checked below.
  db->PlayerProgress->TotalExperience = 210;
  for (int looted = 0; looted < 2; ++looted)
    db->PlayerProgress->LootedInventoryItems.push_back(items->CreateSerializableItem("snow_fox"));
  // A listener that fails on the way, the run's loot half picked: the end is taken up again, and credits nothing twice.
  bool failed = false;
  // exchange returns the flag's old value, so the first pick throws and the later ones pass. The
  // flag is a local captured by reference and has to live through each ClearData below.
  items->OnNewItemPicked.Subscribe(kNoOwner, [&](const auto&) {
    if (!std::exchange(failed, true)) throw std::runtime_error("a listener failed");
  });
  // The first call breaks off in the loot, the second takes it up and finishes, and the third
  // finds nothing left to fold. Gold, points, experience and the two foxes must come out as if
  // from a single pass.
  EXPECT_THROW(db->ClearData(), std::runtime_error);
  db->ClearData();
  db->ClearData();
  EXPECT_EQ(save->Consumables->Gold(), 250);
  EXPECT_EQ(save->Consumables->TalentPoints(), 3);
  EXPECT_EQ(std::pair(save->PlayerLevel(), save->Exp()), std::pair(1, 10.f));
  EXPECT_EQ(save->Inventory->PickedItems.size(), 2u);
}

// A weapon's elements add to its own damage, and the pet's bite gains the hero's pet elements.
TEST_F(InventoryTest, AWeaponsElementsAndThePetsAddToTheirBaseDamage) {
  const auto staff = items->CreateAndPickItem("ember_staff");
  const auto owl = items->CreateAndPickItem("pocket_owl");
  items->PutOnItem(staff);
  items->PutOnItem(owl);
  const auto elementsOf = [](const Shared<SerializableItem>& item) {
    float sum = 0;
    for (const char* key : {"WeaponElectricDMG", "WeaponIceDMG", "WeaponFireDMG", "WeaponPoisonDMG"})
      sum += item->MultiplyParams->FloatOr(key);
    return sum;
  };
  // With no element on the staff, the sum below would equal the bare weapon damage and the test
  // would show nothing.
  ASSERT_GT(elementsOf(staff), 0) << "the staff's fire";

  // An empty hero in place of the real one, so that no bonus of his enters the sums. The weapons
  // are still read from what is worn.
  const auto hero = New<UnitCharacteristics>();
  EXPECT_FLOAT_EQ(DamageFormulas::GetDamageByItemType("WeaponMagic", hero, items, nullptr),
                  staff->MultiplyParams->FloatOr("MagicWeaponDMG") + elementsOf(staff));
  hero->MainParams->SetFloat("PetBaseFireDMG", 5);
  hero->MainParams->SetFloat("PetBasePoisonDMG", 3);
  // The hero's fire and poison for the pet, 5 + 3, come on top of the owl's own bite and its own
  // elements.
  EXPECT_FLOAT_EQ(DamageFormulas::GetDamageByItemType("Pet", hero, items, nullptr),
                  owl->MultiplyParams->FloatOr("PetBaseDMG") + elementsOf(owl) + 8);
}

TEST_F(InventoryTest, TheCriticalChanceAddsUpEverySource) {
  const auto bonuses = Get<Container>()->Create<PlayerCritBonusManager>();
  bonuses->SetCritBonusChanceTag("luck");
  Get<LocalDataBase>()->PlayerProgress->TempSaveablePlayerCharacteristics.SetOrCreate("luck", 0.08f);
  const auto hero = New<UnitCharacteristics>();
  hero->MainParams->SetFloat("PlayerCritChance", 0.1f);
  hero->MainParams->SetFloat("EquipCritChance", 0.2f);
  const auto player = New<Entity>(1, EntityGroupNames::charactersEntityGroup);
  const auto own = New<UnitCharacteristics>();
  // The ability's share lies on the entity's component, apart from the hero's characteristics. A
  // call that passes null for the player, as the critical damage test does, goes without it.
  own->MainParams->SetFloat("abilityCritChance", 0.4f);
  own->MainParams->SetFloat("abilityCritMod", 0.5f);
  player->AddComponent<CharacteristicsComponent>(own, own);
  // 0.1 + 0.2 + 0.4 + 0.08 = 0.78, a plain sum. Treated as independent chances they would come to
  // about 0.60.
  EXPECT_FLOAT_EQ(CritFormulas::GetCritChance(hero, player, bonuses), 0.78f);
  // The run's bonus under luck counts for the chance alone, so the damage is 100 * (2 + 0.5).
  EXPECT_FLOAT_EQ(CritFormulas::GetCritDamage(100, hero, player, bonuses), 250) << "the ability's share";
}

// The save, the sets, the analytics and the item screens each hear of a part of a pick or a swap, in this order.
TEST_F(InventoryTest, APickAndASwapTellOfEachStepInOrderAndTheOldItemGoesBackToTheBag) {
  std::vector<std::string> heard;
  // Builds a listener that notes its label and the item's key. The label is copied into it,
  // because the parameter is gone by the time an event comes.
  const auto note = [&](std::string what) {
    return [&heard, what](const Shared<SerializableItem>& item) { heard.push_back(what + " " + item->Key); };
  };
  items->OnItemUnlocked.Subscribe(kNoOwner, [&](const auto& item, int keys) {
    heard.push_back(fmt::format("unlocked {} as key {}", item->Key, keys));
  });
  items->OnNewItemPicked.Subscribe(kNoOwner, note("picked"));
  items->OnNewItemChecked.Subscribe(kNoOwner, note("checked"));
  items->OnTakeOffItem.Subscribe(kNoOwner, note("off"));
  // Notes the rarities, as both owls have the same key. It reads the previous item without a
  // check, so it relies on being called only when one was displaced.
  items->OnWornItemChanged.Subscribe(kNoOwner, [&](const auto& item, const auto& previous) {
    heard.push_back(fmt::format("{} for {}", item->Rarity, previous->Rarity));
  });
  items->OnPrePutOnItem.Subscribe(kNoOwner, note("pre"));
  items->OnPutOnItem.Subscribe(kNoOwner, note("on"));

  const int keys = save->Inventory->EverPickedItemsCount();
  ASSERT_FALSE(save->Inventory->WasItemEverPicked("pocket_owl"));
  const auto owl = items->CreateAndPickItem("pocket_owl", 0);
  const auto better = items->CreateAndPickItem("pocket_owl", 1);
  items->PutOnItem(owl);
  // Wearing the owl does not mark it as seen; the swap that follows does.
  ASSERT_TRUE(owl->IsNew);
  items->PutOnItem(better);
  // The second owl is picked but not unlocked, since its key is known by then. The first wearing
  // displaces nothing, so neither off nor a change is heard. In the swap the old owl is checked
  // and taken off before the new one goes on.
  EXPECT_EQ(heard,
            (std::vector<std::string>{fmt::format("unlocked pocket_owl as key {}", keys + 1), "picked pocket_owl",
                                      "picked pocket_owl", "pre pocket_owl", "on pocket_owl", "checked pocket_owl",
                                      "off pocket_owl", "1 for 0", "pre pocket_owl", "on pocket_owl"}));
  EXPECT_EQ(save->Inventory->WornItems, ItemList{better});
  EXPECT_EQ(save->Inventory->PickedItems, ItemList{owl});
  EXPECT_FALSE(owl->IsNew) << "taken off, it has been seen";

  heard.clear();
  // Taking off nothing is allowed, and no listener hears of it.
  items->TakeOffItem(nullptr);
  EXPECT_TRUE(heard.empty());
}

// A negative count keeps an item in the bag while it is worn: neither wearing nor taking it off may copy it there.
TEST_F(InventoryTest, AnItemKeptInTheBagWhileWornIsNeverThereTwice) {
  const auto staff = items->CreateAndPickItem("ember_staff");
  staff->Count = -1;
  items->PutOnItem(staff);
  EXPECT_EQ(save->Inventory->WornItems, ItemList{staff});
  EXPECT_EQ(save->Inventory->PickedItems, ItemList{staff});
  // Here a swap displaces the staff while it is in the bag already. Afterwards it is put on again
  // and taken off directly, so the single copy counted at the end covers both ways off the hero.
  items->PutOnItem(items->CreateAndPickItem("ember_staff"));
  items->TakeOffItem(save->Inventory->WornItems.front());
  items->PutOnItem(staff);
  items->TakeOffItem(staff);
  EXPECT_TRUE(save->Inventory->WornItems.empty());
  EXPECT_EQ(std::ranges::count(save->Inventory->PickedItems, staff), 1);
}

// The guild's donation warns of giving away what is worn, or one of three copies that could be merged.
TEST_F(InventoryTest, GivingAwayAWornKeyOrAThirdCopyIsWarnedOf) {
  const auto cleaver = items->CreateAndPickItem("iron_cleaver");
  items->CreateAndPickItem("iron_cleaver");
  items->CreateAndPickItem("iron_cleaver", 1);
  EXPECT_FALSE(items->IsItemWithWarning(cleaver)) << "a copy of another rarity merges with neither";
  // The item itself is one of the three: with this copy there are three cleavers of rarity 0, and
  // the one of rarity 1 still does not count.
  items->CreateAndPickItem("iron_cleaver");
  EXPECT_TRUE(items->IsItemWithWarning(cleaver));

  const auto owl = items->CreateAndPickItem("pocket_owl");
  EXPECT_FALSE(items->IsItemWithWarning(owl));
  // The worn owl is of rarity 2 and the one to give away of rarity 0: against what is worn, the
  // key alone decides.
  items->PutOnItem(items->CreateAndPickItem("pocket_owl", 2));
  EXPECT_TRUE(items->IsItemWithWarning(owl)) << "its key is worn";
}

// A load drops the bag's items whose key the table no longer has, keeps the rest in their order, and gives one stored
// without a type that of its key.
TEST_F(InventoryTest, ALoadDropsBagItemsThatTheTableLacksAndTypesTheRest) {
  // The key is in the table and just the type is empty. The load fills in the type and leaves the
  // item with an equip force above 0.
  const auto untyped = New<SerializableItem>("flint_pistol", 1, "");
  const auto owl = items->CreateSerializableItem("pocket_owl");
  save->Inventory->PickedItems = {New<SerializableItem>("gone", 1, "Pet"), untyped, owl};
  items->ValidateItemsInInventory();
  items->InitSerializableItems();

  EXPECT_EQ(save->Inventory->PickedItems, (ItemList{untyped, owl}));
  EXPECT_EQ(untyped->ItemType, "WeaponBasic");
  EXPECT_GT(untyped->EquipForce, 0);
}

// The bag's limit tells its listeners of every write, the same value too; only an item in the bag leaves it.
TEST_F(InventoryTest, TheLimitTellsOfEveryWriteAndOnlyTheBagGivesUpItsItems) {
  int limits = 0, removed = 0;
  save->Inventory->OnChangedInventoryLismits.Subscribe(kNoOwner, [&] { ++limits; });
  save->Inventory->OnRemoveItem.Subscribe(kNoOwner, [&](const auto&) { ++removed; });
  // Writes back the value the limit already has, and that single call must give a single notice.
  save->Inventory->SetInventoryLimits(save->Inventory->InventoryLimits());
  EXPECT_EQ(limits, 1);

  const auto owl = items->CreateAndPickItem("pocket_owl");
  items->PutOnItem(owl);
  save->Inventory->RemoveItem(owl);
  // Putting the owl on took it out of the bag without a removal event. RemoveItem on a worn item
  // changes nothing and tells no one, so the count is still 0.
  EXPECT_EQ(save->Inventory->WornItems, ItemList{owl}) << "a worn item is not the bag's to give up";
  EXPECT_EQ(removed, 0);
  const auto spare = items->CreateAndPickItem("pocket_owl");
  save->Inventory->RemoveItem(spare);
  EXPECT_TRUE(save->Inventory->PickedItems.empty());
  EXPECT_EQ(removed, 1);
}

// A blueprint of the item's kind and rarity stands in for a missing copy, and the merge uses it up.
TEST_F(InventoryTest, ABlueprintStandsInForAMissingCopyAndAMergeUsesItUp) {
  const auto cleaver = items->CreateAndPickItem("iron_cleaver");
  const auto copy = items->CreateAndPickItem("iron_cleaver");
  // The blueprint is looked up by the item's type and its present rarity, here a weapon at rarity
  // 0.
  const std::string blueprint = ConsumableNames::GetBlueprintByItemTypeAndRare(cleaver->ItemType, 0);
  ASSERT_EQ(blueprint, ConsumableNames::BlueprintAttackCommon);
  // Two cleavers are one short of the three that a merge takes, and the blueprint added next makes
  // up the difference.
  EXPECT_FALSE(upgrades->CanBeUpgradedRarity(cleaver));
  save->Consumables->AddConsumable(blueprint, 1);
  EXPECT_TRUE(upgrades->CanBeUpgradedRarity(cleaver));

  save->Consumables->SetGold(10000);
  // Asked for with the rarity to be reached, 1, not the present 0. A price of 0 would let the gold
  // check below pass without any payment.
  const int price = upgrades->GetUpgradeItemRarityPrice(1)->Gold();
  ASSERT_GT(price, 0);
  // The blueprint goes into the list as an item whose key is the consumable's name. The merge
  // deducts it from the consumables, while the real copy leaves the bag.
  upgrades->UpgradeItemRarityAndPay(cleaver, {copy, New<SerializableItem>(blueprint, 1), cleaver->Clone()});
  EXPECT_EQ(cleaver->Rarity, 1);
  EXPECT_EQ(save->Consumables->GetConsumable(blueprint), 0);
  EXPECT_EQ(save->Consumables->Gold(), 10000 - price) << "the price of the rarity reached";
  EXPECT_EQ(save->Inventory->PickedItems, ItemList{cleaver});
}

// A common piece of a set is worn in it, but brings neither a set effect nor added mechanics.
TEST_F(InventoryTest, ACommonPieceIsWornInItsSetButCountsForNoEffect) {
  const Ref<EquipSetManager> sets = Get<EquipSetManager>();
  EXPECT_EQ(sets->GetEquipSetQuantity("guard_set"), 0);
  items->PutOnItem(items->CreateAndPickItem("warden_helm", 0));
  EXPECT_TRUE(sets->GetWornedAddMech().empty()) << "a common item has no added mechanics";
  items->PutOnItem(items->CreateAndPickItem("warden_mail", 2));
  // Both pieces are worn, yet just the mail of rarity 2 counts. The quantity leaves the common
  // helm out, while the list of worn sets keeps it.
  EXPECT_EQ(sets->GetEquipSetQuantity("guard_set"), 1);
  EXPECT_EQ(sets->WornEquipSets().GetOr("guard_set").size(), 2u);
}

// The loot reads a worn set by its id once two of its pieces are worn, and any other worn item by its key.
TEST_F(InventoryTest, TheLootSeesAWornSetOnceTwoOfItsPiecesAreWorn) {
  items->PutOnItem(items->CreateAndPickItem("warden_helm", 1));
  items->PutOnItem(items->CreateAndPickItem("pocket_owl"));
  // The lone helm appears neither under its set's id nor under its own key.
  EXPECT_EQ(items->GetWornEffectedItems(), std::vector<std::string>{"pocket_owl"}) << "one piece is no set";
  items->PutOnItem(items->CreateAndPickItem("warden_mail", 1));
  items->PutOnItem(items->CreateAndPickItem("warden_greaves", 1));
  // Three pieces are on by now, and the set is still listed once, after the owl.
  EXPECT_EQ(items->GetWornEffectedItems(), (std::vector<std::string>{"pocket_owl", "guard_set"}));
}

}  // namespace
}  // namespace torvane
