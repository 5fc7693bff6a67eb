/*
 * Drives the damage manager with blows, shells, kills and heals, and checks what each leaves in
 * the target's health, in the reports of damage dealt and in the hit and kill handlers. The
 * routing cases run in an arena whose fixture sets the armour and collects the reports; the cases
 * about dying and about making bullets run in a played room. Health carries over from hit to hit
 * within a case, so the order of the calls matters. A hit on the hero starts a second of grace,
 * which has to be cleared before the next one can count.
 */
#include <gmock/gmock.h>

#include "game/analytics/analytics.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/core/game_events.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/shells/bullet_data.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/run/player_progress.h"
#include "support/game/arena_test.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using ::testing::ElementsAre;

// Gives each arena case the manager and a running list of its reports. The list holds hits on the
// hero and on monsters alike, and grows from SetUp on, so a case that checks its size has to count
// every hit it made.
class DamageRoutingTest : public ArenaTest {
 protected:
  // The base runs first, because the lines below already use the battle, the links and the hero
  // that the fixture inherits.
  void SetUp() override {
    ArenaTest::SetUp();
    damage = battle->Resolve<ICharacteristicsManager>();
    // The hero's armour is read from the run's characteristics, the monsters' from their own.
    ParametersDataCollection& run = *links->LocalDataBase->PlayerCharacteristics()->MainParams;
    // With the item armour at 0 the total is PArmor's 500 alone. Armour counts in thousandths, so
    // the hero loses half of an ordinary hit.
    run.SetFloat("EquipArmor", 0);
    run.SetFloat("PArmor", 500);
    damage->OnDealDamage().Subscribe(hero, [this](const DamageSendData& record) { records.push_back(record); });
  }

  // The side is changed by overwriting the tag of an ordinary monster, so allies and neutrals have
  // the same build and the same armour of 200. A difference in what they lose therefore comes from
  // the sides involved.
  Ref<Entity> Character(Tag side) {
    const Ref<Entity> character = AddMonster({0, 0, 6});
    character->GetComponent<TagComponent>()->data.tag = side;
    Params(character).SetFloat("EArmor", 200);
    return character;
  }

  /// Health lost to one hit, with the grace after an earlier one spent.
  float LostTo(const Ref<Entity>& target, Tag dealer, DamageType type, float value = 100) {
    // Without this, a second hit on the hero would fall in the grace of the first and cost 0,
    // whatever its dealer or kind.
    target->GetComponent<ImmortalityComponent>()->Timer = 0;
    // The loss is a difference around this one hit, so a target can be used again without being
    // healed. A hit that healed would come out negative.
    const float before = Params(target).FloatOr("health");
    // Only a hit dealt as the player names an attacking entity. The others pass -1, so their
    // result rests on the dealer's tag.
    const int attacker = dealer == Tag::Player ? hero->Id : -1;
    damage->DealDamage(value, target, attacker, room->EntityManager, dealer, type);
    return before - Params(target).FloatOr("health");
  }

  Ref<ICharacteristicsManager> damage;
  std::vector<DamageSendData> records;
};

TEST_F(DamageRoutingTest, EachHitIsWeighedByWhoDealsItWhoTakesItAndItsKind) {
  const Ref<Entity> monster = Character(Tag::Enemy);
  const Ref<Entity> ally = Character(Tag::Ally);
  const Ref<Entity> neutral = Character(Tag::Neutral);
  using enum DamageType;

  // Each row deals 100. A monster's armour leaves 100 * (1 - 200 / 1000) = 80, the hero's leaves
  // 100 * (1 - 500 / 1000) = 50. The ally carries the same 200 as the monster and still loses the
  // full 100, so armour is chosen by the pair of sides and not by what the target happens to have.
  const std::tuple<const char*, Ref<Entity>, Tag, DamageType, float> cases[] = {
      {"the hero's shot through a monster's armour of 200", monster, Tag::Player, normalDamage, 80},
      {"an ally's bite through the same armour", monster, Tag::Ally, normalDamage, 80},
      {"an ally's touch through the same armour", monster, Tag::Ally, touchDamage, 80},
      {"a monster's shot through the hero's armour of 500", hero, Tag::Enemy, normalDamage, 50},
      {"a monster's touch through the hero's armour", hero, Tag::Enemy, touchDamage, 50},
      {"fire passes the hero's armour", hero, Tag::Enemy, fire, 100},
      {"allies wear no armour against monsters", ally, Tag::Enemy, normalDamage, 100},
      {"a neutral's hit passes unchanged", hero, Tag::Neutral, normalDamage, 100},
      {"monsters do not hurt each other", monster, Tag::Enemy, normalDamage, 0},
      {"the hero does not hurt his allies", ally, Tag::Player, normalDamage, 0},
      {"neutrals do not hurt each other", neutral, Tag::Neutral, normalDamage, 0},
  };
  for (const auto& [name, target, dealer, type, expected] : cases)
    EXPECT_NEAR(LostTo(target, dealer, type), expected, 1e-3) << name;
  // Taken literally, 1 - 1500 / 1000 = -0.5 would turn a hit of 100 into a gain of 50. This comes
  // after the table because the rows above count on an armour of 200.
  Params(monster).SetFloat("EArmor", 1500);
  EXPECT_EQ(LostTo(monster, Tag::Player, normalDamage), 0) << "armour past 1000 stops a hit, and does not heal";
}

TEST_F(DamageRoutingTest, AHitOnTheHeroCountsForTheRoomAndSparesHimForASecond) {
  LevelModelDB& level = *links->LocalDataBase->LevelModel();
  // Zeroed so that the share checked below comes from this case's hits alone.
  level.PlayerDamagePercentage = 0;
  // No kind is given, and armour still applies: 200 * 0.5 = 100. The timer is left running before
  // the second call, which therefore costs no health, sends no record and adds nothing to the
  // share.
  damage->DealDamage(200, hero, -1, room->EntityManager, Tag::Enemy);
  damage->DealDamage(200, hero, -1, room->EntityManager, Tag::Enemy);
  EXPECT_EQ(Lost(hero), 100) << "the second hit fell in the second of grace";
  EXPECT_EQ(hero->GetComponent<ImmortalityComponent>()->Timer, 1);
  EXPECT_TRUE(level.PlayerTakeDamageInThisRoom);
  // The share is worked from the 100 lost after armour, not from the 200 dealt.
  EXPECT_FLOAT_EQ(level.PlayerDamagePercentage, 100 / kHealth);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].DamageValue, 100);
  EXPECT_EQ(records[0].SenderTag, Tag::Enemy) << "a monster's hit is not the hero's damage";
}

// The room's report counts every hit the hero took, whether a blow or a monster's shell.
TEST_F(DamageRoutingTest, BlowsAndShellsOnTheHeroBothCountInTheRoomsReport) {
  WatchersCollection& watchers = battle->Resolve<IAnalytics>()->GetWatchersCollection();
  // Clears what was counted before, so that the totals below belong to the two hits of this case.
  watchers.PlayerReceivedDamageWatcher->Reset();
  std::vector<float> hurt;
  links->LocalDataBase->GameEvents->PlayerReceivedDamage.Subscribe(hero,
                                                                   [&hurt](float damage) { hurt.push_back(damage); });

  damage->DealDamage(200, hero, -1, room->EntityManager, Tag::Enemy);
  hero->GetComponent<ImmortalityComponent>()->Timer = 0;
  // A shell carries its side in ShooterTag, where a blow takes it as an argument. The same armour
  // applies: 400 * 0.5 = 200, which with the blow's 100 makes 300.
  damage->DealDamageByShell({.Direction = {0, 0, -1}, .Damage = 400, .ShooterTag = Tag::Enemy}, hero,
                            room->EntityManager, "WeaponBasic");
  EXPECT_EQ(Lost(hero), 300);
  EXPECT_EQ(watchers.PlayerReceivedDamageWatcher->DamageReceivedTimes(), 2);
  EXPECT_FLOAT_EQ(watchers.PlayerReceivedDamageWatcher->ReceivedDamage(), 300);
  // This holds only if the figure is stored after the shell's loss is taken; stored earlier, it
  // would still be kHealth - 100.
  EXPECT_EQ(watchers.BattleLevelEndData.EndHealth(), kHealth - 300) << "the health the shell left him";
  EXPECT_THAT(hurt, ElementsAre(100, 200));
}

TEST_F(DamageRoutingTest, AnInvulnerableMonsterIsHurtOnlyByShotsAndABossIsNeverKilledOutright) {
  const Ref<Entity> monster = Character(Tag::Enemy);
  // Without armour the shell below takes exactly its 100, and a loss of 0 can come only from the
  // invulnerability.
  Params(monster).SetFloat("EArmor", 0);
  Params(monster).SetInt("Invulnerability", 1);
  EXPECT_EQ(LostTo(monster, Tag::Player, DamageType::normalDamage), 0);
  damage->DealDamageByShell({.Direction = {0, 0, 1}, .Damage = 100}, monster, room->EntityManager, "WeaponBasic");
  EXPECT_EQ(Lost(monster), 100);

  const Ref<Entity> boss = Character(Tag::Enemy);
  MakeBoss(boss);
  // The refusal is told by the return value, and the untouched health shows that no ordinary
  // damage is dealt in place of the kill.
  EXPECT_FALSE(damage->InstaKillByPlayer(boss, room->EntityManager, "WeaponBasic"));
  EXPECT_EQ(Lost(boss), 0);
}

TEST_F(DamageRoutingTest, ADodgedHitOrShotTakesNothingAndADodgingHeroIsSparedASecond) {
  const Ref<Entity> monster = Character(Tag::Enemy);
  // Chances of exactly 1 and 0 take luck out of the case.
  Params(monster).SetFloat("dodgeChance", 1);
  EXPECT_EQ(LostTo(monster, Tag::Player, DamageType::normalDamage), 0);
  damage->DealDamageByShell({.Direction = {0, 0, 1}, .Damage = 100, .ShooterTag = Tag::Player}, monster,
                            room->EntityManager, "WeaponBasic");
  EXPECT_EQ(Lost(monster), 0) << "a shot is dodged as a blow is";
  Params(monster).SetFloat("dodgeChance", 0);
  // The monster still wears its armour of 200, hence 80 and not 100.
  EXPECT_NEAR(LostTo(monster, Tag::Player, DamageType::normalDamage), 80, 1e-3) << "a chance of 0 never dodges";

  // The hero's dodge chance is read from his own parameters, unlike his armour, which SetUp puts
  // in the run's.
  Params(hero).SetFloat("dodgeChance", 1);
  EXPECT_EQ(LostTo(hero, Tag::Enemy, DamageType::normalDamage), 0);
  // LostTo set the timer to 0 just before the blow, so this 1 comes from the dodge itself: the
  // grace is given although no health was lost.
  EXPECT_EQ(hero->GetComponent<ImmortalityComponent>()->Timer, 1);
  EXPECT_EQ(records.size(), 1u) << "only the blow that was not dodged";
}

// The hero's hit handlers may turn a hit into a kill of their own, which ends the hit, or have it ignored, which keeps
// it from the handlers of damage dealt.
TEST_F(DamageRoutingTest, AHitHandlerCanEndTheHitOrHaveItIgnored) {
  std::string label;
  int damaging = 0;
  // The handler answers through the label it is given by reference. It reads the local string at
  // the moment of the hit, so assigning that string chooses the outcome of the hits that follow.
  links->EquipSetManagerGame->ActionOnPlayerHitEnemy.Subscribe(
      hero, [&label](const auto&, const auto&, DamageType, std::string_view, std::string& hitLabel, float&) {
        hitLabel = label;
      });
  links->EquipSetManagerGame->ActionOnPlayerDamageEnemy.Subscribe(
      hero, [&damaging](const auto&, const auto&, DamageType, std::string_view, std::string&, float&) { ++damaging; });
  const Ref<Entity> monster = Character(Tag::Enemy);
  Params(monster).SetFloat("EArmor", 0);
  const auto shoot = [&] {
    damage->DealDamageByShell({.Direction = {0, 0, 1}, .Damage = 100, .ShooterTag = Tag::Player}, monster,
                              room->EntityManager, "WeaponBasic");
  };

  // This label makes the manager leave the health alone and trust the handler to have killed. The
  // handler here kills nothing, so the monster stays whole and serves for the next shots.
  label = "InstaKill";
  shoot();
  EXPECT_EQ(LostTo(monster, Tag::Player, DamageType::normalDamage), 0);
  EXPECT_EQ(Lost(monster), 0) << "neither the shot nor the blow took health";
  // Drops what was counted so far, so that the check below speaks for the ignored shot alone.
  damaging = 0;
  // Ignored does not mean harmless: the shot still costs its 100, and only the second handler is
  // passed over.
  label = "IgnoredDamage";
  shoot();
  EXPECT_EQ(Lost(monster), 100);
  EXPECT_EQ(damaging, 0);
  label = "Default";
  shoot();
  EXPECT_EQ(damaging, 1);
}

TEST_F(DamageRoutingTest, AHealGrowsByTheHealBonusStopsAtFullHealthAndNeverReachesTheDead) {
  ParametersDataCollection& numbers = Params(hero);
  numbers.SetFloat("healthMax", 1000);
  numbers.SetFloat("health", 500);
  numbers.SetFloat("healMul", 0.5f);
  // The bonus is a share added to the heal: 500 + 100 * (1 + 0.5) = 650. The next heal, worth
  // 1500, is cut at the maximum of 1000.
  damage->AddHealth(hero, 100);
  EXPECT_EQ(numbers.FloatOr("health"), 650);
  damage->AddHealth(hero, 1000);
  EXPECT_EQ(numbers.FloatOr("health"), 1000);

  numbers.SetFloat("health", 0);
  links->LocalDataBase->PlayerProgress->IsPlayerDead = true;
  damage->AddHealth(hero, 100);
  EXPECT_EQ(numbers.FloatOr("health"), 0);
  // The flag sits in the progress that the battle shares, so it is put back once the dead hero has
  // been checked.
  links->LocalDataBase->PlayerProgress->IsPlayerDead = false;
}

TEST_F(DamageRoutingTest, AHeadshotComesOnlyWithAChanceOfIt) {
  // The chance belongs to the run's characteristics. The first check is made before this case sets
  // it, and has to come out as no headshot.
  ParametersDataCollection& run = *links->LocalDataBase->PlayerCharacteristics()->MainParams;
  EXPECT_FALSE(damage->IsHeadshot(room->EntityManager)) << "without a chance";
  run.SetFloat("HeadshotChance", 1);
  EXPECT_TRUE(damage->IsHeadshot(room->EntityManager));
  run.SetFloat("HeadshotChance", 0);
  EXPECT_FALSE(damage->IsHeadshot(room->EntityManager));
}

using DamageInARoomTest = RoomTest;

TEST_F(DamageInARoomTest, AnOverkillCountsOnlyTheHealthThereWas) {
  PlayQuietRoom();
  const Ref<Entity> monster = Enemies().front();
  Params(monster).SetFloat("EArmor", 0);
  Params(monster).SetFloat("health", 120);
  std::vector<float> dealt;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(
      Hero(), [&dealt](const DamageSendData& record) { dealt.push_back(record.DamageValue); });

  // Of the 500 dealt, only the 120 that were there are reported; the other 380 appear in no
  // record.
  Get<ICharacteristicsManager>()->DealDamage(500, monster, Hero()->Id, Entities(), Tag::Player);
  EXPECT_EQ(dealt, std::vector<float>{120});
  EXPECT_EQ(Health(monster), 0);
  // The health is 0 as soon as the call returns, but the monster leaves the list of enemies only
  // as the room is stepped.
  EXPECT_TRUE(StepUntil([] { return Enemies().empty(); }, 3)) << "the monster outlived its last health";
}

// A blow that takes exactly the health left kills, and a shot that was critical is credited as such; a handler that
// gives health back before the death saves the monster.
TEST_F(DamageInARoomTest, TheLastOfTheHealthKillsUnlessAHandlerGivesSomeBack) {
  PlayQuietRoom();
  // Each kill adds its critical flag, so the one vector tells both how many kills there were and
  // of which sort.
  std::vector<bool> kills;
  Get<EquipSetManagerGame>()->ActionOnKill.Subscribe(
      Hero(), [&kills](const auto&, const auto&, const auto&, bool critical) { kills.push_back(critical); });
  // A fresh monster for each hit, without armour, so that damage and health can be compared
  // directly.
  const auto monsterOf = [this](float health) {
    const Ref<Entity> monster = SpawnMonster("moss_slime", 2, 6);
    Params(monster).SetFloat("EArmor", 0);
    Params(monster).SetFloat("health", health);
    return monster;
  };
  const Ref<ICharacteristicsManager> damage = Get<ICharacteristicsManager>();

  damage->DealDamage(100, monsterOf(100), Hero()->Id, Entities(), Tag::Player);
  EXPECT_EQ(kills, std::vector<bool>{false});
  // 100 - 99 leaves 1, which is enough to live on: the list of kills does not grow.
  damage->DealDamage(99, monsterOf(100), Hero()->Id, Entities(), Tag::Player);
  EXPECT_EQ(kills.size(), 1u);
  damage->DealDamageByShell({.Direction = {0, 0, 1}, .Damage = 100, .Crit = true, .ShooterTag = Tag::Player},
                            monsterOf(60), Entities(), "WeaponBasic");
  EXPECT_EQ(kills, (std::vector<bool>{false, true}));

  // Subscribed last, because it would also have given 50 health to the monsters meant to die
  // above. The manager has to look at the health again after this handler, or the monster would be
  // counted as killed.
  Get<EquipSetManagerGame>()->ActionOnPlayerKillEnemyBeforeDeath.Subscribe(
      Hero(), [](const Ref<Entity>& dead, const auto&, std::string_view) { Params(dead).SetFloat("health", 50); });
  const Ref<Entity> saved = monsterOf(100);
  damage->DealDamage(500, saved, Hero()->Id, Entities(), Tag::Player);
  EXPECT_EQ(kills.size(), 2u) << "the handler gave it health back";
  EXPECT_EQ(Health(saved), 50);
}

// A critical chance of 1 makes every shot of the main weapon critical, at twice its damage when nothing adds to it.
TEST_F(DamageInARoomTest, ACertainCriticalChanceDoublesEveryShot) {
  PlayQuietRoom();
  ParametersDataCollection& hero = Params(Hero());
  // With the other chances and modifiers at 0, PlayerCritChance alone decides, and the multiplier
  // is the bare 2.
  for (const char* key : {"CritMod", "EquipCritMod", "abilityCritMod", "EquipCritChance", "abilityCritChance"})
    hero.SetFloat(key, 0);
  // A chance below 0 leaves no draw that could come out critical.
  hero.SetFloat("PlayerCritChance", -1);
  const BulletData plain = Get<PlayerBulletFactory>()->CreatePlayerBulletData(Hero(), "WeaponBasic");
  ASSERT_FALSE(plain.Crit);
  // With a damage of 0 the doubling below would hold without proving anything.
  ASSERT_GT(plain.Damage, 0);
  hero.SetFloat("PlayerCritChance", 1);
  const BulletData critical = Get<PlayerBulletFactory>()->CreatePlayerBulletData(Hero(), "WeaponBasic");
  EXPECT_TRUE(critical.Crit);
  EXPECT_FLOAT_EQ(critical.Damage, 2 * plain.Damage);
}

// Shells and effects already on their way reach a monster that has just died: they find nothing, so that one death
// counts as one kill, for the kill handlers and the quests alike.
TEST_F(DamageInARoomTest, AMonsterThatHasDiedIsNotKilledAgain) {
  PlayQuietRoom();
  int kills = 0;
  Get<EquipSetManagerGame>()->ActionOnKill.Subscribe(
      Hero(), [&kills](const auto&, const auto&, const auto&, bool) { ++kills; });
  std::vector<float> dealt;
  const Ref<ICharacteristicsManager> damage = Get<ICharacteristicsManager>();
  damage->OnDealDamage().Subscribe(Hero(),
                                   [&dealt](const DamageSendData& record) { dealt.push_back(record.DamageValue); });
  const Ref<Entity> monster = SpawnMonster("moss_slime", 2, 6);
  Params(monster).SetFloat("EArmor", 0);
  Params(monster).SetFloat("health", 10);

  // Only this blow finds health, the last 10. No step is run before the calls that follow, so they
  // all meet the same monster in the moment after its death.
  damage->DealDamage(100, monster, Hero()->Id, Entities(), Tag::Player);
  damage->DealDamage(100, monster, Hero()->Id, Entities(), Tag::Player);
  damage->DealDamageByShell({.Direction = {0, 0, 1}, .Damage = 100, .ShooterTag = Tag::Player}, monster, Entities(),
                            "WeaponBasic");
  EXPECT_FALSE(damage->InstaKillByPlayer(monster, Entities(), "WeaponBasic"));
  damage->KillByPlayer(monster, Entities());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(dealt, std::vector<float>{10});
}

}  // namespace
}  // namespace torvane
