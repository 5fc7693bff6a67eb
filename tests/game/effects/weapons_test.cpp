#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/async/time.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/hero/weapons_list.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/base_effect.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/spells/spell_gun_list.h"
#include "game/effects/statuses/freeze.h"
#include "game/effects/statuses/periodic_elemental_damage_effect_active.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/settings/settings_config.h"
#include "support/engine_test.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// A hero who wears a weapon in a fight with a slime that is too tough to die, as is he.
class InReachTest : public RoomTest {
 protected:
  /// How far ahead of the hero the slime stands while his weapons are used on it.
  static constexpr float kReach = 3.8f;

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

  /// Puts the hero back on his cell and the slime so many metres ahead of him, wherever blows have pushed them.
  static void StandApart(const Ref<Entity>& slime, float metres) {
    Place(Hero(), CellCenter(4, 1));
    Place(slime, CellCenter(4, 1) + Vector3::Forward * metres);
  }

  /// Keeps them so far apart at every step until the condition holds, and tells whether it did in time.
  bool StandApartUntil(const Ref<Entity>& slime, float metres, const std::function<bool()>& condition, float seconds) {
    return StepUntil(
        [&] {
          if (condition()) return true;
          StandApart(slime, metres);
          return false;
        },
        seconds);
  }

  /// Keeps them so far apart at every step for so long.
  void StandApartFor(const Ref<Entity>& slime, float metres, float seconds) {
    static_cast<void>(StandApartUntil(slime, metres, [] { return false; }, seconds));
  }

  /// Readies the spell guns if asked, and keeps the slime in reach ahead of the hero for so many rounds of five steps.
  void UseInReach(const Ref<Entity>& slime, int rounds, bool spellGuns) {
    if (spellGuns) ReadyTheSpellGuns();
    for (int i = 0; i < rounds; ++i) {
      StandApart(slime, kReach);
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
  ReadyTheSpellGuns();
  while (time < 2.5f * cooldown) {
    StandApart(slime, kReach);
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
class FacingASlimeTest : public InReachTest {
 protected:
  /// The slime, once the fight has begun.
  Ref<Entity> FaceASlime(const char* weapon, int rarity = 1) {
    Wear(weapon, rarity);
    const Ref<Entity> slime = FaceAStillMonster("....s....\n.........\n....@....\n");
    Toughen(slime);
    return slime;
  }

  /// Whether the monster burns with a fire that bites on for a while.
  static bool Burns(const Ref<Entity>& monster) {
    return !EffectsHelper::TryGetTickables<PeriodicElementalDamageEffectActive>(monster->Id, Entities()).empty();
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
  const auto burning = [&] { return Burns(slime); };
  std::string glow;
  for (int shot = 1; shot <= 6; ++shot) {
    StandApart(slime, 3);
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

// The fire that follows the third shot waits out a pause that comes between them: counted in real time, it would burn a
// monster who stands still under the pause.
TEST_F(CountingWeaponTest, TheBlunderbussBreathesItsFireAfterThePause) {
  const Ref<Entity> slime = FaceASlime("drake_blunderbuss");
  HoldFire();
  const Shared<BaseEffect> weapon = Assets::FindByName<BaseEffect>("effects", "DragonBreath");
  const auto burning = [&] { return Burns(slime); };
  for (int shot = 1; shot <= 3; ++shot) {
    StandApart(slime, 3);
    Get<EffectManager>()->AcceptShootEffect(Hero(), Entities(), weapon);
    if (shot < 3) StepSeconds(2.5f);
  }
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() == 0; }, 2));
  StepSeconds(1);
  EXPECT_FALSE(burning()) << "the fire was breathed under the pause";
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() > 0; }, 3));
  EXPECT_TRUE(StepUntil(burning, 1)) << "the fire never came";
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
  const auto frozen = [&] { return Freeze::GetFreezeState(Params(slime)) == Freeze::FreezeState::Freezed; };
  for (int sweep = 0; sweep < 2; ++sweep) {
    Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(0)->NeedToUse = true;
    EXPECT_TRUE(StandApartUntil(slime, 3, frozen, 0.8f)) << "sweep " << sweep;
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
  StandApartFor(slime, 3, 2);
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
  HoldTheMainWeapon();
  const Ref<SpellGunUsing> scroll = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(2);
  ASSERT_TRUE(scroll->SpellGunItem);
  const ParametersDataCollection& numbers = *scroll->SpellGunItem->MultiplyParams;
  const float fire = numbers.FloatOr("WeaponFireDMG");
  const auto burning = [&] { return Burns(slime); };

  scroll->NeedToReset = true;
  EXPECT_TRUE(StandApartUntil(slime, kReach, burning, 6)) << "the embers set nothing alight";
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

  UseInReach(slime, 30, true);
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
  MakeBoss(boss);
  const float full = Health(unhurt);
  for (const auto& [key, value] :
       {std::pair{"FastWeaponDMG", 20.f}, {"DmgAreaMeters", 30.f}, {"DmgAreaDegrees", 360.f}})
    Params(Hero()).SetFloat(key, value);

  const Shared<BaseEffect> execution = CopyOfEffect("SureExecution");
  execution->InitEffect(Hero(), Entities());
  execution->DoAction(Hero(), Entities());
  StepSeconds(0.2f);
  EXPECT_LE(Health(wounded), 0);
  EXPECT_GT(Health(boss), 0);
  EXPECT_LT(Health(boss), 900);
  EXPECT_GT(Health(unhurt), 0);
  EXPECT_LT(Health(unhurt), full);
}

// The lash strikes its targets one a frame, and one who falls before his turn is struck no more: neither the flash of
// a finishing blow nor the splash of a hit comes down over his corpse as it fades.
TEST_F(ExecutionTest, AnExecutionPassesOverAMonsterWhoFellBeforeItsTurn) {
  Content::AddFile("effects/test/SurePassingExecution.yaml",
                   "{type: WarChainEffect, stepChancePercentage: 100, vfxName: enemy_death, vfxHitName: enemy_death}");
  PlayRoom("...s.s...\n.........\n....@....\n");
  StillFight(2);
  const std::vector<Ref<Entity>> slimes = Enemies();
  for (const auto& [key, value] : {std::pair{"FastWeaponDMG", 1.f}, {"DmgAreaMeters", 30.f}, {"DmgAreaDegrees", 360.f}})
    Params(Hero()).SetFloat(key, value);
  const auto splashed = [](const Ref<Entity>& slime) {
    return Get<GamePool>()->VFXPool->IsCharacterHaveVFX(slime->GameObjectController, "enemy_death");
  };

  const Shared<BaseEffect> execution = CopyOfEffect("SurePassingExecution");
  execution->InitEffect(Hero(), Entities());
  execution->DoAction(Hero(), Entities());
  // The first is struck at once; the other falls before the next frame.
  const auto struck = std::ranges::find_if(slimes, splashed);
  ASSERT_NE(struck, slimes.end());
  const Ref<Entity> fallen = *struck == slimes[0] ? slimes[1] : slimes[0];
  ASSERT_FALSE(splashed(fallen));
  Kill(fallen);
  for (int frame = 0; frame < 5; ++frame) {
    Step(1);
    ASSERT_FALSE(splashed(fallen)) << frame;
  }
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

}  // namespace
}  // namespace torvane
