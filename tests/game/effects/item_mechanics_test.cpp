#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/hero/player_crit_bonus_manager.h"
#include "game/effects/loadout/loadout_applier.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/spells/attacks/stormbreaker_axe_effect.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/vfx/ability_displays.h"
#include "support/game/loadout_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// What a worn weapon, pet or trinket does in a fight by its mechanics.
class ItemMechanicsTest : public LoadoutTest {};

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

// A further kind of shell that a weapon's mechanics name is noted in its entry and where its volleys read their
// numbers: the hero's own for the main weapon, the worn item's for a spell gun.
TEST_F(ItemMechanicsTest, AFurtherShellThatAWeaponNamesReachesWhereItsVolleysRead) {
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

TEST_F(ItemMechanicsTest, StandingStillQuickensTheGunInFourStepsUntilTheFightEnds) {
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
TEST_F(ItemMechanicsTest, StandingStillAndAQuickCastBonusGiveTheGunItsOwnPauseBack) {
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

TEST_F(ItemMechanicsTest, EverySecondKatanaCutStrikesTwice) {
  Wear({"night_katana"});
  const Ref<Entity> enemy = StartFight();
  int hits = 0;
  Get<EquipSetManagerGame>()->ActionOnPlayerHitEnemy.Subscribe(
      kNoOwner, [&](const Ref<Entity>&, const Ref<EntityManager>&, DamageType, std::string_view weapon, std::string&,
                    float&) { hits += weapon == "WeaponFast"; });
  // The spell guns wait for the main weapon's first shot; then it cools down for good.
  HoldFire(false);
  HoldTheMainWeapon();
  std::vector<int> perCast;
  // Each window is shorter than the katana's cooldown.
  for (int cast = 0; cast < 3; ++cast) {
    ReadyTheSpellGuns();
    for (int i = 0; i < 75; ++i) {
      Place(enemy, PositionOf(Hero()) + Vector3::Forward * 3);
      Step(1);
    }
    perCast.push_back(std::exchange(hits, 0));
  }
  EXPECT_EQ(perCast, (std::vector<int>{1, 2, 1}));
}

// The ground burns by half the hero's main weapon, which the keg's own numbers lack.
TEST_F(ItemMechanicsTest, TheFirestormKegLeavesTheGroundBurning) {
  Wear({"powder_keg"});
  const Ref<Entity> enemy = StartFight();
  HoldFire(false);
  HoldTheMainWeapon();
  const auto burning = [] {
    return std::ranges::any_of(
        EffectsHelper::GetTickables(TickableEffectComponent::kNoOwner, Entities()),
        [](const Ref<BaseEffect>& effect) { return effect->EffectTypeName() == "ScorchedEarth"; });
  };
  ReadyTheSpellGuns();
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
  ASSERT_GT(Params(Hero()).FloatOr("WeaponDMG"), 0);
  EXPECT_FLOAT_EQ(fire()->second.StackSpellData.value, Params(Hero()).FloatOr("WeaponDMG") / 2);
}

TEST_F(ItemMechanicsTest, AKillWithTheMainWeaponHealsButAKillWithoutAKillerDoesNothing) {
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

TEST_F(ItemMechanicsTest, OnlyTheHerosPlainKillsStackACriticalBonusThatHisNextCriticalSpends) {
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
  // His charge shows around him, its outer sparks from the second stack, and goes out with the critical hit.
  const auto charge = Hero()->GameObjectController->GetComponentInChildren<AccumDamageVfxStack>();
  ASSERT_TRUE(charge) << "No charge shows around him";
  const auto emits = [&](std::string_view part) {
    return charge->GetTransform()
        ->Find(part)
        ->GetSceneObject()
        ->GetComponent<ParticleSystem>()
        ->settings.emissionEnabled;
  };
  EXPECT_TRUE(emits("body"));
  EXPECT_TRUE(emits("outer"));
  hub->OnPlayerCrit(enemy, Entities());
  EXPECT_FLOAT_EQ(stacks(), 0);
  EXPECT_FALSE(emits("body"));
  EXPECT_FALSE(emits("glow"));
  EXPECT_FALSE(emits("outer"));
  hub->OnKillBy(enemy, Hero(), Entities(), false);
  EXPECT_TRUE(emits("body"));
  EXPECT_FALSE(emits("outer")) << "One stack is too weak for the outer sparks";
}

TEST_F(ItemMechanicsTest, ACriticalHitSpeedsTheMainWeaponOnceForItsTime) {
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

// A room won by a critical hit leaves its speed-up running as the hero walks on: it ends with the room, or the next
// room, and with another weapon every room after it, would keep its speed and its weaker criticals.
TEST_F(ItemMechanicsTest, TheSpeedUpOfACriticalHitEndsWithItsRoom) {
  Wear({"wasp_repeater"});
  StartFight();
  Get<EquipSetManagerGame>()->OnPlayerCrit(Hero(), Entities());
  StrikeDownTheEnemies();
  WalkOnToTheNextRoom();
  EXPECT_FLOAT_EQ(RoomValues().GetOr("BonusMarbleSpinerRifleAttackSpeedBoost"), 0);
  EXPECT_FLOAT_EQ(Get<PlayerCritBonusManager>()->GetCritBonusCoef(), 0);
}

TEST_F(ItemMechanicsTest, ACriticalMainWeaponHitShocksTheOthersAround) {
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

TEST_F(ItemMechanicsTest, TheRobberyBonusGivesBackOnlyWhatItTook) {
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

TEST_F(ItemMechanicsTest, TheLowHealthBuffTakesOffOnlyWhatItAdded) {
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

TEST_F(ItemMechanicsTest, EachQuickCastOfTheStormMaulCallsOneFreshStormOfFiveWaves) {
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

TEST_F(ItemMechanicsTest, EachWaveOfTheStormMaulIsHeard) {
  Wear({"quake_maul"});
  Pacify(StartFight());
  Audio::StartRecording();
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(5.5f);
  const std::vector<Audio::Cue> cues = Audio::StopRecording();
  EXPECT_EQ(std::ranges::count(cues, std::string("event:/Game/Zap"), &Audio::Cue::path), 5);
}

// The HUD hears each quick cast's storm begin, and only the last one end: one put out by the next cast ends unheard.
TEST_F(ItemMechanicsTest, TheStormMaulsIconFollowsOnlyItsLatestStorm) {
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

TEST_F(ItemMechanicsTest, EverySecondQuickHitOfTheRageHalberdStrengthensItAndCutsItsPauseOnce) {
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

TEST_F(ItemMechanicsTest, AWeaponOfTheFirstRarityFliesTheSpecialShellThatItsMechanicNames) {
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

}  // namespace
}  // namespace torvane
