/*
 * Runs rooms with chosen equipment on the hero and checks what the worn sets, the selected skin
 * and single armour pieces do to his numbers and his fights. Equipment goes on before the room
 * starts, because the effects a test looks up afterwards come into the room with the loadout.
 * Effects are then found by name among the hero's tickables, and events are raised by hand on
 * EquipSetManagerGame. The parameterized cases take their equipment or effect name from a table,
 * while the armour cases compare an item's own lines with blows and formulas measured with and
 * without each share.
 */
#include "support/game/loadout_test.h"

#include "engine/scene/scene.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/components/characteristics_component.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/effects/effects_book.h"
#include "game/effects/loadout/shield_controller.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/statuses/freeze.h"
#include "game/inventory/equip_set_manager.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/skins/character_skins_config.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// Pieces of the frost set and their rarities, and the lengthening of freezes that they give.
struct FrostPieces {
  const char* name;
  std::vector<std::pair<const char*, int>> worn;
  // The expected FreezeTimerBuffCoef. Zero also means that the set must not act at all, since the
  // test derives the expected number of effects from it.
  float freezeCoef;
};

class FrostSetTest : public LoadoutTest, public testing::WithParamInterface<FrostPieces> {};

// A set acts from its second piece of a rarity above the first: a piece of the first rarity is worn, but does not
// count.
TEST_P(FrostSetTest, ASetCountsOnlyItsPiecesAboveTheFirstRarity) {
  for (const auto& [id, rarity] : GetParam().worn) Wear(id, rarity);
  StartFight();
  const bool acts = GetParam().freezeCoef > 0;
  // However many pieces count, the set brings a single effect; more pieces only raise its
  // coefficient.
  EXPECT_EQ(EffectsHelper::TryGetTickables("FrostArmorEffect", Hero()->Id, Entities()).size(), acts ? 1u : 0u);
  EXPECT_FLOAT_EQ(Get<LocalDataBase>()->PlayerCharacteristics()->MainParams->FloatOr("FreezeTimerBuffCoef"),
                  GetParam().freezeCoef);
}

// Two counting pieces give 0.4, three give 0.7 and four give 1. The fourth piece of the 0.7 row
// has rarity 0 and adds nothing, and the last row mixes rarities 1 to 4 to show that any of them
// counts fully.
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

// A room's loadout goes with it: the next room makes every effect anew, and each answers a hit once.
TEST_F(LoadoutTest, EachRoomStartsTheLoadoutAfreshWithEveryHandlerOnce) {
  // Four guard pieces turn a touch of 100 into 70, and the crossbow turns 10 experience into 12,
  // so both a set and a weapon mechanic are watched across the rooms.
  Wear({"warden_helm", "warden_mail", "warden_gauntlets", "warden_greaves", "heron_crossbow"});
  const auto answersOnce = [] {
    EXPECT_EQ(EffectsHelper::TryGetTickables("InTheGuardNowEffect", Hero()->Id, Entities()).size(), 1u);
    const Ref<Entity> enemy = Enemies().at(0);
    // The handlers change this variable in place. A handler left over from an earlier room would
    // soften it a second time and miss the 70, as a doubled crossbow would miss the 12.
    float damage = 100;
    Get<EquipSetManagerGame>()->OnPlayerWasHit(Hero(), Entities(), DamageType::touchDamage, enemy->Id, damage);
    EXPECT_FLOAT_EQ(damage, 70);
    EXPECT_NEAR(Learnt(10), 12, 1e-4f);
  };
  StartFight();
  answersOnce();
  // This reference does not keep the effect alive: it turns false once the effect is gone, which
  // is what the check after the walk relies on.
  const Ref<BaseEffect> first = EffectsHelper::TryGetTickable("InTheGuardNowEffect", Hero()->Id, Entities())->effect;
  for (const Ref<Entity>& monster : Enemies()) Kill(monster);
  WalkOnToTheNextRoom();
  EXPECT_FALSE(first) << "the last room's guard set outlives it";
  // The second room is entered by walking, not through StartFight, so the test itself waits for
  // the battle and for a first enemy; answersOnce takes Enemies().at(0) and needs one to be there.
  WaitForStage(GameStage::Battle);
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
  HoldFire();
  Toughen(Hero());
  answersOnce();
}

// An item's text finds its set's numbers by its mechanic: the value for every piece worn, the first rarity too, and the
// value of a full set. The warden's pieces that a new hero wears give way to these.
TEST_F(LoadoutTest, ASetsTextCountsEveryWornPieceAndShowsTheFullSet) {
  // The four pieces take four different slots, so none pushes another out. The coat and the gloves
  // are of the first rarity: they bring no set effect, yet the text must count them.
  Wear("tempest_hood", 1);
  Wear("tempest_coat", 0);
  Wear("archon_gloves", 0);
  Wear("patriarch_boots", 2);
  // The item only leads to the set and need not be worn: the warden's row asks about a helm that
  // the hero no longer wears and still gets the full set's value, with an amount of 0.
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
  // Flattens the parameters into one line such as "Value=1 MaxValue=5 CurrentAmount=2 ", so one
  // comparison covers names, values and order, and a failure prints readably.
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
// its own. One that the book lacks is reported, and the rest of the loadout, a worn set's effect, still comes.
TEST_P(SkinEffectTest, TheSelectedSkinBringsTheEffectThatItsFirstMechanicNames) {
  // Two guard pieces are enough for the set's effect, which must come whether or not the skin's
  // effect is known.
  Wear({"warden_helm", "warden_mail"});
  const std::string effect = GetParam();
  const Ref<CharacterSkinConfig> skin = Get<CharacterSkinManager>()->CharacterSkinsConfig->GetItemConfigByKey(
      Get<CharacterSkinManager>()->SelectedCharacterSkinKey());
  ASSERT_TRUE(skin);
  // The skin's config is shared beyond this test, so its mechanics are swapped for an empty
  // collection and not edited. The guard below puts them back even if an assertion leaves the test
  // early.
  const Shared<MechParamsCollection> plain = std::exchange(skin->MechParams, New<MechParamsCollection>());
  const ScopeGuard restore([&] { skin->MechParams = plain; });
  skin->MechParams->Add(effect);
  // A second mechanic, which must bring nothing: only the first one of a skin is read.
  skin->MechParams->Add("ElectroArmorEffect");
  const bool known = bool(Get<EffectsBook>()->GetConfigByName(effect));
  // The error has to be announced before StartFight, since the loadout is applied and the missing
  // effect reported there.
  if (!known) ExpectError("Cloth Effect : " + effect + " haven't null reference in effect configs");
  StartFight();
  EXPECT_EQ(EffectsHelper::TryGetTickables(effect, Hero()->Id, Entities()).size(), known ? 1u : 0u);
  EXPECT_EQ(EffectsHelper::TryGetTickables("ElectroArmorEffect", Hero()->Id, Entities()).size(), 0u);
  EXPECT_EQ(EffectsHelper::TryGetTickables("InTheGuardNowEffect", Hero()->Id, Entities()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Named, SkinEffectTest, testing::Values("FrostArmorEffect", "NoSuchSkinEffect"),
                         RowNamedByItsId());

TEST_F(LoadoutTest, TheGuardSetSoftensTouchesAndQuickensQuickWeapons) {
  // Two pieces give 0.4, four give 1.
  Wear({"warden_helm", "warden_mail"});
  const float withTwo = Get<LocalDataBase>()->PlayerCharacteristics()->MainParams->FloatOr("EquipFastModDMG");
  Wear({"warden_gauntlets", "warden_greaves"});
  const Ref<Entity> enemy = StartFight();
  // The numbers taken with two pieces already hold their 0.4, so going to four adds 1 - 0.4 = 0.6,
  // whatever else the hero's value contains.
  EXPECT_NEAR(Get<LocalDataBase>()->PlayerCharacteristics()->MainParams->FloatOr("EquipFastModDMG"), withTwo + 0.6f,
              1e-5f);
  for (const auto& [type, expected] : {std::pair{DamageType::touchDamage, 70.f}, {DamageType::normalDamage, 100.f}}) {
    float damage = 100;
    Get<EquipSetManagerGame>()->OnPlayerWasHit(Hero(), Entities(), type, enemy->Id, damage);
    EXPECT_FLOAT_EQ(damage, expected);
  }
  float damage = 100;
  // With -1 for the dealer's id the same touch keeps its full 100: the softening depends on who
  // deals the blow as well as on its type.
  Get<EquipSetManagerGame>()->OnPlayerWasHit(Hero(), Entities(), DamageType::touchDamage, -1, damage);
  EXPECT_FLOAT_EQ(damage, 100);
}

TEST_F(LoadoutTest, FourArchonPiecesCircleTheHeroWithThreeShieldsThatBreakAndReturn) {
  Wear({"archon_mitre", "archon_vestment", "archon_gloves", "archon_sabatons"});
  StartFight();
  StepSeconds(0.1f);
  const auto shields = SceneManager::FindObjectsOfType<ShieldController>();
  // Must stop the test on failure, because the directions are indexed from 0 to 2 below.
  ASSERT_EQ(shields.size(), 3u);
  const Vector3 hero = PositionOf(Hero());
  std::vector<Vector3> directions;
  for (const Ref<ShieldController>& shield : shields) {
    // Height and ground distance are checked apart: each shield hangs 3 above the hero's position
    // and circles 7 away from it.
    const Vector3 offset = shield->GetTransform()->Position() - hero;
    EXPECT_NEAR(offset.y, 3, 0.01f);
    EXPECT_NEAR(offset.WithY(0).Magnitude(), 7, 0.01f);
    directions.push_back(offset.WithY(0).Normalized());
  }
  EXPECT_NEAR(Vector3::Angle(directions[0], directions[1]), 120, 0.5f);
  EXPECT_NEAR(Vector3::Angle(directions[0], directions[2]), 120, 0.5f);
  // A quarter turn a second.
  StepSeconds(1);
  // The hero's position is read afresh, so a move of his during the second does not spoil the
  // angle. At 90 degrees a second the tolerance of 2 allows for about 0.02 s of stepping.
  const Vector3 later = (shields[0]->GetTransform()->Position() - PositionOf(Hero())).WithY(0).Normalized();
  EXPECT_NEAR(Vector3::Angle(directions[0], later), 90, 2);

  const Ref<ShieldController> shield = shields[0];
  // A point 2 units ahead of the shield, reckoned once; the three checks reuse it, so only the
  // shield's state differs between them.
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
  // Heavy and magic casts come first to show that they leave the damage share alone; only the
  // quick cast starts the buff.
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Heavy);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Magic);
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(Params(Hero()).FloatOr("EquipModDMG"), before);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  StepSeconds(2);
  Get<EquipSetManagerGame>()->OnCastSpell(SpellAction::Fast);
  // The second cast came while the first buff ran: the bonus is still 0.05, not 0.1.
  EXPECT_NEAR(Params(Hero()).FloatOr("EquipModDMG"), before + 0.05f, 1e-5f);
  // This is 6.5 s after the first cast but 4.5 s after the second, so the buff is still on only
  // because the second cast renewed its time. The next 0.7 s bring it to 5.2 s after the second
  // cast, and it is gone.
  StepSeconds(4.5f);
  EXPECT_NEAR(Params(Hero()).FloatOr("EquipModDMG"), before + 0.05f, 1e-5f);
  StepSeconds(0.7f);
  EXPECT_NEAR(Params(Hero()).FloatOr("EquipModDMG"), before, 1e-5f);
}

TEST_F(LoadoutTest, TheFrostSetLengthensFreezes) {
  // Three pieces hold a freeze 70% longer: a frostbite's 1.5 s become 2.55 s.
  Wear({"hoarfrost_crown", "hoarfrost_cuirass", "hoarfrost_mitts"});
  const Ref<Entity> enemy = StartFight();
  Pacify(enemy);
  const auto frozen = [&] { return Freeze::GetFreezeState(Params(enemy)) == Freeze::FreezeState::Freezed; };
  Get<ElementalEffectFactory>()->CreateElementalEffectOnEnemy(
      enemy->Id, Entities(), Get<EffectsBook>()->GetConfigByName("Frostbite"), 0, false);
  // 2.3 s lies past the plain 1.5 s and short of the lengthened 2.55 s; the further 0.6 s make 2.9
  // s, past both.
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
  // Both healths are read after Toughen, so that the comparison starts from what the slimes have
  // when the shocks begin.
  const float nearHealth = Health(near);
  const float farHealth = Health(far);
  // The slimes are put back before every step, which holds them at 3 and 12 units from the hero
  // however they or he would move.
  for (int i = 0; i < 250; ++i) {
    Place(near, PositionOf(Hero()) + Vector3::Forward * 3);
    Place(far, PositionOf(Hero()) + Vector3::Forward * 12);
    Step(1);
  }
  EXPECT_LT(Health(near), nearHealth);
  EXPECT_FLOAT_EQ(Health(far), farHealth);
}

/// A piece of armour and its rarity.
class ArmourCardTest : public RoomTest, public testing::WithParamInterface<std::tuple<const char*, int>> {
 protected:
  /// What the character loses to a blow of 1000 as the rules weigh it.
  static float Takes(const Ref<Entity>& character, int dealer, Tag side, DamageType type) {
    // The loss is read from the health and not from the number dealt, so armour and elemental
    // shares are already in it.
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
    // Adds up all lines with the key: lines of 30 and 20 give 50, and a key the item lacks gives
    // 0, so the checks below then expect no change.
    float sum = 0;
    for (const auto& line : lines->Floats()) sum += line->Key == key ? line->Value : 0;
    return sum;
  };
  // The flat bonus is added before the share multiplies: 100 by default with 20 more and a share
  // of 0.1 makes 132. It is checked ahead of Toughen(Hero()), while the health is still what the
  // loadout gave.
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
    // The hero's whole share is saved, taken out for the bare measurement and put back at the end,
    // so that the next key is measured with the others in place.
    const float share = Params(Hero()).FloatOr(key);
    Params(Hero()).SetFloat(key, 0);
    StepSeconds(2);
    const float bare = measure();
    // Waits again after the bare hit, so that the first hit of the next comparison is not
    // swallowed either.
    StepSeconds(2);
    Params(Hero()).SetFloat(key, share);
    return std::pair(worn, bare);
  };
  const auto [armoured, bare] = compare("EquipArmor", [&] { return Takes(Hero(), slime->Id, Tag::Enemy, {}); });
  // Armour counts in thousandths: 50 on the card lets through 0.95 of the bare loss, so 1000
  // becomes 950.
  EXPECT_NEAR(armoured, bare * (1 - card("EquipArmor") / 1000), 0.5f);
  // Shots and spells are compared by the damage computed for them; no blow is dealt, unlike for
  // armour and elements.
  const auto [shot, plainShot] =
      compare("EquipModDMG", [&] { return Get<PlayerBulletFactory>()->GetMainWeaponDamage(Hero()); });
  EXPECT_NEAR(shot, plainShot * (1 + card("EquipModDMG")), 0.01f);
  const auto [spell, plainSpell] = compare("EquipMagicModDMG", [&] {
    return DamageFormulas::PlayerMagicWeaponDMG(100, CharacteristicsComponent::Of(Hero()), Hero());
  });
  EXPECT_NEAR(spell, plainSpell * (1 + card("EquipMagicModDMG")), 0.01f);
  for (const auto& [key, type] :
       {std::pair("EquipModIce", DamageType::ice), {"EquipModElectric", DamageType::electric}}) {
    // Here the roles turn round: the hero deals the blow to the slime, since the elemental shares
    // strengthen what he deals.
    const auto [strong, plain] = compare(key, [&] { return Takes(slime, Hero()->Id, Tag::Player, type); });
    EXPECT_NEAR(strong, plain * (1 + card(key)), 0.5f) << key;
  }
}

// Each of the 24 pieces runs at rarity 0 and at 4, which makes 48 cases. Piece and rarity together
// form the name, as in warden_helm_0, and keep it unique.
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
