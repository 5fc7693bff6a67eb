#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/inject/container.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/hero/weapons_list.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/base_effect.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/spells/spell_gun_list.h"
#include "game/effects/statuses/freeze.h"
#include "game/effects/statuses/periodic_elemental_damage_effect_active.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/settings/settings_config.h"
#include "support/engine_test.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// A hero who wears a weapon in a fight with a slime that is too tough to die, as is he.
class InReachTest : public RoomTest {
 protected:
  /// The slime, once the fight has begun. Throws if none comes.
  Ref<Entity> FightAToughSlime() {
    PlayRoom("....s....\n.........\n....@....\n");
    WaitForStage(GameStage::Battle);
    if (!StepUntil([] { return !Enemies().empty(); }, 5)) throw std::runtime_error("no slime comes");
    const Ref<Entity> slime = Enemies().at(0);
    Toughen(slime);
    Toughen(Hero());
    return slime;
  }

  /// Lets the first shot take aim, then has the main weapon cool down for good, so that the spell gun alone hits.
  void HoldTheMainWeapon() {
    if (!StepUntil([] { return Params(Hero()).FloatOr("timeAfterAttack") > 0; }, 5))
      throw std::runtime_error("the hero never shoots");
    Params(Hero()).SetFloat("timeAfterAttack", 1000);
  }

  /// Readies the spell guns if asked, and keeps the hero and the slime 3.8 m apart for so many rounds of five steps.
  void UseInReach(const Ref<Entity>& slime, int rounds, bool spellGuns) {
    if (spellGuns) {
      for (const auto& slot : Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings) slot->NeedToReset = true;
    }
    for (int i = 0; i < rounds; ++i) {
      Place(Hero(), CellCenter(4, 1));
      Place(slime, CellCenter(4, 1) + Vector3::Forward * 3.8f);
      Step(5);
    }
  }
};

/// The item's id, and its rarity: from 1 up it fires its custom attack.
class WeaponsTest : public InReachTest, public testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(WeaponsTest, HurtsAnEnemyInReachAtEveryUse) {
  const auto [id, rarity] = GetParam();
  const bool isSpellGun = InventoryManager::IsSpellGun(Wear(id, rarity)->ItemType);
  const Ref<Entity> enemy = FightAToughSlime();
  if (isSpellGun) {
    HoldTheMainWeapon();
    StepSeconds(0.5f);
  }

  // The second use runs the pooled copies.
  for (int use = 0; use < 2; ++use) {
    const float health = Health(enemy);
    UseInReach(enemy, 30, isSpellGun);
    EXPECT_LT(Health(enemy), health) << "use " << use;
  }
}

/// An item's card lines, added up, and how a monster in its reach takes them: as damage of that type, by that share.
struct CardLines {
  const char* id;
  int rarity;
  std::vector<std::string_view> keys;
  DamageType type;
  float share = 1;
};

class CardLinesTest : public InReachTest, public testing::WithParamInterface<CardLines> {};

// What a weapon's or a pet's card shows reaches a monster by the figures that it shows: a main weapon's shot or a
// thrown or magic shell deals its damage and its elements in one blow, a status bites by its element, a bolt of
// lightning is a share of the magic damage, and a pet's discharge is all lightning.
TEST_P(CardLinesTest, TheItemDealsWhatItsCardShows) {
  const CardLines& card = GetParam();
  const Shared<SerializableItem> item = Wear(card.id, card.rarity);
  float shown = 0;
  for (const std::string_view key : card.keys) shown += item->MultiplyParams->FloatOr(key);
  ASSERT_GT(shown, 0);
  const Ref<Entity> enemy = FightAToughSlime();
  std::vector<float> hits;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(Hero(), [&](const DamageSendData& record) {
    if (record.Receiver == enemy && record.DamageType == card.type) hits.push_back(record.DamageValue);
  });
  const bool isSpellGun = InventoryManager::IsSpellGun(item->ItemType);
  if (isSpellGun) {
    HoldTheMainWeapon();
    hits.clear();
  }
  // A pet fights alone.
  if (item->ItemType == "Pet") HoldFire();
  UseInReach(enemy, 60, isSpellGun);
  // An item's figures are whole numbers.
  const float expected = shown * card.share;
  EXPECT_TRUE(std::ranges::any_of(hits, [&](float hit) { return std::abs(hit - expected) < 0.5f; }))
      << expected << " expected, dealt " << fmt::format("{}", fmt::join(hits, " "));
}

INSTANTIATE_TEST_SUITE_P(All, CardLinesTest,
                         testing::ValuesIn(std::vector<CardLines>{
                             {"cinder_musket", 0, {"WeaponDMG", "WeaponFireDMG"}, DamageType::normalDamage},
                             {"cinder_musket", 1, {"WeaponDMG", "WeaponFireDMG"}, DamageType::normalDamage},
                             {"powder_keg", 0, {"HeavyWeaponDMG", "WeaponFireDMG"}, DamageType::normalDamage},
                             {"ember_staff", 0, {"MagicWeaponDMG", "WeaponFireDMG"}, DamageType::normalDamage},
                             {"ember_staff", 1, {"MagicWeaponDMG", "WeaponFireDMG"}, DamageType::normalDamage},
                             {"serpent_wand", 0, {"MagicWeaponDMG", "WeaponPoisonDMG"}, DamageType::normalDamage},
                             {"cinder_wand", 0, {"MagicWeaponDMG", "WeaponFireDMG"}, DamageType::normalDamage},
                             {"briar_whip", 0, {"WeaponPoisonDMG"}, DamageType::poison},
                             {"bog_flask", 0, {"WeaponPoisonDMG"}, DamageType::poison},
                             {"glacier_orb", 0, {"WeaponIceDMG"}, DamageType::ice},
                             {"glacier_orb", 1, {"WeaponIceDMG"}, DamageType::ice},
                             {"storm_rod", 0, {"MagicWeaponDMG", "WeaponElectricDMG"}, DamageType::electric},
                             {"storm_rod", 1, {"MagicWeaponDMG", "WeaponElectricDMG"}, DamageType::electric, 0.2f},
                             {"tesla_coil", 0, {"MagicWeaponDMG", "WeaponElectricDMG"}, DamageType::electric, 0.2f},
                             {"tesla_coil", 1, {"MagicWeaponDMG", "WeaponElectricDMG"}, DamageType::electric, 0.2f},
                             {"pocket_owl", 0, {"PetBaseDMG"}, DamageType::normalDamage},
                             {"pocket_owl", 1, {"PetBaseDMG"}, DamageType::normalDamage},
                             {"ash_whelp", 0, {"PetBaseDMG"}, DamageType::normalDamage},
                             {"ash_whelp", 1, {"PetBaseFireDMG"}, DamageType::fire},
                             {"snow_fox", 0, {"PetBaseDMG"}, DamageType::normalDamage},
                             {"snow_fox", 1, {"PetBaseIceDMG"}, DamageType::ice},
                             {"spark_beetle", 0, {"PetBaseDMG", "PetBaseElectricDMG"}, DamageType::electric},
                             {"spark_beetle", 1, {"PetBaseDMG", "PetBaseElectricDMG"}, DamageType::electric},
                             {"pumpkin_boy", 0, {"PetBaseDMG"}, DamageType::normalDamage}}),
                         [](const auto& info) { return fmt::format("{}_{}", info.param.id, info.param.rarity); });

/// The id of a spell gun whose every use strikes at once.
class CooldownCardTest : public InReachTest, public testing::WithParamInterface<const char*> {};

// A spell gun that fires by itself strikes again after the cooldown that its card shows, its three pauses together.
TEST_P(CooldownCardTest, TheGunStrikesAgainAfterTheCooldownItsCardShows) {
  const Shared<SerializableItem> item = Wear(GetParam(), 0);
  const Ref<Entity> slime = FightAToughSlime();
  HoldTheMainWeapon();
  StepSeconds(0.5f);
  float time = 0;
  // A use begins with a plain blow that follows no other for a while.
  std::vector<float> uses;
  float last = -10;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(Hero(), [&](const DamageSendData& record) {
    if (record.Receiver != slime || record.SenderTag != Tag::Player || record.DamageType != DamageType::normalDamage)
      return;
    if (time - last > 1.5f) uses.push_back(time);
    last = time;
  });
  const ParametersDataCollection& card = *item->MultiplyParams;
  const float cooldown =
      card.FloatOr("timeBeforeAttackMax") + card.FloatOr("timeAttackMax") + card.FloatOr("timeAfterAttackMax");
  UseInReach(slime, 0, true);
  while (time < 2.5f * cooldown) {
    Place(Hero(), CellCenter(4, 1));
    Place(slime, CellCenter(4, 1) + Vector3::Forward * 3.8f);
    StepSeconds(0.1f);
    time += 0.1f;
  }
  ASSERT_GE(uses.size(), 2u);
  // The time is counted in steps of a tenth of a second.
  for (size_t i = 1; i < uses.size(); ++i) EXPECT_NEAR(uses[i] - uses[i - 1], cooldown + 0.05f, 0.1f) << "use " << i;
}

// Left out: the storm rod's chain is all lightning, the steel chakram is ready again as it is caught, and the comet's
// embers and the phantom disc strike on between the uses.
INSTANTIATE_TEST_SUITE_P(All, CooldownCardTest,
                         testing::Values("iron_cleaver", "gale_sabre", "night_katana", "quake_maul", "briar_whip",
                                         "rime_halberd", "duelist_lance", "throwing_axe", "powder_keg",
                                         "moon_boomerang", "star_fan", "splinter_bomb", "bog_flask", "ember_staff",
                                         "glacier_orb", "serpent_wand", "wisp_lantern", "tesla_coil", "jade_discus",
                                         "reaper_sickle", "grove_lantern", "curse_tome", "snowman_jar", "bloom_mortar",
                                         "joker_deck", "giant_sling", "hex_staff", "cinder_wand"),
                         RowNamedByItsId());

/// A hero who wears one weapon, facing a slime that stands still and is too tough to die.
class FacingASlimeTest : public RoomTest {
 protected:
  /// The slime, once the fight has begun.
  Ref<Entity> FaceASlime(const char* weapon, int rarity = 1) {
    Wear(weapon, rarity);
    const Ref<Entity> slime = FaceAStillMonster("....s....\n.........\n....@....\n");
    Toughen(slime);
    return slime;
  }
};

using CountingWeaponTest = FacingASlimeTest;

// Shots are counted from one: the blunderbuss's bell glows on the shot before each third, and the cone follows that.
TEST_F(CountingWeaponTest, TheBlunderbussGlowsBeforeEachThirdShotAndBreathesFireAfterIt) {
  const Ref<Entity> slime = FaceASlime("drake_blunderbuss");
  HoldFire();
  const auto view = Hero()->GameObjectController.Cast<PlayerView>();
  ASSERT_FALSE(view->CurrentWeapons.empty());
  const Ref<SceneObject> ember = view->CurrentWeapons.front()->SubVFX->GetTransform()->Find("ember")->GetSceneObject();
  const Shared<BaseEffect> weapon = Assets::FindByName<BaseEffect>("effects", "DragonBreath");
  const auto burning = [&] {
    return !EffectsHelper::TryGetTickables<PeriodicElementalDamageEffectActive>(slime->Id, Entities()).empty();
  };
  std::string glow;
  for (int shot = 1; shot <= 6; ++shot) {
    Place(Hero(), CellCenter(4, 1));
    Place(slime, CellCenter(4, 1) + Vector3::Forward * 3);
    Get<EffectManager>()->AcceptShootEffect(Hero(), Entities(), weapon);
    EXPECT_EQ(Params(Hero()).IntOr("MainWeaponSpellCount"), shot);
    glow += ember->ActiveSelf() ? '*' : '.';
    StepSeconds(0.1f);
    EXPECT_FALSE(burning()) << "shot " << shot;
    StepSeconds(0.1f);
    EXPECT_EQ(burning(), shot % 3 == 0) << "shot " << shot;
    StepSeconds(2.5f);
  }
  EXPECT_EQ(glow, ".*..*.");
}

using FrostSweepTest = FacingASlimeTest;

// The rime halberd's sweep holds a monster in ice at once, sweep after sweep, and its frost still bites.
TEST_F(FrostSweepTest, TheRimeHalberdFreezesAtOnceAtEverySweep) {
  const Ref<Entity> slime = FaceASlime("rime_halberd", 0);
  HoldFire();
  float frost = 0;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(Hero(), [&](const DamageSendData& record) {
    if (record.Receiver == slime && record.DamageType == DamageType::ice) frost += record.DamageValue;
  });
  for (int sweep = 0; sweep < 2; ++sweep) {
    Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(0)->NeedToUse = true;
    bool frozen = false;
    for (int step = 0; step < 40 && !frozen; ++step) {
      Place(Hero(), CellCenter(4, 1));
      Place(slime, CellCenter(4, 1) + Vector3::Forward * 3);
      Step(1);
      frozen = Freeze::GetFreezeState(Params(slime)) == Freeze::FreezeState::Freezed;
    }
    EXPECT_TRUE(frozen) << "sweep " << sweep;
    StepSeconds(7);
  }
  EXPECT_GT(frost, 0);
}

/// The rarity of the whip.
class VenomSweepTest : public FacingASlimeTest, public testing::WithParamInterface<int> {};

// The briar whip's poison is a share of its sweep, and bites by what its item says of it.
TEST_P(VenomSweepTest, TheBriarWhipsPoisonBitesAsItsItemSays) {
  const Ref<Entity> slime = FaceASlime("briar_whip", GetParam());
  HoldFire();
  const Ref<SpellGunUsing> whip = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(0);
  const float shown = whip->SpellGunItem->MultiplyParams->FloatOr("WeaponPoisonDMG");
  std::vector<float> bites;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(Hero(), [&](const DamageSendData& record) {
    if (record.Receiver == slime && record.DamageType == DamageType::poison) bites.push_back(record.DamageValue);
  });
  whip->NeedToUse = true;
  for (int step = 0; step < 100; ++step) {
    Place(Hero(), CellCenter(4, 1));
    Place(slime, CellCenter(4, 1) + Vector3::Forward * 3);
    Step(1);
  }
  ASSERT_FALSE(bites.empty());
  // An item's figures are whole numbers.
  for (const float bite : bites) EXPECT_NEAR(bite, shown, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Rarities, VenomSweepTest, testing::Values(0, 1));

using CometScrollTest = FacingASlimeTest;

// The comet's embers burn by a share of the scroll's magic, and lend that fire to no other blow: the scroll's own
// numbers, which each of its casts strikes by, stay as they were.
TEST_F(CometScrollTest, TheEmbersBurnWithoutLeavingTheirFireOnTheScroll) {
  const Ref<Entity> slime = FaceASlime("comet_scroll", 0);
  Toughen(Hero());
  ASSERT_TRUE(StepUntil([] { return Params(Hero()).FloatOr("timeAfterAttack") > 0; }, 5));
  Params(Hero()).SetFloat("timeAfterAttack", 1000);
  const Ref<SpellGunUsing> scroll = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(2);
  ASSERT_TRUE(scroll->SpellGunItem);
  const ParametersDataCollection& numbers = *scroll->SpellGunItem->MultiplyParams;
  const float fire = numbers.FloatOr("WeaponFireDMG");
  const auto burning = [&] {
    return !EffectsHelper::TryGetTickables<PeriodicElementalDamageEffectActive>(slime->Id, Entities()).empty();
  };

  scroll->NeedToReset = true;
  bool burnt = false;
  for (int i = 0; i < 60 && !burnt; ++i) {
    Place(Hero(), CellCenter(4, 1));
    Place(slime, CellCenter(4, 1) + Vector3::Forward * 3.8f);
    Step(5);
    burnt = burning();
  }
  EXPECT_TRUE(burnt) << "the embers set nothing alight";
  EXPECT_EQ(numbers.FloatOr("WeaponFireDMG"), fire);
}

using GroveLanternTest = FacingASlimeTest;

// The lantern's spirits fly at speeds of their own, which its attack writes into the worn lantern's numbers: neither
// its kind's entry in the item table nor a plain lantern found later takes them.
TEST_F(GroveLanternTest, TheSpiritsSpeedsStayWithTheWornLantern) {
  const auto numbers = [](const ParametersDataCollection& parameters) {
    std::vector<std::string> texts;
    for (const auto& parameter : parameters.Floats()) texts.push_back(parameter->ToString());
    for (const auto& parameter : parameters.Integers()) texts.push_back(parameter->ToString());
    for (const auto& parameter : parameters.Strings()) texts.push_back(parameter->ToString());
    return texts;
  };
  BootToRootScene();
  const Ref<InventoryManager> inventory = Get<InventoryManager>();
  const auto& entry = *inventory->GetItemConfigByKey("grove_lantern")->Characteristics->MainParams;
  const std::vector<std::string> asShipped = numbers(entry);
  const Ref<Entity> slime = FaceASlime("grove_lantern");
  Toughen(Hero());
  const Shared<SerializableItem> lantern = inventory->GetWornItemByKey("grove_lantern");
  const float shipped = lantern->MultiplyParams->FloatOr("ShellSpeed");

  for (const auto& slot : Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings) slot->NeedToReset = true;
  for (int i = 0; i < 30; ++i) {
    Place(Hero(), CellCenter(4, 1));
    Place(slime, CellCenter(4, 1) + Vector3::Forward * 3.8f);
    Step(5);
  }
  ASSERT_NE(lantern->MultiplyParams->FloatOr("ShellSpeed"), shipped) << "the spirits never flew";
  EXPECT_EQ(numbers(entry), asShipped);
  EXPECT_EQ(inventory->CreateAndPickItem("grove_lantern")->MultiplyParams->FloatOr("ShellSpeed"), shipped);
}

using ExecutionTest = RoomTest;

// A blow that is sure to be fatal wherever it may be: it takes the whole health, and as much again as armour saves.
TEST_F(ExecutionTest, AnExecutionFinishesTheWoundedButNeitherTheUnhurtNorABoss) {
  Content::AddFile("effects/test/SureExecution.yaml", "{type: WarChainEffect, stepChancePercentage: 100}");
  PlayRoom("..s.s.s..\n.........\n....@....\n");
  StillFight(3);
  const std::vector<Ref<Entity>> slimes = Enemies();
  const Ref<Entity>& wounded = slimes[0];
  const Ref<Entity>& boss = slimes[1];
  const Ref<Entity>& unhurt = slimes[2];
  for (const Ref<Entity>& slime : {wounded, boss}) {
    Params(slime).SetFloat("healthMax", 1000);
    Params(slime).SetFloat("health", 900);
    Params(slime).SetFloat("EArmor", 200);
  }
  Params(boss).SetString("Type", "EnemyBoss");
  const float full = Health(unhurt);
  for (const auto& [key, value] :
       {std::pair{"FastWeaponDMG", 20.f}, {"DmgAreaMeters", 30.f}, {"DmgAreaDegrees", 360.f}})
    Params(Hero()).SetFloat(key, value);

  const Shared<BaseEffect> execution =
      Get<BaseEffectFactory>()->Create(Assets::FindByName<BaseEffect>("effects", "SureExecution"));
  execution->InitEffect(Hero(), Entities());
  execution->DoAction(Hero(), Entities());
  StepSeconds(0.2f);
  EXPECT_LE(Health(wounded), 0);
  EXPECT_GT(Health(boss), 0);
  EXPECT_LT(Health(boss), 900);
  EXPECT_GT(Health(unhurt), 0);
  EXPECT_LT(Health(unhurt), full);
}

/// A hero who wears the cleaver, a spell gun, before a slime that stands still, with the spell guns fired by the
/// buttons or by themselves.
class SpellGunTriggerTest : public RoomTest {
 protected:
  void Play(int controlSide) {
    Wear("iron_cleaver");
    Get<SettingsConfig>()->SetSelectedControlSide(controlSide);
    Get<AbilitiesActivationConfig>()->SetSettings(Get<SettingsConfig>());
    PlayRoom("....s....\n.........\n....@....\n");
    StillFight(1);
    // The first shot takes aim; then the main weapon cools down for good.
    HoldFire(false);
    ASSERT_TRUE(StepUntil([] { return Params(Hero()).FloatOr("timeAfterAttack") > 0; }, 5));
    Params(Hero()).SetFloat("timeAfterAttack", 1000);
    cleaver = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(0);
    ASSERT_TRUE(StepUntil([this] { return Ready(); }, 5));
  }

  bool Ready() const { return cleaver->SpellState == SpellGunUsing::SpellStateTypes::None; }

  /// Holds the key that walks the hero, but keeps him on the spot before the slime.
  void WalkOnTheSpot(float seconds) {
    Input::PostKey(KeyCode::S, KeyPhase::Down);
    for (float walked = 0; walked < seconds; walked += kFrame) {
      Place(Hero(), CellCenter(4, 0));
      Place(Enemies().front(), CellCenter(4, 0) + Vector3::Forward * 3);
      Step();
    }
  }
  static void Stop() { Input::PostKey(KeyCode::S, KeyPhase::Up); }

  static constexpr float kFrame = 1.f / 60;
  Ref<SpellGunUsing> cleaver;
};

// A press waits while the hero walks, and while its gun is busy, and is not lost.
TEST_F(SpellGunTriggerTest, APressWaitsUntilTheHeroStopsAndItsGunIsReady) {
  Play(ControlSide::Middle);
  const Ref<SpellGunButtonsManager> buttons = Get<SpellGunButtonsHolder>()->Value;
  ASSERT_TRUE(buttons);
  WalkOnTheSpot(0.1f);
  buttons->ActiveButtons.at(0) = true;
  WalkOnTheSpot(0.5f);
  Stop();
  EXPECT_TRUE(Ready()) << "cast on the walk";
  EXPECT_TRUE(StepUntil([this] { return !Ready(); }, 0.5f)) << "the press was lost";
  EXPECT_FALSE(buttons->ActiveButtons.at(0));

  buttons->ActiveButtons.at(0) = true;
  ASSERT_TRUE(StepUntil([this] { return Ready(); }, 10));
  EXPECT_TRUE(StepUntil([this] { return !Ready(); }, 0.2f)) << "the press in the cast was lost";
}

// A tap on a ready button while another gun is cast, or together with a second tap, fires once that cast is over.
TEST_F(SpellGunTriggerTest, APressDuringAnotherGunsCastWaitsForIt) {
  Wear("ember_staff");
  Play(ControlSide::Middle);
  const Ref<SpellGunButtonsManager> buttons = Get<SpellGunButtonsHolder>()->Value;
  ASSERT_TRUE(buttons);
  const Ref<SpellGunUsing> staff = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(2);
  ASSERT_TRUE(staff->SpellGunItem);
  const auto staffFires = [&] {
    return StepUntil([&] { return staff->SpellState != SpellGunUsing::SpellStateTypes::None; }, 2);
  };

  buttons->ActiveButtons.at(0) = true;
  ASSERT_TRUE(StepUntil([this] { return !Ready(); }, 0.5f));
  ASSERT_NE(Hero()->GetComponent<SpellGunComponent>()->InActionWith, SpellAction::None);
  buttons->ActiveButtons.at(2) = true;
  EXPECT_TRUE(staffFires()) << "the press in the cleaver's cast was lost";

  ASSERT_TRUE(StepUntil([&] { return Ready() && staff->SpellState == SpellGunUsing::SpellStateTypes::None; }, 20));
  buttons->ActiveButtons = {true, false, true};
  ASSERT_TRUE(StepUntil([this] { return !Ready(); }, 0.5f));
  EXPECT_TRUE(staffFires()) << "the second of two taps in one frame was lost";
}

TEST_F(SpellGunTriggerTest, AGunThatFiresByItselfWaitsUntilTheHeroStops) {
  Play(ControlSide::Auto);
  WalkOnTheSpot(1);
  Stop();
  EXPECT_TRUE(Ready()) << "cast on the walk";
  EXPECT_TRUE(StepUntil([this] { return !Ready(); }, 1)) << "no cast at the slime in reach";
}

/// The cleaver's button, and its parts by name.
class SpellGunButtonTest : public SpellGunTriggerTest {
 protected:
  void Play(int controlSide) {
    SpellGunTriggerTest::Play(controlSide);
    button = Get<SpellGunButtonsHolder>()->Value->SpellGunButtons().at(0);
  }
  template <class T = Image>
  Ref<T> Part(std::string_view name) const {
    return button->GetTransform()->FindDescendant(name)->GetSceneObject()->GetComponent<T>();
  }
  bool Shows(std::string_view name) const { return Part<Transform>(name)->GetSceneObject()->ActiveInHierarchy(); }
  float Alpha() const { return button->GetComponent<CanvasGroup>()->alpha; }
  /// Whether the cleaver is cast within a moment.
  bool Casts() {
    return StepUntil([this] { return !Ready(); }, 0.5f);
  }

  Ref<SpellGunButton> button;
};

TEST_F(SpellGunButtonTest, TheCooldownDrainsTheFillsAndCountsDownUntilTheButtonIsReady) {
  Play(ControlSide::Middle);
  struct Case {
    float current, max;
    float fill;
    const char* countdown;
    bool interactable;
  };
  for (const Case& c : {Case{2.2f, 10, 0.78f, "3", false}, Case{9, 10, 0.1f, "9", false}, Case{20, 10, 0, "20", false},
                        Case{0, 10, 1, nullptr, true}}) {
    SCOPED_TRACE(c.current);
    button->SetProgress(c.current, c.max);
    for (const char* fill : {"fillImage", "ringImage"}) EXPECT_NEAR(Part(fill)->fillAmount, c.fill, 1e-4f) << fill;
    EXPECT_NEAR(Part("cooldownShade")->fillAmount, 1 - c.fill, 1e-4f);
    EXPECT_EQ(Shows("coolDownTimer"), c.countdown != nullptr);
    if (c.countdown) EXPECT_EQ(Part<Text>("coolDownTimer")->GetText(), c.countdown);
    EXPECT_EQ(button->Interactable(), c.interactable);
  }
  // Ready: the button comes back to full strength and a streak of light crosses it.
  EXPECT_EQ(Part("backGroundImage")->shineFactor, 0.f);
  StepSeconds(0.75f);
  EXPECT_GT(*Part("backGroundImage")->shineFactor, 0.2f);
  EXPECT_LT(*Part("backGroundImage")->shineFactor, 0.8f);
  StepSeconds(1);
  EXPECT_EQ(Part("backGroundImage")->shineFactor, 1.f);
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(SpellGunButtonTest, ALockedButtonIsGreyAndDeafUntilItIsUnlocked) {
  Play(ControlSide::Middle);
  button->SetLock(true);
  EXPECT_EQ(Alpha(), 0.5f);
  EXPECT_TRUE(Shows("lockIcon"));
  for (const char* part : {"fillImage", "ringImage", "icon", "backGroundImage"}) EXPECT_TRUE(Part(part)->greyscale);
  EXPECT_FALSE(Part("shadowBackground")->raycastTarget);
  EXPECT_FALSE(Shows("touchDeadZone"));
  button->OnPointerDown({});
  EXPECT_FALSE(Casts()) << "a locked button fired";

  button->SetLock(false);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_FALSE(Shows("lockIcon"));
  EXPECT_FALSE(Part("icon")->greyscale);
  EXPECT_TRUE(Part("shadowBackground")->raycastTarget);
  EXPECT_TRUE(Shows("touchDeadZone"));
  button->OnPointerDown({});
  EXPECT_TRUE(Casts()) << "an unlocked button did not fire";
  // A press puts the dead zone away, so that the finger's next touch may steer.
  EXPECT_FALSE(Shows("touchDeadZone"));
}

TEST_F(SpellGunButtonTest, AButtonThatCoolsDownIsDimmedAndTakesNoTouch) {
  Play(ControlSide::Middle);
  button->SetProgress(5, 10);
  EXPECT_EQ(Alpha(), 0.8f);
  EXPECT_FALSE(Part("shadowBackground")->raycastTarget);
  EXPECT_FALSE(Shows("touchDeadZone"));
  button->OnPointerDown({});
  EXPECT_FALSE(Casts());
}

// A finger that lands beside the button fires it when it slides on at once, and not when it lingered first.
TEST_F(SpellGunButtonTest, ASlideOntoTheButtonFiresItOnlyRightAfterTheTouch) {
  Play(ControlSide::Middle);
  const Vector2 beside(20, 20);
  Input::PostTouch(0, TouchPhase::Began, beside);
  StepSeconds(0.3f);
  button->OnPointerEnter({});
  EXPECT_FALSE(Casts()) << "a late slide fired";
  Input::PostTouch(0, TouchPhase::Ended, beside);
  StepSeconds(0.1f);

  Input::PostTouch(0, TouchPhase::Began, beside);
  StepSeconds(0.05f);
  button->OnPointerEnter({});
  Input::PostTouch(0, TouchPhase::Ended, beside);
  EXPECT_TRUE(Casts()) << "a quick slide did not fire";
}

// A phone has one stick and more than one finger: a second one presses a spell button or the pause while the first
// steers, and the first goes on steering after it.
TEST_F(SpellGunButtonTest, ASecondFingerPressesAButtonOrThePauseWhileTheFirstSteers) {
  Play(ControlSide::Right);
  constexpr int kThumb = 0, kFinger = 1;
  const auto centreOf = [](const Ref<SceneObject>& object) {
    return RectTransform::Of(*object)->ScreenRect().Center();
  };
  const Vector2 press(Screen::Width() * 0.3f, Screen::Height() * 0.4f);
  const auto tapWithTheOtherFinger = [this](Vector2 point) {
    Input::PostTouch(kFinger, TouchPhase::Began, point);
    Step();
    Input::PostTouch(kFinger, TouchPhase::Ended, point);
    Step();
  };
  const auto walked = [this](float seconds) {
    const Vector3 before = PositionOf(Hero());
    StepSeconds(seconds);
    return Vector3::Distance(PositionOf(Hero()), before);
  };
  Input::PostTouch(kThumb, TouchPhase::Began, press);
  Step();
  Input::PostTouch(kThumb, TouchPhase::Moved, press + Vector2(Screen::Width() * 0.08f, 0));
  ASSERT_GT(walked(0.3f), 0.5f) << "the thumb does not steer";

  tapWithTheOtherFinger(centreOf(button->GetSceneObject()));
  EXPECT_TRUE(Get<SpellGunButtonsHolder>()->Value->ActiveButtons.at(0)) << "the press was lost";
  EXPECT_GT(walked(0.3f), 0.5f) << "the hero stopped when the other finger lifted";

  tapWithTheOtherFinger(centreOf(SceneObject::Find("pauseButton")));
  StepSeconds(0.5f);
  EXPECT_TRUE(Get<ScreenManager>()->IsScreenOpen(ScreensNames::Pause)) << "the pause did not open";
  Input::PostTouch(kThumb, TouchPhase::Ended, press);
  Step();
}

// A button shows the gun worn in its slot's type, and the slot's own gun when none is worn.
TEST_F(SpellGunButtonTest, AButtonShowsTheGunWornInItsSlotsType) {
  Play(ControlSide::Middle);
  const Shared<SerializableItem> worn = Get<InventoryManager>()->GetWornItemByType(cleaver->SpellGunItem->ItemType);
  ASSERT_TRUE(worn);
  // A button that has shown no gun yet.
  const auto fresh = [this] {
    const Ref<SceneObject> copy =
        Get<Container>()->Instantiate(button->GetSceneObject(), button->GetTransform()->Parent());
    return copy->GetComponent<SpellGunButton>();
  };
  const auto slot = New<SpellGunUsing>();
  slot->SpellGunItem = Get<InventoryManager>()->GetItemConfigByKey("iron_cleaver")->ToSerializable(false);
  const Ref<SpellGunButton> shown = fresh();
  shown->SetSpellGunItem(*slot, false);
  EXPECT_EQ(shown->Item(), worn);

  Get<InventoryManager>()->TakeOffItem(worn);
  const Ref<SpellGunButton> bare = fresh();
  bare->SetSpellGunItem(*slot, false);
  EXPECT_EQ(bare->Item(), slot->SpellGunItem) << "with nothing worn, the slot's own gun";
}

TEST_F(SpellGunButtonTest, InTheAutomaticModeAPressRecordsNothing) {
  Play(ControlSide::Auto);
  button->OnPointerDown({});
  EXPECT_FALSE(Get<SpellGunButtonsHolder>()->Value->ActiveButtons.at(0));

  // The gun about to fire shows its kind in place of its icon, and tells the hero's health bar.
  button->ShowWeaponTypeBig(true);
  EXPECT_TRUE(Part<Canvas>("weaponTypeParentCanvas")->Enabled());
  EXPECT_FALSE(Shows("icon"));
  EXPECT_TRUE(button->TypeIndicator->IsActive);
  EXPECT_TRUE(button->TypeIndicator->Sprite);
  EXPECT_EQ(Part("weaponTypeBig")->GetSprite(), button->TypeIndicator->Sprite);
  button->ShowWeaponTypeBig(false);
  EXPECT_FALSE(Part<Canvas>("weaponTypeParentCanvas")->Enabled());
  EXPECT_TRUE(Shows("icon"));
  EXPECT_FALSE(button->TypeIndicator->IsActive);
}

TEST_F(SpellGunButtonTest, TheHerosBarShowsTheKindOfTheGunAboutToFire) {
  Play(ControlSide::Middle);
  const Ref<Transform> mark =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::HPBars)->GetTransform()->FindDescendant("abilitiesIndicator");
  ASSERT_TRUE(mark);
  const Ref<SpellGunButtonsManager> buttons = Get<SpellGunButtonsHolder>()->Value;
  const Ref<SpellGunUsing> cleaver = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(0);
  buttons->ShowWeaponTypeBig(cleaver, nullptr);
  EXPECT_TRUE(mark->Parent()->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(mark->GetSceneObject()->GetComponent<Image>()->GetSprite(), button->TypeIndicator->Sprite);
  buttons->HideWeaponTypeBig(cleaver);
  EXPECT_FALSE(mark->Parent()->GetSceneObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    All, WeaponsTest,
    testing::Combine(testing::Values("flint_pistol", "heron_crossbow", "thorn_scattergun", "wasp_repeater",
                                     "longwatch_rifle", "cinder_musket", "iron_cleaver", "gale_sabre", "night_katana",
                                     "quake_maul", "briar_whip", "rime_halberd", "duelist_lance", "throwing_axe",
                                     "powder_keg", "moon_boomerang", "star_fan", "splinter_bomb", "bog_flask",
                                     "ember_staff", "storm_rod", "glacier_orb", "comet_scroll", "serpent_wand",
                                     "wisp_lantern", "drake_blunderbuss", "tesla_coil", "steel_chakram", "jade_discus",
                                     "phantom_disc", "reaper_sickle", "grove_lantern", "curse_tome", "rose_mortar",
                                     "rime_rifle", "snowman_jar", "bloom_mortar", "joker_deck", "giant_sling",
                                     "hex_staff", "cinder_wand"),
                     testing::Values(0, 1)),
    [](const auto& info) { return fmt::format("{}_{}", std::get<0>(info.param), std::get<1>(info.param)); });

class WeaponModelsTest : public EngineTest {};

TEST_F(WeaponModelsTest, AModelLeftOutIsTheOneBeforeIt) {
  Content::AddFile(
      "config/zz_guns.yaml",
      "type: SpellGunList\n"
      "SpellGunElements:\n"
      "  - {Id: plain, DefaultGunRef: models/weapons/iron_cleaver}\n"
      "  - {Id: grown, DefaultGunRef: models/weapons/iron_cleaver, CustomGunRef: models/weapons/gale_sabre}\n");
  Content::AddFile("config/zz_weapons.yaml",
                   "type: WeaponsList\n"
                   "_weaponsForItems: {plain: {DefaultWeaponRef: models/weapons/flint_pistol}}\n");
  const auto guns = Assets::Load<SpellGunList>("config/zz_guns");
  const auto plain = guns->GetSpellGunConfigById("plain");
  for (const AssetReference& model : {plain->CustomGunRef, plain->DefaultMenuCraftGunRef, plain->CustomMenuCraftGunRef})
    EXPECT_EQ(model.Key(), "models/weapons/iron_cleaver");
  const auto grown = guns->GetSpellGunConfigById("grown");
  EXPECT_EQ(grown->DefaultMenuCraftGunRef.Key(), "models/weapons/iron_cleaver");
  EXPECT_EQ(grown->CustomMenuCraftGunRef.Key(), "models/weapons/gale_sabre") << "the menu shows the custom gun";
  EXPECT_EQ(Assets::Load<WeaponsList>("config/zz_weapons")->GetAssetReferenceGameObject("plain", true).Key(),
            "models/weapons/flint_pistol");
  EXPECT_EQ(Assets::Load<AllyList>("config/allies")
                ->GetAssetReferenceGameObject("pocket_owl", AllyList::RefType::MenuPreview)
                .Key(),
            "prefabs/allies/menu_owl")
      << "a pet stands in the hero's preview as beside him";
}

// A cooldown bonus of the gun's kind cuts its share of the cooldown, never all of it, and a malus lengthens it; an
// instant-cooldown chance of 1 always skips the cooldown and one of 0 never does.
TEST_F(SpellGunTriggerTest, ACooldownBonusCutsItsShareAndAnInstantCooldownFollowsItsChance) {
  Play(ControlSide::Middle);
  const Ref<SpellGunComponent> guns = Hero()->GetComponent<SpellGunComponent>();
  const float cooldown = cleaver->Parameters.GetOr("timeAfterAttackMax");
  ASSERT_GT(cooldown, 0);
  for (const auto& [bonus, share] :
       {std::pair(0.f, 1.f), std::pair(0.5f, 0.5f), std::pair(-0.5f, 1.5f), std::pair(3.f, 0.01f)}) {
    Params(Hero()).SetFloat(cleaver->WeaponCdModKey, bonus);
    EXPECT_NEAR(guns->GetRealTimeAfterAttackMax(*cleaver), cooldown * share, 1e-4) << bonus;
  }
  Params(Hero()).SetFloat(cleaver->WeaponInstantCdModKey, 1);
  EXPECT_TRUE(guns->CheckInstantCd(*cleaver));
  Params(Hero()).SetFloat(cleaver->WeaponInstantCdModKey, 0);
  EXPECT_FALSE(guns->CheckInstantCd(*cleaver));
}

}  // namespace
}  // namespace torvane
