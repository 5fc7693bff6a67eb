#include <cctype>
#include <set>
#include <utility>

#include "engine/assets/prefabs.h"
#include "engine/inject/container.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/abilities/abilities_pool_configs.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/abilities/length_zone_count.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/playe_main_weapon_attack_speed_bonus_manager.h"
#include "game/effects/hero/player_crit_bonus_manager.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/statuses/freeze.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/inventory_manager.h"
#include "game/presentation/characters/rendering/player_view_silhouette.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

class RunAbilitiesTest : public RoomTest {
 protected:
  /// Two slimes that stand still, before a hero who holds his fire, all too tough to die, with the ability given.
  void BeginWithTwoSlimes(std::string_view ability) {
    PlayRoom("s.......s\n.........\n....@....");
    StillFight(2);
    GiveEffect(ability);
    StepSeconds(0.1f);
  }

  /// A slime that stands still before a hero who holds his fire.
  Ref<Entity> BeginWithAStillSlime() {
    const Ref<Entity> slime = FaceAStillMonster("....s....\n.........\n.........\n....@....");
    HoldFire();
    return slime;
  }
};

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

TEST_F(RunAbilitiesTest, ANewChapterAnnouncesNoAbilityThatTheFirstAlreadyOffers) {
  PlayRoom("....s....\n.........\n....@....");
  const auto pool = Get<AbilitiesPoolManager>();
  std::set<std::string> offered;
  for (const char* chest : {"MainChest", "HonestSkill", "PriestChest", "DemonChest"}) {
    pool->PoolData->ShownAbilities.clear();
    for (std::string name; !(name = pool->GetPassiveAbility(chest, false)).empty();) {
      offered.insert(name);
      pool->PoolData->ShownAbilities.push_back({name, AbilitySource::LevelUp});
    }
  }
  ASSERT_GT(offered.size(), 20u);
  const Ref<UnlockedAbilitiesConfig> unlocks = Get<UnlockedAbilitiesConfig>();
  for (int chapter = 1; chapter < 16; ++chapter) {
    for (const std::string& name : unlocks->GetByChapterId(GameModeState::Normal, chapter)) {
      EXPECT_FALSE(offered.contains(name)) << "chapter " << chapter + 1 << " announces " << name;
    }
  }
}

TEST_F(RunAbilitiesTest, AnAbilityForAlliesIsOfferedOnlyToAHeroWithAPet) {
  PlayRoom("....s....\n.........\n....@....");
  const auto pool = Get<AbilitiesPoolManager>();
  const auto offered = [&] {
    for (int draw = 0; draw < 3000; ++draw) {
      pool->PoolData->ShownAbilities.clear();
      if (pool->GetPassiveAbility("MainChest", false) == "LoyalFury") return true;
    }
    return false;
  };
  EXPECT_FALSE(offered()) << "a hero who fights alone";
  const Ref<InventoryManager> items = Get<InventoryManager>();
  items->PutOnItem(items->CreateAndPickItem("pocket_owl"));
  StepSeconds(0.2f);
  EXPECT_TRUE(offered()) << "a hero with a pet";
}

TEST_F(RunAbilitiesTest, ChestsStillOfferThreeAfterALongRun) {
  PlayRoom("....s....\n.........\n....@....");
  const auto pool = Get<AbilitiesPoolManager>();
  for (const char* chest : {"MainChest", "HonestSkill", "PriestChest", "DemonChest"}) {
    pool->InitializePoolData();
    for (int pick = 0; pick < 40; ++pick) {
      pool->PoolData->ShownAbilities.clear();
      std::string first;
      for (int card = 0; card < 3; ++card) {
        const std::string name = pool->GetPassiveAbility(chest, false);
        ASSERT_TRUE(pool->IsStringAbility(name)) << chest << " after " << pick << " picks";
        pool->PoolData->ShownAbilities.push_back({name, AbilitySource::LevelUp});
        if (card == 0) first = name;
      }
      pool->PickAbility(first, AbilitySource::LevelUp);
    }
  }
}

TEST_F(RunAbilitiesTest, AHeroWithEveryAbilityFights) {
  PlayRoom("...s.s...\n.........\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return Enemies().size() == 2; }, 5));
  Toughen(Hero());
  for (const Ref<Entity>& enemy : Enemies()) Toughen(enemy);
  const float health = Health(Enemies().at(0)) + Health(Enemies().at(1));
  for (const auto& ability : Get<EffectsBook>()->PlayerPassiveEffects) GiveEffect(ability->EffectTypeName());
  StepSeconds(0.1f);
  // A headshot would end the fight before the slower abilities have acted.
  Params(Hero()).SetFloat("HeadshotChance", 0);
  StepSeconds(8);
  // One of them may fall for all his toughness, which counts as hurt.
  ASSERT_FALSE(Enemies().empty());
  EXPECT_TRUE(Enemies().size() < 2 || Health(Enemies().at(0)) + Health(Enemies().at(1)) < health);
}

TEST_F(RunAbilitiesTest, ALowHealthBonusFollowsTheHealth) {
  ASSERT_TRUE(BeginWithAStillSlime());
  GiveEffect("Berserker");
  for (const float share : {0.5f, 0.25f, 1.f}) {
    Params(Hero()).SetFloat("health", Params(Hero()).FloatOr("healthMax") * share);
    StepSeconds(0.1f);
    EXPECT_NEAR(Params(Hero()).FloatOr("abilityDMGMod"), 0.8f * (1 - share), 0.001f) << share;
  }
}

// The allies hit harder by the share of health that the hero has lost, from the first blow he takes.
TEST_F(RunAbilitiesTest, LoyalFuryFollowsTheHealthThatEachBlowLeaves) {
  const Ref<Entity> slime = BeginWithAStillSlime();
  ASSERT_TRUE(slime);
  GiveEffect("LoyalFury");
  StepSeconds(0.1f);
  const float healthMax = Params(Hero()).FloatOr("healthMax");
  for (const float share : {0.5f, 0.25f}) {
    Params(Hero()).SetFloat("health", healthMax * share + 10);
    Get<ICharacteristicsManager>()->DealDamage(10, Hero(), slime->Id, Entities(), Tag::Enemy);
    // He is hurt no more until the blink after a blow is over.
    StepSeconds(2);
    EXPECT_NEAR(Params(Hero()).FloatOr("abilityPetDMGMod"), 1 - share, 0.01f) << share;
  }
}

TEST_F(RunAbilitiesTest, TheDevilsPriceTakesHealthAboveTheNewMaximum) {
  ASSERT_TRUE(BeginWithAStillSlime());
  const float before = Params(Hero()).FloatOr("healthMax");
  // Nearly whole, the hero keeps only what the smaller maximum holds; badly hurt, he loses nothing.
  for (const float share : {0.9f, 0.5f}) {
    Params(Hero()).SetFloat("health", before * share);
    const float healthMax = Params(Hero()).FloatOr("healthMax");
    GiveEffect("$DevilHpTake");
    StepSeconds(0.1f);
    EXPECT_NEAR(Params(Hero()).FloatOr("healthMax"), healthMax * 0.8f, 0.01f) << share;
    EXPECT_NEAR(Params(Hero()).FloatOr("health"), std::min(before * share, healthMax * 0.8f), 0.01f) << share;
  }
}

// The green "+" over the hero names what his health gains: a full bar stays full, and a hurt hero keeps his share.
TEST_F(RunAbilitiesTest, MoreMaximumHealthBringsHealthWithIt) {
  ASSERT_TRUE(BeginWithAStillSlime());
  for (const auto& [ability, gain] : {std::pair{"HealthBoost", 1.2f}, std::pair{"TrainerHpBoost", 1.15f}}) {
    for (const float share : {1.f, 0.5f}) {
      const float healthMax = Params(Hero()).FloatOr("healthMax");
      Params(Hero()).SetFloat("health", healthMax * share);
      GiveEffect(ability);
      StepSeconds(0.1f);
      EXPECT_NEAR(Params(Hero()).FloatOr("healthMax"), healthMax * gain, 0.01f) << ability << " " << share;
      EXPECT_NEAR(Params(Hero()).FloatOr("health"), healthMax * gain * share, 0.01f) << ability << " " << share;
    }
  }
}

TEST_F(RunAbilitiesTest, CursesAreDrawnAndRun) {
  const Ref<Entity> enemy = BeginWithAStillSlime();
  ASSERT_TRUE(enemy);
  const auto cards = Get<AbilitiesPoolManager>()->GetCardsFromChest("HardChapterBuff");
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_FALSE(Get<EffectsBook>()->IsDebuff(cards[0].first));
  EXPECT_TRUE(Get<EffectsBook>()->IsDebuff(cards[1].first));

  const float enemyHealth = Health(enemy);
  const float heroHealth = Health(Hero());
  for (const char* curse : {"HardyFoes", "HotCoals", "Weariness"}) GiveEffect(curse);
  StepSeconds(1.3f);
  EXPECT_NEAR(Health(enemy), enemyHealth * 1.15f, 0.01f);
  EXPECT_LT(Health(Hero()), heroHealth);

  // The rain marks its zones 7 seconds into the fight, within 6 m of the hero, and they fall 2 seconds later.
  Toughen(Hero());
  GiveEffect("Downpour");
  const auto marks = [] {
    std::vector<Vector3> shown;
    for (const Ref<Renderer>& renderer : Renderer::All()) {
      if (renderer.IsEmpty()) continue;
      const Ref<BaseAimStateView> mark = renderer->GetComponentInParent<BaseAimStateView>();
      if (mark && mark->GetSceneObject()->ActiveInHierarchy()) shown.push_back(mark->GetTransform()->Position());
    }
    return shown;
  };
  ASSERT_TRUE(StepUntil([&] { return !marks().empty(); }, 9));
  StepSeconds(0.5f);
  const Vector3 hero = PositionOf(Hero());
  for (const Vector3 mark : marks()) EXPECT_LT(Vector3::Distance(mark.WithY(0), hero.WithY(0)), 6.5f) << mark;
  EXPECT_TRUE(StepUntil([&] { return marks().empty(); }, 3)) << "the marks go as the rain falls";
}

TEST_F(RunAbilitiesTest, OrbsPickedInAFightHurtWhatTheyTouch) {
  const Ref<Entity> enemy = BeginWithAStillSlime();
  ASSERT_TRUE(enemy);
  Toughen(enemy);
  StepSeconds(2);
  Place(enemy, PositionOf(Hero()) + Vector3::Forward * 3.6f);
  const float health = Health(enemy);
  GiveEffect("EmberOrbs");
  StepSeconds(3);
  EXPECT_LT(Health(enemy), health);
}

TEST_F(RunAbilitiesTest, RoomStartAbilitiesActAndTheirBuffsComeOff) {
  const Ref<Entity> slime = BeginWithAStillSlime();
  ASSERT_TRUE(slime);
  Toughen(slime);
  for (const char* name : {"FleetFoot", "OpeningVolley", "HeadStart", "Thornfield", "Prepared"}) GiveEffect(name);
  StepSeconds(0.1f);
  const float before = Params(Hero()).FloatOr("EquipModDMG");
  // The opening volley takes the hero's speed afresh from his run's numbers as the fight begins, and Fleet Foot's
  // share stays.
  const Ref<UnitCharacteristics> run = Get<LocalDataBase>()->PlayerCharacteristics();
  run->MainParams->SetFloat("EquipSpeedMod", run->MainParams->FloatOr("EquipSpeedMod", 1) + 0.5f);
  // A second start only restarts the timer.
  for (int start = 0; start < 2; ++start) Get<EquipSetManagerGame>()->OnRoomStart(Hero(), Entities());
  EXPECT_NEAR(Params(Hero()).FloatOr("MovementSpeed"), SpeedFormulas::GetPlayerSpeed(run) * 1.12f, 0.001f);
  StepSeconds(6);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipModDMG"), before + 0.5f);
  StepSeconds(1.2f);
  EXPECT_NEAR(Params(Hero()).FloatOr("EquipModDMG"), before, 0.0001f);
}

TEST_F(RunAbilitiesTest, AKillWithoutAKillerIsNoHerosKill) {
  BeginWithTwoSlimes("IceBurial");
  const Ref<Entity> dead = Enemies().at(0), near = Enemies().at(1);
  Place(dead, PositionOf(near) + Vector3::Right * 1.5f);
  const auto frozen = [&] { return Freeze::GetFreezeState(Params(near)) != Freeze::FreezeState::None; };
  // The burst comes half a second after the kill.
  Get<EquipSetManagerGame>()->OnKillBy(dead, nullptr, Entities(), false);
  StepSeconds(1);
  EXPECT_FALSE(frozen());
  Get<EquipSetManagerGame>()->OnKillBy(dead, Hero(), Entities(), false);
  StepSeconds(1);
  EXPECT_TRUE(frozen());
}

TEST_F(RunAbilitiesTest, AFallenEnemyBurstsIntoShardsThatHurtThoseAround) {
  BeginWithTwoSlimes("ShardBurst");
  const Ref<Entity> dead = Enemies().at(0), near = Enemies().at(1);
  Params(near).SetFloat("EArmor", 0);
  // Six shards fly out a sixth of a turn apart, half of that either side of straight ahead.
  Place(dead, CellCenter(2, 1));
  TransformOf(dead)->LookAt(PositionOf(dead) + Vector3::Right);
  Place(near, PositionOf(dead) + Vector3(2.6f, 0, 1.5f));
  StepSeconds(0.1f);
  const float health = Health(near);
  // A kill that is nobody's lets no shards fly.
  Get<EquipSetManagerGame>()->OnKillBy(dead, nullptr, Entities(), false);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(Health(near), health);
  Params(dead).SetFloat("health", 1);
  Get<ICharacteristicsManager>()->DealDamage(10, dead, Hero()->Id, Entities(), Tag::Player);
  StepSeconds(1);
  EXPECT_LT(Health(near), health);
}

/// The first share, in percent, that an ability's card names, as a fraction.
float ShareOnTheCard(const std::string& ability) {
  const std::string card = Helpers::TryGetTranslation(ability + "_description", "abilities");
  const size_t percent = card.find('%');
  if (percent == std::string::npos) return 0;
  size_t start = percent;
  while (start > 0 && (std::isdigit(static_cast<unsigned char>(card[start - 1])) || card[start - 1] == '.')) --start;
  return std::stof(card.substr(start, percent - start)) / 100;
}

/// A heal's card, and whether Quick Mending's card names it among the heals it raises.
struct HealCard {
  const char* ability;
  bool raisedByQuickMending;
};

class HealCardTest : public RunAbilitiesTest, public testing::WithParamInterface<HealCard> {};

// A heal gives the share of the hero's base health that its card shows, and the card says so: a Stout Heart, which
// raises his maximum, does not raise the heal, and Quick Mending raises only the heals its own card names.
TEST_P(HealCardTest, TheHealGivesWhatItsCardShows) {
  const HealCard& heal = GetParam();
  const std::string card = Helpers::TryGetTranslation(std::string(heal.ability) + "_description", "abilities");
  EXPECT_NE(card.find("% of your base health"), std::string::npos) << card;
  const float share = ShareOnTheCard(heal.ability);
  ASSERT_GT(share, 0) << card;

  BeginWithTwoSlimes("HealthBoost");
  GiveEffect("HealingBoost");
  // No aid kit may fall from a slime to heal him besides.
  Params(Hero()).SetFloat("DeathMedicineChanceBoost", 0);
  const float base = HPFormulas::CalculatePBaseHP(Get<LocalDataBase>()->PlayerCharacteristics());
  ASSERT_GT(Params(Hero()).FloatOr("healthMax"), base * 1.1f);
  Params(Hero()).SetFloat("health", base * 0.3f);
  const float health = Health(Hero());
  GiveEffect(heal.ability);
  StepSeconds(0.1f);
  if (std::string_view(heal.ability) == "Bloodthirst") {
    const Ref<Entity> dead = Enemies().at(0);
    Params(dead).SetFloat("health", 1);
    Get<ICharacteristicsManager>()->DealDamage(10, dead, Hero()->Id, Entities(), Tag::Player);
  }
  // A fallen enemy is gone from the room once it has fallen.
  StepSeconds(3);
  const float raise = heal.raisedByQuickMending ? 1 + ShareOnTheCard("HealingBoost") : 1;
  EXPECT_NEAR(Health(Hero()) - health, base * share * raise, 0.5f) << card;
}

INSTANTIATE_TEST_SUITE_P(All, HealCardTest,
                         testing::Values(HealCard{"ActiveEffectHeal", false}, HealCard{"SecondWind", true},
                                         HealCard{"Bloodthirst", false}),
                         [](const auto& info) { return std::string(info.param.ability); });

/// An ability's card, and the figure of the hero in a fight that its share changes.
struct CardShare {
  const char* ability;
  float (*figure)();
};

class CardShareTest : public RunAbilitiesTest, public testing::WithParamInterface<CardShare> {
 public:
  static float ReloadCut() {
    return Params(Hero()).FloatOr("BasicWeaponCdMod") +
           Get<PlayeMainWeaponAttackSpeedBonusManager>()->GetAttackSpeedBonusCoef();
  }

  static float CriticalChance() {
    return CritFormulas::GetCritChance(Get<LocalDataBase>()->PlayerCharacteristics(), Hero(),
                                       Get<PlayerCritBonusManager>());
  }

  /// What a critical hit deals, as a share of the hit.
  static float CriticalHit() {
    return CritFormulas::GetCritDamage(1, Get<LocalDataBase>()->PlayerCharacteristics(), Hero(),
                                       Get<PlayerCritBonusManager>());
  }

  /// A hit on the hero loses a thousandth for every point of his armour.
  static float HitShareTakenOff() {
    return ArmorFormulas::GetPArmor(Get<LocalDataBase>()->PlayerCharacteristics()) / 1000;
  }
};

// What a gift to the hero's reload, critical hits or armour adds in a fight is the share its card shows: his main
// weapon's pause shrinks by its share, as the card of Quick Hands says it does, and a critical hit, which deals twice
// the hit, deals that share of the hit on top.
TEST_P(CardShareTest, TheAbilityChangesTheHeroByTheShareItsCardShows) {
  const CardShare& card = GetParam();
  const float share = ShareOnTheCard(card.ability);
  ASSERT_GT(share, 0) << card.ability;
  ASSERT_TRUE(BeginWithAStillSlime());
  const float before = card.figure();
  GiveEffect(card.ability);
  // As the next room's fight begins; the hero stands still.
  Get<EquipSetManagerGame>()->OnRoomStart(Hero(), Entities());
  StepSeconds(0.5f);
  EXPECT_NEAR(card.figure() - before, share, 0.001f) << card.ability;
}

INSTANTIATE_TEST_SUITE_P(All, CardShareTest,
                         testing::Values(CardShare{"AttackSpeedBoost", CardShareTest::ReloadCut},
                                         CardShare{"HeadStart", CardShareTest::ReloadCut},
                                         CardShare{"CritChanceBoost", CardShareTest::CriticalChance},
                                         CardShare{"SteadyAim", CardShareTest::CriticalChance},
                                         CardShare{"CritDamageBoost", CardShareTest::CriticalHit},
                                         CardShare{"IronSkin", CardShareTest::HitShareTakenOff}),
                         [](const auto& info) { return std::string(info.param.ability); });

TEST_F(RunAbilitiesTest, AHealOfEveryRoomHealsInEachAndLeavesItsAssetWhole) {
  PlayRoom("....s....\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  for (int room = 0; room < 2; ++room) {
    Params(Hero()).SetFloat("health", Params(Hero()).FloatOr("healthMax") * 0.5f);
    const float health = Health(Hero());
    GiveEffect("SecondWind");
    StepSeconds(0.2f);
    // The card promises 15% of the hero's base health.
    EXPECT_NEAR(Health(Hero()) - health,
                HPFormulas::CalculatePBaseHP(Get<LocalDataBase>()->PlayerCharacteristics()) * 0.15f, 1)
        << room;
  }
}

// A heal picked at a level-up in the middle of a fight comes before the next room pools its glow: the hero must glow
// as he heals all the same.
TEST_F(RunAbilitiesTest, AHealTakenInTheMiddleOfAFightGlowsOnTheHero) {
  PlayRoom("....s....\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  constexpr char kGlow[] = "vfx_heal";  // the heal's own
  VFXPool& glows = *Get<GamePool>()->VFXPool;
  ASSERT_FALSE(glows.CanSpawn(kGlow));
  Params(Hero()).SetFloat("health", Params(Hero()).FloatOr("healthMax") * 0.5f);
  const float health = Health(Hero());
  Get<ICharacteristicsManager>()->ApplyAbilityToPlayerAfterChooseEffect(
      Get<EffectsBook>()->GetConfigByName("SecondWind"));
  StepSeconds(0.2f);
  EXPECT_GT(Health(Hero()), health);
  const auto& looks = Get<PrefabsConfig>()->VFXRefsConfig->AseetRefPairs;
  const auto glow = std::ranges::find_if(looks, [&](const auto& pair) { return pair.Key == kGlow; });
  ASSERT_NE(glow, looks.end());
  EXPECT_EQ(glows.GetPrewarmPoolCount(kGlow, glow->Value) - glows.FreeCount(kGlow), 1);
}

TEST_F(RunAbilitiesTest, AHealStopsAtTheMaximumAndNeverRaisesTheDead) {
  PlayRoom("....s....\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  const float most = Params(Hero()).FloatOr("healthMax");
  Params(Hero()).SetFloat("health", most - 1);
  GiveEffect("SecondWind");
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Health(Hero()), most);

  Kill(Hero());
  Get<ICharacteristicsManager>()->AddHealPotion(Hero());
  EXPECT_FLOAT_EQ(Health(Hero()), 0);
}

TEST_F(RunAbilitiesTest, AWraithwalkerFindsHisWayThroughWalls) {
  PlayRoom("....s....\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  const Ref<NavMeshAgent> agent = Hero()->GameObjectController.As<CharacterView>()->GetNavMeshAgent();
  const int walker = agent->agentTypeId;
  GiveEffect("Wraithwalk");
  StepSeconds(0.1f);
  EXPECT_NE(agent->agentTypeId, walker);
  EXPECT_EQ(agent->agentTypeId, NavMesh::FindAgentType("Player Through Wall"));
}

TEST_F(RunAbilitiesTest, AWraithwalkerWhoStopsInAWallIsEasedOutOfItAndOnlyHisOutlineShows) {
  PlayRoom("....s....\n.........\n.T.....o.\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  HoldFire();
  Toughen(Hero());
  GiveEffect("Wraithwalk");
  StepSeconds(0.1f);
  const Ref<PlayerViewSilhouette> look =
      Hero()->GameObjectController->GetComponentInChildren<PlayerViewSilhouette>(true);
  ASSERT_TRUE(look && !look->DefaultRenderers.empty());
  struct Case {
    const char* obstacle;
    Vector3 spot;
    bool inside;
  };
  // A tall tree, a low ruin, and bare ground.
  for (const Case& c : {Case{"tall", CellCenter(1, 2), true}, Case{"low", CellCenter(7, 2), true},
                        Case{"none", CellCenter(4, 3), false}}) {
    SCOPED_TRACE(c.obstacle);
    Place(Hero(), c.spot);
    StepSeconds(0.1f);
    const Vector3 held = PositionOf(Hero());
    StepSeconds(0.1f);
    EXPECT_EQ((PositionOf(Hero()) - held).SqrMagnitude() > 0, c.inside);
    EXPECT_EQ(look->DefaultRenderers.front()->Enabled(), !c.inside);
  }
}

TEST_F(RunAbilitiesTest, TheHeirloomActsAsAFullSetThoughNoPieceIsWorn) {
  BeginWithTwoSlimes("Heirloom");
  const float before = Params(Hero()).FloatOr("EquipModDMG");
  Get<EquipSetManagerGame>()->ActionOnSpellCast.Raise(SpellAction::Heavy);
  EXPECT_EQ(Params(Hero()).FloatOr("EquipModDMG"), before);
  Get<EquipSetManagerGame>()->ActionOnSpellCast.Raise(SpellAction::Fast);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipModDMG"), before + 0.2f);
  StepSeconds(5.5f);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipModDMG"), before);
}

TEST_F(RunAbilitiesTest, EveryShotHasASeekingTwin) {
  const auto hurtIn = [this](float seconds) {
    float health = 0;
    for (const Ref<Entity>& enemy : Enemies()) health += Health(enemy);
    StepSeconds(seconds);
    for (const Ref<Entity>& enemy : Enemies()) health -= Health(enemy);
    return health;
  };
  BeginWithTwoSlimes("AttackBoost");
  Params(Hero()).SetFloat("HeadshotChance", 0);
  HoldFire(false);
  const float alone = hurtIn(4);
  GiveEffect("SeekerTwin");
  StepSeconds(0.1f);
  EXPECT_GT(hurtIn(4), alone * 1.6f);
}

// A trail takes the colours of the picked abilities in the order of its own table, whatever the order of the picks:
// from the second to the first, the one alone all along it, and the ends of its own with none.
TEST_F(RunAbilitiesTest, ATrailTakesTheColoursOfThePickedAbilities) {
  PlayRoom("....s....\n.........\n....@....");
  const Shared<SceneObject> prefab = Prefabs::Build(YamlNode::Parse(R"(
TrailRenderer: {colours: ["#00ff00", "#ffff00", "#ffffff"]}
ActivateWithPlayerAbility:
  _activateMultipleAbilities:
    - type: UpdateTrailRenderColorGradientWithMultipleAbilities
      _trailRenderer: .
      _abilityColors: [{Key: Fire, Value: "#ff0000"}, {Key: Ice, Value: "#0000ff"}]
)"));
  const auto trailAfter = [&](std::initializer_list<const char*> picks) {
    auto& picked = Get<AbilitiesPoolManager>()->PoolData->PickedAbilities;
    picked.clear();
    for (const char* name : picks) picked.push_back({name, AbilitySource::LevelUp});
    const Gradient colours = Get<Container>()->Instantiate(prefab)->GetComponent<TrailRenderer>()->colorGradient;
    return std::pair{colours.Evaluate(0), colours.Evaluate(1)};
  };
  const Color red = Color::Hex(0xff0000), blue = Color::Hex(0x0000ff);
  EXPECT_EQ(trailAfter({"Ice", "Fire"}), std::pair(blue, red));
  EXPECT_EQ(trailAfter({"Fire", "Ice"}), std::pair(blue, red));
  EXPECT_EQ(trailAfter({"Ice"}), std::pair(blue, blue));
  EXPECT_EQ(trailAfter({}), std::pair(Color::Hex(0x00ff00), Color::White));
}

// The hero's plain shots show the elemental shots that he has picked: the streak of each shot he fires after picking
// one takes its colour, and before he has picked any it keeps the cool colours of its own.
TEST_F(RunAbilitiesTest, TheHerosShotsTakeTheColourOfAnElementalShotHePicked) {
  PlayRoom("....s....\n.........\n.........\n.........\n....@....");
  StillFight(1);
  ShootSingly("HeroBolt");
  HoldFire(false);
  const auto streaksInFlight = [&] {
    std::vector<std::pair<Color, Color>> streaks;
    EXPECT_TRUE(StepUntil(
        [&] {
          for (const Ref<ShellView>& view : SceneManager::FindObjectsOfType<ShellView>()) {
            const Gradient& colours = view->GetComponent<TrailRenderer>()->colorGradient;
            if (view->Name().starts_with("HeroBolt")) streaks.emplace_back(colours.Evaluate(0), colours.Evaluate(1));
          }
          return !streaks.empty();
        },
        5));
    return streaks;
  };
  for (const auto& [head, tail] : streaksInFlight()) {
    EXPECT_EQ(head, Color::Hex(0x6ff0ff));
    EXPECT_EQ(tail.a, 0);
  }
  GiveEffect("FireShot");
  Get<AbilitiesViewManager>()->OnNewEffectSelect("FireShot");  // as the card that he took tells it
  StepSeconds(1);
  const Color fire = *Color::Parse("#ff4fd8c0");
  for (const auto& streak : streaksInFlight()) EXPECT_EQ(streak, std::pair(fire, fire));
}

// The curses and abilities that mark the floor count their zones by the longest threshold that the room passes.
TEST(ZoneCountTest, TheLongestThresholdThatTheRoomPassesCounts) {
  const std::vector<LengthZoneCount> counts{{15, 5}, {10, 3}, {30, 8}, {15, 6}};
  for (const auto& [length, zones] : std::vector<std::pair<int, std::optional<int>>>{
           {10, std::nullopt}, {11, 3}, {15, 3}, {16, 5}, {30, 5}, {31, 8}}) {
    EXPECT_EQ(ZoneCountFor(counts, length), zones) << length;
  }
}

}  // namespace
}  // namespace torvane
