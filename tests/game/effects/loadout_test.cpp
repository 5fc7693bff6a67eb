#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/imposed_states.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effects_book.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/loadout/change_state_effects.h"
#include "game/effects/loadout/loadout_applier.h"
#include "game/effects/loadout/shield_controller.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/spells/attacks/stormbreaker_axe_effect.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/statuses/freeze.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/equip_set_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/skins/character_skins_config.h"
#include "game/run/player_progress.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

constexpr char kRoom[] = "....s....\n.........\n.........\n....@....";
constexpr char kTwoSlimes[] = "s.......s\n.........\n.........\n....@....";

/// A hero who wears the given items, of the second rarity, in a room with a single slime.
class LoadoutTest : public RoomTest {
 protected:
  using RoomTest::Wear;
  void Wear(std::initializer_list<const char*> items, int rarity = 1) {
    for (const char* id : items) Wear(id, rarity);
  }

  /// The hero's only enemy, who stands and takes it.
  Ref<Entity> StartFight(const char* grid = kRoom, size_t enemies = 1) {
    PlayRoom(grid);
    WaitForStage(GameStage::Battle);
    EXPECT_TRUE(StepUntil([&] { return Enemies().size() == enemies; }, 5));
    HoldFire();
    const Ref<Entity> enemy = Enemies().at(0);
    Toughen(enemy);
    Toughen(Hero());
    return enemy;
  }

  static void Hit(const Ref<Entity>& enemy, std::string_view weapon, DamageType type = DamageType::normalDamage) {
    std::string label = "Default";
    float damage = 10;
    Get<EquipSetManagerGame>()->OnPlayerHit(enemy, Entities(), type, weapon, label, damage);
  }

  static int StatesOn(const Ref<Entity>& enemy) {
    return int(EffectsHelper::TryGetTickables<ChangeStatePeriodicEffect>(enemy->Id, Entities()).size());
  }

  /// The experience that the hero gains from so much.
  static float Learnt(float experience) {
    const float before = Get<LocalDataBase>()->PlayerProgress->TotalExperience;
    Get<ICharacteristicsManager>()->AddExperience(Hero(), experience);
    return Get<LocalDataBase>()->PlayerProgress->TotalExperience - before;
  }

  static OrderedMap<std::string, float>& RoomValues() {
    return Get<LocalDataBase>()->PlayerProgress->TempOneRoomPlayerCharacteristics.Characteristics;
  }
};

/// Pieces of the frost set and their rarities, and the lengthening of freezes that they give.
struct FrostPieces {
  const char* name;
  std::vector<std::pair<const char*, int>> worn;
  float freezeCoef;
};

class FrostSetTest : public LoadoutTest, public testing::WithParamInterface<FrostPieces> {};

// A set acts from its second piece of a rarity above the first: a piece of the first rarity is worn, but does not
// count.
TEST_P(FrostSetTest, ASetCountsOnlyItsPiecesAboveTheFirstRarity) {
  for (const auto& [id, rarity] : GetParam().worn) Wear(id, rarity);
  StartFight();
  const bool acts = GetParam().freezeCoef > 0;
  EXPECT_EQ(EffectsHelper::TryGetTickables("FrostArmorEffect", Hero()->Id, Entities()).size(), acts ? 1u : 0u);
  EXPECT_FLOAT_EQ(Get<LocalDataBase>()->PlayerCharacteristics()->MainParams->FloatOr("FreezeTimerBuffCoef"),
                  GetParam().freezeCoef);
}

INSTANTIATE_TEST_SUITE_P(
    Worn, FrostSetTest,
    testing::Values(
        FrostPieces{"OnePiece", {{"hoarfrost_crown", 1}}, 0},
        FrostPieces{"TwoWithOneOfTheFirstRarity", {{"hoarfrost_crown", 1}, {"hoarfrost_cuirass", 0}}, 0},
        FrostPieces{"TwoPieces", {{"hoarfrost_crown", 1}, {"hoarfrost_cuirass", 1}}, 0.4f},
        FrostPieces{"ThreeAndOneOfTheFirstRarity",
                    {{"hoarfrost_crown", 1}, {"hoarfrost_cuirass", 1}, {"hoarfrost_mitts", 1}, {"hoarfrost_treads", 0}},
                    0.7f},
        FrostPieces{"FourPieces",
                    {{"hoarfrost_crown", 2}, {"hoarfrost_cuirass", 3}, {"hoarfrost_mitts", 4}, {"hoarfrost_treads", 1}},
                    1}),
    RowNamedByItsName());

/// A rarity of the heron crossbow, and the experience that a kill worth 10 teaches while the hero wears it.
struct CrossbowRarity {
  const char* name;
  int rarity;
  float learnt;
};

class CrossbowRarityTest : public LoadoutTest, public testing::WithParamInterface<CrossbowRarity> {};

// The crossbow's mechanic teaches a fifth more from each kill, and only from its second rarity up: an item of the
// first rarity brings none of its mechanics.
TEST_P(CrossbowRarityTest, TheHeronCrossbowTeachesAFifthMoreFromEachKillFromItsSecondRarity) {
  Wear("heron_crossbow", GetParam().rarity);
  StartFight();
  EXPECT_NEAR(Learnt(10), GetParam().learnt, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rarity, CrossbowRarityTest,
                         testing::Values(CrossbowRarity{"FirstTeachesNoMore", 0, 10},
                                         CrossbowRarity{"SecondTeachesAFifthMore", 1, 12}),
                         RowNamedByItsName());

// A room's loadout goes with it: the next room makes every effect anew, and each answers a hit once.
TEST_F(LoadoutTest, EachRoomStartsTheLoadoutAfreshWithEveryHandlerOnce) {
  Wear({"warden_helm", "warden_mail", "warden_gauntlets", "warden_greaves", "heron_crossbow"});
  const auto answersOnce = [] {
    EXPECT_EQ(EffectsHelper::TryGetTickables("InTheGuardNowEffect", Hero()->Id, Entities()).size(), 1u);
    const Ref<Entity> enemy = Enemies().at(0);
    float damage = 100;
    Get<EquipSetManagerGame>()->OnPlayerWasHit(Hero(), Entities(), DamageType::touchDamage, enemy->Id, damage);
    EXPECT_FLOAT_EQ(damage, 70);
    EXPECT_NEAR(Learnt(10), 12, 1e-4f);
  };
  StartFight();
  answersOnce();
  const Ref<BaseEffect> first = EffectsHelper::TryGetTickable("InTheGuardNowEffect", Hero()->Id, Entities())->effect;
  for (const Ref<Entity>& monster : Enemies()) Kill(monster);
  WalkOnToTheNextRoom();
  EXPECT_FALSE(first) << "the last room's guard set outlives it";
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
  HoldFire();
  Toughen(Hero());
  answersOnce();
}

// An item's text finds its set's numbers by its mechanic: the value for every piece worn, the first rarity too, and the
// value of a full set. The warden's pieces that a new hero wears give way to these.
TEST_F(LoadoutTest, ASetsTextCountsEveryWornPieceAndShowsTheFullSet) {
  Wear("tempest_hood", 1);
  Wear("tempest_coat", 0);
  Wear("archon_gloves", 0);
  Wear("patriarch_boots", 2);
  const struct {
    const char* mech;
    const char* item;
    TermParameters expected;
  } kTexts[] = {
      {"addElectroArmor", "tempest_hood", {{"Value", "1"}, {"MaxValue", "5"}, {"CurrentAmount", "2"}}},
      {"addInTheGuardNow", "warden_helm", {{"Value", "0"}, {"MaxValue", "1"}, {"CurrentAmount", "0"}}},
      {"addArchonMagicShield", "archon_gloves", {{"Value", "0"}, {"MaxValue", "3"}, {"CurrentAmount", "1"}}},
      {"addFatherarmorEffect", "patriarch_boots", {{"Value", "0"}, {"MaxValue", "0.07"}, {"CurrentAmount", "1"}}},
  };
  const auto shown = [](const TermParameters& parameters) {
    std::string text;
    for (const TermParameter& parameter : parameters) text += parameter.name + "=" + parameter.value + " ";
    return text;
  };
  for (const auto& [mech, item, expected] : kTexts) {
    const auto parameters =
        Get<EquipSetManager>()->GetMechParamsForLocalization(mech, Get<InventoryManager>()->GetItemConfigByKey(item));
    ASSERT_TRUE(parameters) << mech;
    EXPECT_EQ(shown(*parameters), shown(expected)) << mech;
  }
}

class SkinEffectTest : public LoadoutTest, public testing::WithParamInterface<const char*> {};

// The selected skin's first mechanic names an effect that comes into the room as a set's does, on a tick entity of
// its own. One that the book lacks is reported, and the rest of the loadout still comes.
TEST_P(SkinEffectTest, TheSelectedSkinBringsTheEffectThatItsFirstMechanicNames) {
  BootToRootScene();
  const std::string effect = GetParam();
  const Ref<CharacterSkinConfig> skin = Get<CharacterSkinManager>()->CharacterSkinsConfig->GetItemConfigByKey(
      Get<CharacterSkinManager>()->SelectedCharacterSkinKey());
  ASSERT_TRUE(skin);
  const Shared<MechParamsCollection> plain = std::exchange(skin->MechParams, New<MechParamsCollection>());
  const ScopeGuard restore([&] { skin->MechParams = plain; });
  skin->MechParams->Add(effect);
  skin->MechParams->Add("ElectroArmorEffect");
  const bool known = bool(Get<EffectsBook>()->GetConfigByName(effect));
  if (!known) ExpectError("Cloth Effect : " + effect + " haven't null reference in effect configs");
  StartFight();
  EXPECT_EQ(EffectsHelper::TryGetTickables(effect, Hero()->Id, Entities()).size(), known ? 1u : 0u);
  EXPECT_EQ(EffectsHelper::TryGetTickables("ElectroArmorEffect", Hero()->Id, Entities()).size(), 0u);
  EXPECT_EQ(EffectsHelper::TryGetTickables("InTheGuardNowEffect", Hero()->Id, Entities()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Named, SkinEffectTest, testing::Values("FrostArmorEffect", "NoSuchSkinEffect"),
                         RowNamedByItsId());

// A further kind of shell that a weapon's mechanics name is noted in its entry and where its volleys read their
// numbers: the hero's own for the main weapon, the worn item's for a spell gun.
TEST_F(LoadoutTest, AFurtherShellThatAWeaponNamesReachesWhereItsVolleysRead) {
  const Shared<SerializableItem> gun = Wear("iron_cleaver", 2);
  Wear("heron_crossbow", 2);
  const auto entryOf = [](const char* id) { return Get<InventoryManager>()->GetItemConfigByKey(id); };
  const Shared<ItemCharacteristics> plainGun = entryOf("iron_cleaver")->Characteristics;
  const Shared<ItemCharacteristics> plainBow = entryOf("heron_crossbow")->Characteristics;
  const ScopeGuard restore([&] {
    entryOf("iron_cleaver")->Characteristics = plainGun;
    entryOf("heron_crossbow")->Characteristics = plainBow;
  });
  for (const char* id : {"iron_cleaver", "heron_crossbow"}) {
    entryOf(id)->Characteristics = entryOf(id)->Characteristics->GetClone();
    entryOf(id)->Characteristics->MechParams->Add("addSecondShellType(HeroBolt)");
  }
  entryOf("iron_cleaver")->Characteristics->MechParams->Add("addThirdShellType(HeroPellet)");

  StartFight();
  const ParametersDataCollection& hero = *CharacteristicsComponent::Of(Hero())->MainParams;
  EXPECT_EQ(hero.StringOr(CharacteristicsNames::GeneratedSecondShellType), "HeroBolt");
  EXPECT_EQ(hero.StringOr(CharacteristicsNames::GeneratedThirdShellType), "");
  ASSERT_TRUE(gun->MultiplyParams);
  EXPECT_EQ(gun->MultiplyParams->StringOr(CharacteristicsNames::GeneratedSecondShellType), "HeroBolt");
  EXPECT_EQ(gun->MultiplyParams->StringOr(CharacteristicsNames::GeneratedThirdShellType), "HeroPellet");
  EXPECT_EQ(
      entryOf("iron_cleaver")->Characteristics->MainParams->StringOr(CharacteristicsNames::GeneratedThirdShellType),
      "HeroPellet");
}

TEST_F(LoadoutTest, TheClubFrightensOnceUntilTheStateEnds) {
  Wear({"iron_cleaver"});
  const Ref<Entity> enemy = StartFight();
  Hit(enemy, "WeaponHeavy");
  Hit(enemy, "WeaponFast", DamageType::fire);
  EXPECT_EQ(StatesOn(enemy), 0);

  Hit(enemy, "WeaponFast");
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 1);
  EXPECT_TRUE(enemy->GetComponent<MeleeAttackComponent>()->Data.IsDisable);

  StepSeconds(2.6f);
  EXPECT_EQ(StatesOn(enemy), 0);
  EXPECT_FALSE(enemy->GetComponent<MeleeAttackComponent>()->Data.IsDisable);
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 1);
}

TEST_F(LoadoutTest, BossesAreNeverPutInAState) {
  Wear({"iron_cleaver"});
  const Ref<Entity> enemy = StartFight();
  Params(enemy).SetString("Type", "EnemyBoss");
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 0);
}

TEST_F(LoadoutTest, TheViperFangParalysesOnHeavyHitsAndHoldsOffOtherStates) {
  Wear({"bog_flask", "iron_cleaver"});
  const Ref<Entity> enemy = StartFight();
  const auto state = [&] { return enemy->GetComponent<AIComponent>()->AI->CurrentState(); };
  Hit(enemy, "WeaponHeavy", DamageType::poison);
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 0);
  Hit(enemy, "WeaponHeavy");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 1);
  EXPECT_TRUE(state().Is<ViperBiteState>());
  // The club's fear waits for the bite to pass: 1.5 seconds.
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_FALSE(state().Is<FearState>());
  StepSeconds(1.4f);
  EXPECT_EQ(StatesOn(enemy), 0);
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_TRUE(state().Is<FearState>());
}

TEST_F(LoadoutTest, TheWolfWhipBlindsAnArcherButOnlyDazesABrawler) {
  Wear({"briar_whip"});
  StartFight("s.......a\n.........\n.........\n....@....", 2);
  struct Case {
    const char* monster;
    bool blinded;
  };
  for (const Case& c : {Case{"moss_slime", false}, Case{"thistle_archer", true}}) {
    SCOPED_TRACE(c.monster);
    const std::vector<Ref<Entity>> enemies = Enemies();
    const Ref<Entity> enemy = *std::ranges::find_if(
        enemies, [&](const Ref<Entity>& e) { return CharacteristicsComponent::Of(e)->Id == c.monster; });
    Pacify(enemy);
    const Shared<BaseAiState> before = enemy->GetComponent<AIComponent>()->AI->CurrentState();
    Hit(enemy, "WeaponFast");
    StepSeconds(0.1f);
    // Either way it carries the state, which holds off any other for its 3 seconds.
    EXPECT_EQ(StatesOn(enemy), 1);
    EXPECT_EQ(enemy->GetComponent<AIComponent>()->AI->CurrentState() != before, c.blinded);
  }
  StepSeconds(3);
  for (const Ref<Entity>& enemy : Enemies()) EXPECT_EQ(StatesOn(enemy), 0);
}

TEST_F(LoadoutTest, StandingStillQuickensTheGunInFourStepsUntilTheFightEnds) {
  Wear({"thorn_scattergun"});
  const Ref<Entity> enemy = StartFight();
  const float pause = Get<LocalDataBase>()->PlayerCharacteristics()->MainParams->FloatOr("timeAfterAttackMax");
  ASSERT_GT(pause, 0);
  // Half a second a step, 15 % each, no further than four.
  StepSeconds(2.5f);
  EXPECT_NEAR(Params(Hero()).FloatOr("timeAfterAttackMax"), pause * 0.4f, 1e-4f);
  StepSeconds(2);
  EXPECT_NEAR(Params(Hero()).FloatOr("timeAfterAttackMax"), pause * 0.4f, 1e-4f);
  Kill(enemy);
  ASSERT_TRUE(StepUntil([] { return Stage() != GameStage::Battle; }, 5));
  StepSeconds(1);
  EXPECT_NEAR(Params(Hero()).FloatOr("timeAfterAttackMax"), pause, 1e-4f);
}

// The scattergun's steps and the sabre's quick-cast bonus shorten the same pause: each gives back only its own share.
TEST_F(LoadoutTest, StandingStillAndAQuickCastBonusGiveTheGunItsOwnPauseBack) {
  Wear({"thorn_scattergun", "gale_sabre"});
  const Ref<Entity> enemy = StartFight();
  const float pause = Params(Hero()).FloatOr("timeAfterAttackMax");
  ASSERT_GT(pause, 0);
  StepSeconds(2.5f);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(0.1f);
  EXPECT_NEAR(Params(Hero()).FloatOr("timeAfterAttackMax"), pause * 0.4f * 0.75f, 1e-4f);
  // Out of the fight the steps go, and the quick cast's share stays until its time is up.
  Kill(enemy);
  ASSERT_TRUE(StepUntil([] { return Stage() != GameStage::Battle; }, 5));
  StepSeconds(1);
  EXPECT_NEAR(Params(Hero()).FloatOr("timeAfterAttackMax"), pause - pause * 0.4f * 0.25f, 1e-4f);
  StepSeconds(5);
  EXPECT_NEAR(Params(Hero()).FloatOr("timeAfterAttackMax"), pause, 1e-4f);
}

TEST_F(LoadoutTest, BurningGroundSetsAFireOfHalfTheWeaponOnWhatStandsInIt) {
  Wear({"powder_keg"});
  const Ref<Entity> enemy = StartFight();
  const auto ground =
      Get<BaseEffectFactory>()->Create<PeriodicDamageArea>(Assets::FindByName<BaseEffect>("effects", "ScorchedEarth"));
  ground->SetDamageInRange(Get<DamageInRangeOperationsFactory>()->Create(Hero()));
  Params(Hero()).SetFloat("WeaponDMG", 80);
  Await(PoolMissingVfx(Get<BaseEffectHelperLinks>(), ground->GetGamePoolPrewarmData(1, {})));
  ground->SetData(PositionOf(enemy).WithY(0));
  ground->InitEffect(nullptr, Entities());
  Get<EffectFactory>()->CreateTickableEntity(ground, TickableEffectComponent::kNoOwner);
  StepSeconds(0.1f);
  const auto& stacks = Get<EffectStackManager>()->EffectStacks;
  const auto fire = stacks.find({enemy->Id, EffectStackManager::StandartElementFire});
  ASSERT_NE(fire, stacks.end());
  EXPECT_FLOAT_EQ(fire->second.StackSpellData.value, 40);
}

TEST_F(LoadoutTest, TheGuardSetSoftensTouchesAndQuickensQuickWeapons) {
  // A new player wears two pieces, which give 0.4; four give 1.
  const float withTwo = [&] {
    BootToRootScene();
    return Get<LocalDataBase>()->PlayerCharacteristics()->MainParams->FloatOr("EquipFastModDMG");
  }();
  Wear({"warden_helm", "warden_mail", "warden_gauntlets", "warden_greaves"});
  const Ref<Entity> enemy = StartFight();
  EXPECT_NEAR(Get<LocalDataBase>()->PlayerCharacteristics()->MainParams->FloatOr("EquipFastModDMG"), withTwo + 0.6f,
              1e-5f);
  for (const auto& [type, expected] : {std::pair{DamageType::touchDamage, 70.f}, {DamageType::normalDamage, 100.f}}) {
    float damage = 100;
    Get<EquipSetManagerGame>()->OnPlayerWasHit(Hero(), Entities(), type, enemy->Id, damage);
    EXPECT_FLOAT_EQ(damage, expected);
  }
  float damage = 100;
  Get<EquipSetManagerGame>()->OnPlayerWasHit(Hero(), Entities(), DamageType::touchDamage, -1, damage);
  EXPECT_FLOAT_EQ(damage, 100);
}

TEST_F(LoadoutTest, FourArchonPiecesCircleTheHeroWithThreeShieldsThatBreakAndReturn) {
  Wear({"archon_mitre", "archon_vestment", "archon_gloves", "archon_sabatons"});
  StartFight();
  StepSeconds(0.1f);
  const auto shields = SceneManager::FindObjectsOfType<ShieldController>();
  ASSERT_EQ(shields.size(), 3u);
  const Vector3 hero = PositionOf(Hero());
  std::vector<Vector3> directions;
  for (const Ref<ShieldController>& shield : shields) {
    const Vector3 offset = shield->GetTransform()->Position() - hero;
    EXPECT_NEAR(offset.y, 3, 0.01f);
    EXPECT_NEAR(offset.WithY(0).Magnitude(), 7, 0.01f);
    directions.push_back(offset.WithY(0).Normalized());
  }
  EXPECT_NEAR(Vector3::Angle(directions[0], directions[1]), 120, 0.5f);
  EXPECT_NEAR(Vector3::Angle(directions[0], directions[2]), 120, 0.5f);
  // A quarter turn a second.
  StepSeconds(1);
  const Vector3 later = (shields[0]->GetTransform()->Position() - PositionOf(Hero())).WithY(0).Normalized();
  EXPECT_NEAR(Vector3::Angle(directions[0], later), 90, 2);

  const Ref<ShieldController> shield = shields[0];
  const Vector3 front = shield->GetTransform()->Position() + shield->GetTransform()->Forward() * 2;
  EXPECT_TRUE(shield->IsProtection(front));
  shield->TryDestroyShield();
  EXPECT_FALSE(shield->IsProtection(front));
  StepSeconds(0.6f);
  EXPECT_TRUE(shield->IsProtection(front));
}

TEST_F(LoadoutTest, QuickCastsRefreshOnePatriarchBuff) {
  Wear({"patriarch_helm", "patriarch_plate", "patriarch_gauntlets"});
  StartFight();
  const float before = Params(Hero()).FloatOr("EquipModDMG");
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Heavy);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Magic);
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipModDMG"), before);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(2);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  EXPECT_NEAR(Params(Hero()).FloatOr("EquipModDMG"), before + 0.05f, 1e-5f);
  StepSeconds(4.5f);
  EXPECT_NEAR(Params(Hero()).FloatOr("EquipModDMG"), before + 0.05f, 1e-5f);
  StepSeconds(0.7f);
  EXPECT_NEAR(Params(Hero()).FloatOr("EquipModDMG"), before, 1e-5f);
}

TEST_F(LoadoutTest, EverySecondKatanaCutStrikesTwice) {
  Wear({"night_katana"});
  const Ref<Entity> enemy = StartFight();
  int hits = 0;
  Get<EquipSetManagerGame>()->ActionOnPlayerHitEnemy.Subscribe(
      kNoOwner, [&](const Ref<Entity>&, const Ref<EntityManager>&, DamageType, std::string_view weapon, std::string&,
                    float&) { hits += weapon == "WeaponFast"; });
  // The spell guns wait for the main weapon's first shot; then it cools down for good.
  HoldFire(false);
  ASSERT_TRUE(StepUntil([] { return Params(Hero()).FloatOr("timeAfterAttack") > 0; }, 5));
  Params(Hero()).SetFloat("timeAfterAttack", 1000);
  std::vector<int> perCast;
  // Each window is shorter than the katana's cooldown.
  for (int cast = 0; cast < 3; ++cast) {
    for (const auto& slot : Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings) slot->NeedToReset = true;
    for (int i = 0; i < 75; ++i) {
      Place(enemy, PositionOf(Hero()) + Vector3::Forward * 3);
      Step(1);
    }
    perCast.push_back(std::exchange(hits, 0));
  }
  EXPECT_EQ(perCast, (std::vector<int>{1, 2, 1}));
}

TEST_F(LoadoutTest, ThePumpkinBoySmashesButNeverFrightensABoss) {
  Wear({"pumpkin_boy"});
  const Ref<Entity> enemy = StartFight();
  Pacify(enemy);
  Params(enemy).SetString("Type", "EnemyBoss");
  const float health = Health(enemy);
  for (int i = 0; i < 500; ++i) {
    Place(enemy, PositionOf(Hero()) + Vector3::Forward * 4);
    Step(1);
    ASSERT_EQ(StatesOn(enemy), 0);
  }
  EXPECT_LT(Health(enemy), health);
}

// The ground burns by half the hero's main weapon, which the keg's own numbers lack.
TEST_F(LoadoutTest, TheFirestormKegLeavesTheGroundBurning) {
  Wear({"powder_keg"});
  const Ref<Entity> enemy = StartFight();
  HoldFire(false);
  ASSERT_TRUE(StepUntil([] { return Params(Hero()).FloatOr("timeAfterAttack") > 0; }, 5));
  Params(Hero()).SetFloat("timeAfterAttack", 1000);
  const auto burning = [] {
    return std::ranges::any_of(
        EffectsHelper::GetTickables(TickableEffectComponent::kNoOwner, Entities()),
        [](const Ref<BaseEffect>& effect) { return effect->EffectTypeName() == "ScorchedEarth"; });
  };
  for (const auto& slot : Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings) slot->NeedToReset = true;
  EXPECT_TRUE(StepUntil(
      [&] {
        Place(enemy, PositionOf(Hero()) + Vector3::Forward * 6);
        return burning();
      },
      6));
  const auto& stacks = Get<EffectStackManager>()->EffectStacks;
  const auto fire = [&] { return stacks.find({enemy->Id, EffectStackManager::StandartElementFire}); };
  ASSERT_TRUE(StepUntil(
      [&] {
        Place(enemy, PositionOf(Hero()) + Vector3::Forward * 6);
        return fire() != stacks.end();
      },
      3));
  EXPECT_FLOAT_EQ(fire()->second.StackSpellData.value, Params(Hero()).FloatOr("WeaponDMG") / 2);
}

TEST_F(LoadoutTest, AKillingBlowSoonAfterAQuickHitBindsTheEnemyOnce) {
  Wear({"duelist_lance"});
  const Ref<Entity> enemy = StartFight(kTwoSlimes, 2);
  const Ref<Entity> late = Enemies().at(1);
  const auto hub = Get<EquipSetManagerGame>();
  const auto charmed = [](const Ref<Entity>& character) {
    return EffectsHelper::TryGetTickable("CharmTickable", character->Id, Entities()).has_value();
  };
  Params(enemy).SetFloat("health", 1);
  hub->OnPlayerKillEnemyBeforeDeath(enemy, Entities(), "WeaponFast");
  EXPECT_FALSE(charmed(enemy));
  Hit(enemy, "WeaponFast", DamageType::fire);
  hub->OnPlayerKillEnemyBeforeDeath(enemy, Entities(), "WeaponFast");
  EXPECT_FALSE(charmed(enemy));

  Hit(enemy, "WeaponFast");
  Hit(late, "WeaponFast");
  StepSeconds(1);
  Hit(late, "WeaponFast");
  hub->OnPlayerKillEnemyBeforeDeath(enemy, Entities(), "WeaponFast");
  EXPECT_TRUE(charmed(enemy));
  EXPECT_FLOAT_EQ(Health(enemy), Params(enemy).FloatOr("healthMax"));
  // The mark lasts three seconds from the first hit, whatever hits follow.
  StepSeconds(2.2f);
  hub->OnPlayerKillEnemyBeforeDeath(late, Entities(), "WeaponFast");
  EXPECT_FALSE(charmed(late));
  // Left alone with the room, the bound enemy has a second more of its ten, and the room can end.
  Kill(late);
  EXPECT_TRUE(StepUntil([&] { return Health(enemy) <= 0; }, 1.5f));
}

TEST_F(LoadoutTest, TheFrostSetLengthensFreezes) {
  // Three pieces hold a freeze 70% longer: a frostbite's 1.5 s become 2.55 s.
  Wear({"hoarfrost_crown", "hoarfrost_cuirass", "hoarfrost_mitts"});
  const Ref<Entity> enemy = StartFight();
  Pacify(enemy);
  const auto frozen = [&] { return Freeze::GetFreezeState(Params(enemy)) == Freeze::FreezeState::Freezed; };
  Get<ElementalEffectFactory>()->CreateElementalEffectOnEnemy(
      enemy->Id, Entities(), Get<EffectsBook>()->GetConfigByName("Frostbite"), 0, false);
  StepSeconds(2.3f);
  EXPECT_TRUE(frozen());
  StepSeconds(0.6f);
  EXPECT_FALSE(frozen());
}

TEST_F(LoadoutTest, TheElectricSetShocksOnlyWhatIsNear) {
  Wear({"tempest_hood", "tempest_coat", "tempest_gloves", "tempest_striders"});
  const Ref<Entity> near = StartFight(kTwoSlimes, 2);
  const Ref<Entity> far = Enemies().at(1);
  Pacify(near);
  Pacify(far);
  Toughen(far);
  const float nearHealth = Health(near);
  const float farHealth = Health(far);
  for (int i = 0; i < 250; ++i) {
    Place(near, PositionOf(Hero()) + Vector3::Forward * 3);
    Place(far, PositionOf(Hero()) + Vector3::Forward * 12);
    Step(1);
  }
  EXPECT_LT(Health(near), nearHealth);
  EXPECT_FLOAT_EQ(Health(far), farHealth);
}

TEST_F(LoadoutTest, AKillWithTheMainWeaponHealsButAKillWithoutAKillerDoesNothing) {
  Wear({"longwatch_rifle"});
  const Ref<Entity> enemy = StartFight();
  Params(Hero()).SetFloat("healthMax", 500);
  Params(Hero()).SetFloat("health", 100);
  const auto hub = Get<EquipSetManagerGame>();
  hub->OnEnemyKillByWeaponType(enemy, nullptr, Entities(), "WeaponBasic");
  hub->OnKillBy(enemy, nullptr, Entities(), false);
  EXPECT_FLOAT_EQ(Health(Hero()), 100);
  hub->OnEnemyKillByWeaponType(enemy, Hero(), Entities(), "WeaponFast");
  EXPECT_FLOAT_EQ(Health(Hero()), 100);
  hub->OnEnemyKillByWeaponType(enemy, Hero(), Entities(), "WeaponBasic");
  EXPECT_GT(Health(Hero()), 100);
  EXPECT_LE(Health(Hero()), 115.001f);
}

TEST_F(LoadoutTest, OnlyTheHerosPlainKillsStackACriticalBonusThatHisNextCriticalSpends) {
  const Ref<Entity> enemy = StartFight();
  GiveEffect("Momentum");
  StepSeconds(0.1f);
  const auto stacks = [] {
    return *Get<LocalDataBase>()->PlayerProgress->TempSaveablePlayerCharacteristics.Characteristics.Find(
        "BonusAccumulatedCritChance");
  };
  const auto hub = Get<EquipSetManagerGame>();
  hub->OnKillBy(enemy, nullptr, Entities(), false);
  hub->OnKillBy(enemy, enemy, Entities(), false);
  hub->OnKillBy(enemy, Hero(), Entities(), true);
  EXPECT_FLOAT_EQ(stacks(), 0);
  for (int kill = 0; kill < 3; ++kill) hub->OnKillBy(enemy, Hero(), Entities(), false);
  EXPECT_NEAR(stacks(), 0.3f, 1e-5f);
  hub->OnPlayerCrit(enemy, Entities());
  EXPECT_FLOAT_EQ(stacks(), 0);
}

TEST_F(LoadoutTest, ACriticalHitSpeedsTheMainWeaponOnceForItsTime) {
  Wear({"wasp_repeater"});
  StartFight();
  const auto crit = [] { Get<EquipSetManagerGame>()->OnPlayerCrit(Hero(), Entities()); };
  crit();
  EXPECT_FLOAT_EQ(*RoomValues().Find("BonusMarbleSpinerRifleAttackSpeedBoost"), 0.35f);
  EXPECT_FLOAT_EQ(*RoomValues().Find("DeBuffMarbleSpinerRifleCritCoef"), -1);
  StepSeconds(3);
  crit();
  StepSeconds(4.2f);
  EXPECT_FLOAT_EQ(*RoomValues().Find("BonusMarbleSpinerRifleAttackSpeedBoost"), 0);
  crit();
  StepSeconds(6.5f);
  EXPECT_FLOAT_EQ(*RoomValues().Find("BonusMarbleSpinerRifleAttackSpeedBoost"), 0.35f);
}

TEST_F(LoadoutTest, ACriticalMainWeaponHitShocksTheOthersAround) {
  Wear({"flint_pistol"});
  const Ref<Entity> hit = StartFight(kTwoSlimes, 2);
  const Ref<Entity> other = Enemies().at(1);
  Pacify(hit);
  Pacify(other);
  Toughen(other);
  Place(other, PositionOf(Hero()) + Vector3::Right * 3);
  const float health = Health(other);
  const float hitHealth = Health(hit);
  std::string label = "Default";
  float damage = 80;
  Get<EquipSetManagerGame>()->OnPlayerHit(hit, Entities(), DamageType::normalDamage, "WeaponBasic", label, damage);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(Health(other), health);
  label = "CritDamage";
  Get<EquipSetManagerGame>()->OnPlayerHit(hit, Entities(), DamageType::normalDamage, "WeaponBasic", label, damage);
  StepSeconds(2);
  EXPECT_LT(Health(other), health);
  EXPECT_FLOAT_EQ(Health(hit), hitHealth);
}

TEST_F(LoadoutTest, TheRobberyBonusGivesBackOnlyWhatItTook) {
  Wear({"gale_sabre"});
  StartFight();
  const float pause = Params(Hero()).FloatOr("timeAfterAttackMax");
  ASSERT_GT(pause, 0);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(0.1f);
  EXPECT_NEAR(Params(Hero()).FloatOr("timeAfterAttackMax"), pause * 0.75f, 1e-5f);
  // Another bonus comes meanwhile, and stays.
  Params(Hero()).AddToFloat("timeAfterAttackMax", 0.2f);
  StepSeconds(3);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(5.5f);
  EXPECT_NEAR(Params(Hero()).FloatOr("timeAfterAttackMax"), pause + 0.2f, 1e-5f);
}

TEST_F(LoadoutTest, TheRallyGivesEachAllyBackItsOwnSpeed) {
  Wear({"comet_scroll"});
  StartFight();
  Get<GamePool>()->AllyViewPool->Prewarm("druid_wolf", AssetReference("prefabs/allies/fox"), 2, false);
  StepSeconds(0.1f);
  for (int i = 0; i < 2; ++i) {
    const auto request = New<AllySpawningRequestData>();
    request->Position = PositionOf(Hero()) + Vector3::Right * float(2 + 2 * i);
    request->AllyTypeName = "druid_wolf";
    Entities()->AddEntity(
        Get<EntitySpawningRequestFactory>()->Create(Entities()->RequestEntityId(), FactoryTypeEnum::Ally, request));
  }
  const auto allies = [] {
    std::vector<Ref<Entity>> found;
    for (const auto& [id, entity] : Entities()->GetAllEntities()) {
      if (entity && entity->GameObjectController.Is<AllyView>()) found.push_back(entity);
    }
    return found;
  };
  ASSERT_TRUE(StepUntil([&] { return allies().size() == 2; }, 3));
  const Ref<Entity> slow = allies()[0];
  const Ref<Entity> fast = allies()[1];
  Params(slow).SetFloat("MovementSpeed", 5);
  Params(fast).SetFloat("MovementSpeed", 10);
  const float petMod = Params(Hero()).FloatOr("abilityPetDMGMod");

  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Magic);
  EXPECT_FLOAT_EQ(Params(slow).FloatOr("MovementSpeed"), 6.5f);
  EXPECT_FLOAT_EQ(Params(fast).FloatOr("MovementSpeed"), 13);
  EXPECT_NEAR(Params(Hero()).FloatOr("abilityPetDMGMod"), petMod + 0.5f, 1e-5f);
  StepSeconds(4.2f);
  EXPECT_FLOAT_EQ(Params(slow).FloatOr("MovementSpeed"), 5);
  EXPECT_FLOAT_EQ(Params(fast).FloatOr("MovementSpeed"), 10);
  EXPECT_NEAR(Params(Hero()).FloatOr("abilityPetDMGMod"), petMod, 1e-5f);
}

// A rally with no ally to rally still lights the scroll's icon, which must go out when its time is up.
TEST_F(LoadoutTest, TheCometScrollsIconGoesOutWhenARallyWithoutAlliesEnds) {
  Wear({"comet_scroll"});
  StartFight();
  const auto rally = EffectsHelper::TryGetTickable("addHeavyPetBoost", Hero()->Id, Entities());
  ASSERT_TRUE(rally);
  const auto icon = rally->effect.As<IBuffAbility>();
  const auto started = std::make_shared<int>(0), ended = std::make_shared<int>(0);
  icon->OnStartBuff.Subscribe(kNoOwner, [started] { ++*started; });
  icon->OnEndBuff.Subscribe(kNoOwner, [ended] { ++*ended; });
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Magic);
  StepSeconds(4.2f);
  EXPECT_EQ(*started, 1);
  EXPECT_EQ(*ended, 1);
  // The room's end finds nothing left to end.
  Get<EquipSetManagerGame>()->OnRoomFinish();
  EXPECT_EQ(*ended, 1);
}

TEST_F(LoadoutTest, MagicCastsCallOneWolfAtATimeForItsTime) {
  Wear({"wisp_lantern"});
  StartFight();
  const auto wolves = [] {
    int count = 0;
    for (const auto& [id, entity] : Entities()->GetAllEntities()) {
      const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(entity);
      count += unit && unit->Id == "druid_wolf" && Health(entity) > 0;
    }
    return count;
  };
  for (int cast = 0; cast < 12; ++cast) {
    Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Magic);
    StepSeconds(0.1f);
  }
  EXPECT_EQ(wolves(), 1);
  StepSeconds(7);
  EXPECT_EQ(wolves(), 0);
}

TEST_F(LoadoutTest, TheLowHealthBuffTakesOffOnlyWhatItAdded) {
  BootToRootScene();
  const Ref<Entity> enemy = StartFight();
  Pacify(enemy);
  Params(Hero()).SetFloat("healthMax", 100);
  Params(Hero()).SetFloat("health", 100);
  const float armour = Params(Hero()).FloatOr("PArmor");
  Params(Hero()).SetFloat("health", 20);
  Get<EquipSetManagerGame>()->OnHPChange(-80);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("PArmor"), std::max(armour, 300.f));
  // An armour bonus comes while the buff is on, and must survive its end.
  Params(Hero()).AddToFloat("PArmor", 50);
  Params(Hero()).SetFloat("health", 90);
  Get<EquipSetManagerGame>()->OnHPChange(70);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("PArmor"), armour + 50);
}

TEST_F(LoadoutTest, EachQuickCastOfTheStormMaulCallsOneFreshStormOfFiveWaves) {
  Wear({"quake_maul"});
  const Ref<Entity> slime = StartFight();
  Pacify(slime);
  Place(slime, PositionOf(Hero()) + Vector3::Forward * 2.5f);
  const auto storms = [] {
    return EffectsHelper::TryGetTickables<StormbreakerAxeEffect>(Hero()->Id, Entities()).size();
  };
  const float health = Health(slime);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Heavy);
  StepSeconds(0.1f);
  EXPECT_EQ(storms(), 0);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(0.1f);
  EXPECT_EQ(storms(), 1);
  const float wave = health - Health(slime);
  EXPECT_NEAR(wave, Params(Hero()).FloatOr("FastWeaponDMG") * 0.25f, wave * 0.5f);
  StepSeconds(5);
  EXPECT_NEAR(health - Health(slime), 5 * wave, wave / 2);
  EXPECT_EQ(storms(), 0);

  // A second cast puts a fresh storm in place of the first.
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(2);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(0.1f);
  EXPECT_EQ(storms(), 1);
  StepSeconds(4.5f);
  EXPECT_EQ(storms(), 1);
  StepSeconds(1);
  EXPECT_EQ(storms(), 0);
}

TEST_F(LoadoutTest, EachWaveOfTheStormMaulIsHeard) {
  Wear({"quake_maul"});
  Pacify(StartFight());
  Audio::StartRecording();
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(5.5f);
  const std::vector<Audio::Cue> cues = Audio::StopRecording();
  EXPECT_EQ(std::ranges::count(cues, std::string("event:/Game/Zap"), &Audio::Cue::path), 5);
}

// The HUD hears each quick cast's storm begin, and only the last one end: one put out by the next cast ends unheard.
TEST_F(LoadoutTest, TheStormMaulsIconFollowsOnlyItsLatestStorm) {
  StartFight();
  const Shared<BaseEffect> maul =
      Get<LoadoutApplier>()->ApplyEffect("StormbreakerElectrificationEffect", Hero(), Entities());
  const auto icon = maul ? maul.As<IBuffAbility>() : nullptr;
  ASSERT_TRUE(icon);
  // Counted apart from this frame: the copy lives on until the room ends.
  const auto started = std::make_shared<int>(0), ended = std::make_shared<int>(0);
  icon->OnStartBuff.Subscribe(kNoOwner, [started] { ++*started; });
  icon->OnEndBuff.Subscribe(kNoOwner, [ended] { ++*ended; });
  for (int cast = 0; cast < 3; ++cast) {
    Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
    StepSeconds(2);
  }
  EXPECT_EQ(*started, 3);
  EXPECT_EQ(*ended, 0);
  StepSeconds(4);
  EXPECT_EQ(*ended, 1);
}

TEST_F(LoadoutTest, EverySecondQuickHitOfTheRageHalberdStrengthensItAndCutsItsPauseOnce) {
  Wear({"rime_halberd"});
  const Ref<Entity> slime = StartFight();
  SpellGunUsing& slot = *Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.front();
  const float pause = slot.Parameters[CharacteristicsNames::TimeAfterAttackMax];
  ASSERT_GT(pause, 0);
  const float damage = Params(Hero()).FloatOr("EquipFastModDMG");
  const auto& haste = Hero()->GetComponent<MovementComponent>()->data.MovementMultiplierCollection.Data;
  const auto hasted = [&] { return haste.contains(Hero()->Id) ? haste.at(Hero()->Id) : 0.f; };
  const auto hit = [&] {
    Get<EquipSetManagerGame>()->OnPlayerHitByFastWeapon(slime, Entities());
    StepSeconds(0.1f);
  };
  hit();
  EXPECT_FLOAT_EQ(hasted(), 0.3f);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipFastModDMG"), damage);
  hit();
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipFastModDMG"), damage + 0.5f);
  EXPECT_FLOAT_EQ(slot.Parameters[CharacteristicsNames::TimeAfterAttackMax], pause * 0.7f);
  hit();
  hit();
  EXPECT_FLOAT_EQ(hasted(), 0.3f);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipFastModDMG"), damage + 0.5f);
  EXPECT_FLOAT_EQ(slot.Parameters[CharacteristicsNames::TimeAfterAttackMax], pause * 0.7f);
  StepSeconds(4.5f);
  EXPECT_FLOAT_EQ(hasted(), 0);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipFastModDMG"), damage);
  EXPECT_FLOAT_EQ(slot.Parameters[CharacteristicsNames::TimeAfterAttackMax], pause);
}

TEST_F(LoadoutTest, AWeaponOfTheFirstRarityFliesTheSpecialShellThatItsMechanicNames) {
  // The loadout names the rime rifle's bursting shell whatever its rarity, so the room must pool it as well, and the
  // rifle's volleys must read it in the run's first room too.
  Wear({"rime_rifle"}, 0);
  const Ref<Entity> slime = StartFight();
  const Shared<BaseEffect> rifle = Assets::FindByName<BaseEffect>("effects", "RimeShot");
  const auto flying = [] {
    return std::ranges::any_of(SceneManager::FindObjectsOfType<ShellView>(), [](const Ref<ShellView>& view) {
      return view->GetSceneObject()->ActiveInHierarchy() && view->GetSceneObject()->name.starts_with("HeroRimeBurst");
    });
  };
  // Every fourth shot bursts.
  std::string bursts;
  for (int shot = 1; shot <= 4; ++shot) {
    Place(Hero(), CellCenter(4, 0));
    Place(slime, CellCenter(4, 0) + Vector3::Forward * 8);
    Get<EffectManager>()->AcceptShootEffect(Hero(), Entities(), rifle);
    StepSeconds(0.1f);
    bursts += flying() ? '*' : '.';
    StepSeconds(1);
  }
  EXPECT_EQ(bursts, "...*");
}

/// A piece of armour and its rarity.
class ArmourCardTest : public RoomTest, public testing::WithParamInterface<std::tuple<const char*, int>> {
 protected:
  /// What the character loses to a blow of 1000 as the rules weigh it.
  static float Takes(const Ref<Entity>& character, int dealer, Tag side, DamageType type) {
    const float before = Health(character);
    Get<ICharacteristicsManager>()->DealDamage(1000, character, dealer, Entities(), side, type, "Default");
    return before - Health(character);
  }
};

// An armour's card holds in a fight: the hero has its health more, loses its armour's thousandths of a blow, and his
// shots, spells and elements grow by its shares.
TEST_P(ArmourCardTest, TheHeroHasWhatTheCardShows) {
  const auto [id, rarity] = GetParam();
  const Shared<SerializableItem> item = Wear(id, rarity);
  PlayRoom(kRoom);
  WaitForStage(GameStage::Battle);
  // The run rebuilds a worn item's numbers. A secondary parameter is a line of its own, which may repeat a main one.
  const auto card = [lines = item->MultiplyParams](std::string_view key) {
    float sum = 0;
    for (const auto& line : lines->Floats()) sum += line->Key == key ? line->Value : 0;
    return sum;
  };
  EXPECT_NEAR(Health(Hero()), (Params(Hero()).FloatOr("healthDefault") + card("BonusHP")) * (1 + card("EquipHPMod")),
              0.01f);
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
  const Ref<Entity> slime = Enemies().at(0);
  HoldFire();
  Toughen(slime);
  Toughen(Hero());

  // Each share is measured against the same hit without it, once the hero may be hurt again.
  const auto compare = [&](const char* key, auto measure) {
    const float worn = measure();
    const float share = Params(Hero()).FloatOr(key);
    Params(Hero()).SetFloat(key, 0);
    StepSeconds(2);
    const float bare = measure();
    StepSeconds(2);
    Params(Hero()).SetFloat(key, share);
    return std::pair(worn, bare);
  };
  const auto [armoured, bare] = compare("EquipArmor", [&] { return Takes(Hero(), slime->Id, Tag::Enemy, {}); });
  EXPECT_NEAR(armoured, bare * (1 - card("EquipArmor") / 1000), 0.5f);
  const auto [shot, plainShot] =
      compare("EquipModDMG", [&] { return Get<PlayerBulletFactory>()->GetMainWeaponDamage(Hero()); });
  EXPECT_NEAR(shot, plainShot * (1 + card("EquipModDMG")), 0.01f);
  const auto [spell, plainSpell] = compare("EquipMagicModDMG", [&] {
    return DamageFormulas::PlayerMagicWeaponDMG(100, CharacteristicsComponent::Of(Hero()), Hero());
  });
  EXPECT_NEAR(spell, plainSpell * (1 + card("EquipMagicModDMG")), 0.01f);
  for (const auto& [key, type] :
       {std::pair("EquipModIce", DamageType::ice), {"EquipModElectric", DamageType::electric}}) {
    const auto [strong, plain] = compare(key, [&] { return Takes(slime, Hero()->Id, Tag::Player, type); });
    EXPECT_NEAR(strong, plain * (1 + card(key)), 0.5f) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, ArmourCardTest,
    testing::Combine(testing::Values("warden_helm", "warden_mail", "warden_gauntlets", "warden_greaves",
                                     "wildclan_horns", "wildclan_pelt", "wildclan_bracers", "wildclan_boots",
                                     "hoarfrost_crown", "hoarfrost_cuirass", "hoarfrost_mitts", "hoarfrost_treads",
                                     "tempest_hood", "tempest_coat", "tempest_gloves", "tempest_striders",
                                     "archon_mitre", "archon_vestment", "archon_gloves", "archon_sabatons",
                                     "patriarch_helm", "patriarch_plate", "patriarch_gauntlets", "patriarch_boots"),
                     testing::Values(0, 4)),
    [](const auto& info) { return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace
}  // namespace torvane
