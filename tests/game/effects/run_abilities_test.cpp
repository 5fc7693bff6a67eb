#include "support/game/run_abilities_test.h"

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/async/time.h"
#include "engine/inject/container.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "game/battle/ai/ai_phase.h"
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/data/damage_type.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/abilities/length_zone_count.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/main_weapon_shell_data_manager.h"
#include "game/effects/hero/playe_main_weapon_attack_speed_bonus_manager.h"
#include "game/effects/hero/player_crit_bonus_manager.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/statuses/freeze.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/characters/rendering/player_view_silhouette.h"
#include "game/ui/run/abilities/abilities_view_manager.h"

namespace torvane {
namespace {

/// Where the marks of attacks that are about to strike lie now.
std::vector<Vector3> ShownMarks() {
  std::vector<Vector3> shown;
  for (const Ref<Renderer>& renderer : Renderer::All()) {
    if (renderer.IsEmpty()) continue;
    const Ref<BaseAimStateView> mark = renderer->GetComponentInParent<BaseAimStateView>();
    if (mark && mark->GetSceneObject()->ActiveInHierarchy()) shown.push_back(mark->GetTransform()->Position());
  }
  return shown;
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
  ASSERT_TRUE(StepUntil([&] { return !ShownMarks().empty(); }, 9));
  StepSeconds(0.5f);
  const Vector3 hero = PositionOf(Hero());
  for (const Vector3 mark : ShownMarks()) EXPECT_LT(Vector3::Distance(mark.WithY(0), hero.WithY(0)), 6.5f) << mark;
  EXPECT_TRUE(StepUntil([&] { return ShownMarks().empty(); }, 3)) << "the marks go as the rain falls";
}

// Weariness shares its raise out over its steps: a curse of no steps would make the hero's pace no number at all.
TEST_F(RunAbilitiesTest, AWearinessOfNoStepsIsRefusedWhereItIsWritten) {
  for (const char* steps : {"0", "-2"}) {
    Content::AddFile(
        "effects/test/NoStepsWeariness.yaml",
        fmt::format("{{type: GettingTiredWeakening, targetParameter: MovementSpeed, stepsCount: {}}}", steps));
    EXPECT_THAT([] { Assets::Load<BaseEffect>("effects/test/NoStepsWeariness"); },
                testing::ThrowsMessage<std::exception>(
                    testing::AllOf(testing::HasSubstr("effects/test/NoStepsWeariness.yaml:1"),
                                   testing::HasSubstr("stepsCount: the raise is shared out over it"))))
        << "steps " << steps;
  }
}

// The rain hurts a hero who stands where it falls, but only in the fight: a zone marked before the last monster falls
// must not come down on the won room, where it could still kill him. Its marks go as the room is won.
TEST_F(RunAbilitiesTest, TheRainHurtsOnlyWhileTheFightLasts) {
  ASSERT_TRUE(BeginWithAStillSlime());
  Toughen(Hero());
  GiveEffect("Downpour");
  const auto standUnderTheNextRain = [&] {
    ASSERT_TRUE(StepUntil([&] { return !ShownMarks().empty(); }, 9));
    Place(Hero(), ShownMarks().front().WithY(0));
  };
  standUnderTheNextRain();
  float health = Health(Hero());
  ASSERT_TRUE(StepUntil([&] { return ShownMarks().empty(); }, 3));
  StepSeconds(0.5f);
  EXPECT_LT(Health(Hero()), health) << "in the fight";

  standUnderTheNextRain();
  StrikeDownTheEnemies();
  health = Health(Hero());
  ASSERT_TRUE(StepUntil([&] { return ShownMarks().empty(); }, 3));
  StepSeconds(0.5f);
  EXPECT_EQ(Get<LocalDataBase>()->RoomModel->gameStage, GameStage::AfterBattle);
  EXPECT_EQ(Health(Hero()), health) << "once the room is won";
}

// Nor does it stay marked over a fallen hero, whose body would lie under the marks of its telegraph through the whole
// offer of a last chance, which pauses the room.
TEST_F(RunAbilitiesTest, TheRainsMarksGoAsTheHeroFalls) {
  ASSERT_TRUE(BeginWithAStillSlime());
  GiveEffect("Downpour");
  ASSERT_TRUE(StepUntil([&] { return !ShownMarks().empty(); }, 9));
  StepSeconds(0.5f);
  Kill(Hero());
  StepSeconds(0.2f);
  EXPECT_TRUE(ShownMarks().empty());
}

// Hot Coals burn a hero who stands still, and the floor must say so: coals glow under him from the moment he stops, for
// as long as he stands there, and go as he walks on or the fight ends. Its flames alone would rise inside him, unseen.
TEST_F(RunAbilitiesTest, HotCoalsGlowUnderAHeroWhoStandsStillInAFight) {
  const Ref<Entity> enemy = BeginWithAStillSlime();
  ASSERT_TRUE(enemy);
  Toughen(Hero());
  GiveEffect("HotCoals");
  const auto coals = [] {
    return Get<GamePool>()->VFXPool->IsCharacterHaveVFX(Hero()->GameObjectController, "vfx_hot_coals");
  };
  StepSeconds(0.2f);
  EXPECT_TRUE(coals()) << "as he stops";
  const float health = Health(Hero());
  StepSeconds(1.2f);
  EXPECT_TRUE(coals()) << "as he burns";
  EXPECT_LT(Health(Hero()), health);
  // The flames lick up round him, where the camera over his head sees them, and not up through his body, half a metre
  // round his middle.
  int flamesInSight = 0;
  for (const Ref<ParticleSystem>& flames :
       Hero()->GameObjectController->GetSceneObject()->GetComponentsInChildren<ParticleSystem>()) {
    if (flames->GetSceneObject()->name != "flames") continue;
    for (const Particle& flame : flames->Particles()) flamesInSight += flame.position.XZ().Magnitude() > 0.5f;
  }
  EXPECT_GT(flamesInSight, 0);
  player.Key("a", 0.5f);
  EXPECT_FALSE(coals()) << "as he walks";
  StepSeconds(0.2f);
  EXPECT_TRUE(coals()) << "as he stops again";
  StrikeDownTheEnemies();
  StepSeconds(0.5f);
  EXPECT_FALSE(coals()) << "once the fight is won";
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

// The orbs' ring stands in the scenery's scene, which a stage keeps from one room to the next: each room's ring must
// go with the hero it circled, or an empty one is left behind at every gate.
TEST_F(RunAbilitiesTest, OrbsCircleTheHeroInOneRingFromRoomToRoom) {
  const auto rings = [] {
    std::vector<Ref<SceneObject>> found;
    for (const Ref<SceneObject>& root : SceneManager::AllRoots(true))
      if (root->name == "SpheresRoot") found.push_back(root);
    return found;
  };
  ASSERT_TRUE(BeginWithAStillSlime());
  GiveEffect("SparkOrbs");
  StepSeconds(1);
  ASSERT_EQ(rings().size(), 1u);
  for (int room = 0; room < 2; ++room) {
    SetNextRooms("....s....\n.........\n.........\n....@....");
    StrikeDownTheEnemies();
    WalkOnToTheNextRoom();
    StepSeconds(1);
    const std::vector<Ref<SceneObject>> now = rings();
    ASSERT_EQ(now.size(), 1u) << "after gate " << room + 1;
    EXPECT_EQ(now[0]->GetTransform()->ChildCount(), 2);
  }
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

// The burst after a kill waits out the pause: counted in real time, it would chill monsters who stand still under it.
TEST_F(RunAbilitiesTest, AnIceBurialWaitsOutThePause) {
  BeginWithTwoSlimes("IceBurial");
  const Ref<Entity> dead = Enemies().at(0), near = Enemies().at(1);
  Place(dead, PositionOf(near) + Vector3::Right * 1.5f);
  const auto frozen = [&] { return !EffectsHelper::TryGetTickables<Freeze>(near->Id, Entities()).empty(); };
  Get<EquipSetManagerGame>()->OnKillBy(dead, Hero(), Entities(), false);
  StepSeconds(0.05f);
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() == 0; }, 2));
  StepSeconds(2);
  EXPECT_FALSE(frozen()) << "the burst fell under the pause";
  player.Key("escape");
  ASSERT_TRUE(player.WaitUntil([] { return Time::TimeScale() > 0; }, 3));
  EXPECT_TRUE(StepUntil(frozen, 1)) << "the burst never came";
}

/// A hit of the hero's, as the damage reports it to the abilities that change it.
struct HeroHit {
  std::string label = "Default";
  float damage = 100;
};

/// Abilities that change the hero's hits by their weapon.
class HitAbilitiesTest : public RunAbilitiesTest {
 protected:
  HeroHit Hit(const Ref<Entity>& enemy, std::string_view weapon) {
    HeroHit hit;
    Get<EquipSetManagerGame>()->OnPlayerHit(enemy, Entities(), DamageType::normalDamage, weapon, hit.label, hit.damage);
    return hit;
  }
};

TEST_F(HitAbilitiesTest, TheArmourBreakersThrowHurtsArmouredEnemiesMoreAndNothingElse) {
  BeginWithTwoSlimes("ArmourBreaker");
  const Ref<Entity> armoured = Enemies().at(0), bare = Enemies().at(1);
  Params(armoured).SetFloat("EArmor", 5);
  Params(bare).SetFloat("EArmor", 0);
  const float raised = 100 * (1 + ShareOnTheCard("ArmourBreaker"));

  const HeroHit thrown = Hit(armoured, "WeaponHeavy");
  EXPECT_FLOAT_EQ(thrown.damage, raised);
  EXPECT_EQ(thrown.label, "BrokenArmor");
  for (const auto& [enemy, weapon] : {std::pair(armoured, "WeaponBasic"), std::pair(bare, "WeaponHeavy")}) {
    const HeroHit hit = Hit(enemy, weapon);
    EXPECT_FLOAT_EQ(hit.damage, 100) << weapon;
    EXPECT_EQ(hit.label, "Default") << weapon;
  }
}

TEST_F(HitAbilitiesTest, ALethalThrowSometimesKillsAtOnceButNeverWithAnotherWeapon) {
  BeginWithTwoSlimes("LethalThrow");
  const Ref<Entity> slime = Enemies().at(0);
  const auto standing = [&] { return Params(slime).FloatOr("health") > 0; };
  // One throw in ten: three hundred that all miss would come about once in 10^13 tries.
  for (int shot = 0; shot < 300; ++shot) Hit(slime, "WeaponBasic");
  ASSERT_TRUE(standing()) << "a plain shot killed outright";
  int throws = 0;
  std::string label;
  while (standing() && throws++ < 300) label = Hit(slime, "WeaponHeavy").label;
  EXPECT_FALSE(standing());
  EXPECT_EQ(label, "InstaKill");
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
  ASSERT_TRUE(look && !look->DefaultRenderers.empty() && !look->SilhouetteRenderers.empty());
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
    EXPECT_TRUE(look->SilhouetteRenderers.front()->Enabled());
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

/// A character's copy of an ability that he holds.
Ref<BaseEffect> HeldAbility(const Ref<Entity>& character, std::string_view name) {
  for (const Ref<BaseEffect>& ability : EffectsHelper::GetPassives(character)) {
    if (ability->Name() == name) return ability;
  }
  return nullptr;
}

// Each room makes the hero's abilities anew as he appears: every one that he took comes with him through the gate,
// once, and takes up its work there without a fault.
TEST_F(RunAbilitiesTest, EveryAbilityGoesWithTheHeroThroughTheGate) {
  constexpr const char* kRoom = "...s.s...\n.........\n.........\n....@....";
  PlayRoom(kRoom);
  WaitForStage(GameStage::Battle);
  Toughen(Hero());
  for (const auto& ability : Get<EffectsBook>()->PlayerPassiveEffects) GiveEffect(ability->EffectTypeName());
  StepSeconds(0.5f);
  const auto held = [] {
    std::multiset<std::string> names;
    for (const Ref<BaseEffect>& ability : EffectsHelper::GetPassives(Hero())) names.insert(ability->Name());
    return names;
  };
  const std::multiset<std::string> taken = held();
  ASSERT_EQ(taken.size(), Get<EffectsBook>()->PlayerPassiveEffects.size());
  SetNextRooms(kRoom);
  StrikeDownTheEnemies();
  WalkOnToTheNextRoom();
  Toughen(Hero());
  StepSeconds(3);
  EXPECT_EQ(held(), taken);
}

// The room's first step builds the main weapon's volley again from the abilities held: one taken twice adds twice
// where it adds (a second shot, a shell at its angle), and once where it sets (the bounces), in the next room as well.
TEST_F(RunAbilitiesTest, ShotAbilitiesTakenTwiceShapeTheVolleyAlikeInEveryRoom) {
  constexpr const char* kRoom = "...s.s...\n.........\n.........\n....@....";
  PlayRoom(kRoom);
  WaitForStage(GameStage::Battle);
  Toughen(Hero());
  for (const char* ability : {"DoubleShot", "DoubleShot", "SideShots", "SideShots", "WallBounce", "WallBounce"})
    GiveEffect(ability);
  StepSeconds(0.1f);
  const auto shape = [] {
    const Ref<MainWeaponShellDataManager> volley = Get<MainWeaponShellDataManager>();
    std::vector<size_t> groups;
    for (const auto& group : volley->RecalculateShootingSpawns(Vector3::Forward, Vector3::Zero)->ShootingSpawns)
      groups.push_back(group->ShootingSpawnElements.size());
    return std::tuple(volley->Multishots, groups, volley->BulletData.BouncingCount,
                      volley->BulletData.BouncingAndRicochetCount);
  };
  // Straight ahead, each side twice over, and the two shots after the first.
  const auto taken = std::tuple(3, std::vector<size_t>{1, 2, 2, 1, 1}, 2, 4);
  EXPECT_EQ(shape(), taken);
  SetNextRooms(kRoom);
  StrikeDownTheEnemies();
  WalkOnToTheNextRoom();
  StepSeconds(1);
  EXPECT_EQ(shape(), taken);
}

// Moving Target's armour holds while the stick has been held two frames running, and gives back what it added.
TEST_F(RunAbilitiesTest, AMovingTargetIsArmouredOnlyWhileHeRuns) {
  ASSERT_TRUE(BeginWithAStillSlime());
  Toughen(Hero());
  GiveEffect("MovingTarget");
  StepSeconds(0.1f);
  const Ref<BaseEffect> held = HeldAbility(Hero(), "MovingTarget");
  const auto icon = held ? held.As<IBuffAbility>() : nullptr;
  ASSERT_TRUE(icon);
  const auto lit = std::make_shared<int>(0);
  icon->OnStartBuff.Subscribe(kNoOwner, [lit] { ++*lit; });
  icon->OnEndBuff.Subscribe(kNoOwner, [lit] { --*lit; });
  // The armour that his hits are taken with.
  const auto armour = [] { return ArmorFormulas::GetPArmor(Get<LocalDataBase>()->PlayerCharacteristics()); };
  const float standing = armour();
  ASSERT_LT(standing + 220, GameConstants::MaxPArmor);

  for (int run = 1; run <= 2; ++run) {
    Input::PostKey(KeyCode::W, KeyPhase::Down);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(armour(), standing + 10 * (run - 1) + 200) << "run " << run;
    EXPECT_EQ(*lit, 1);
    // Another bonus that comes meanwhile stays when he stops.
    Params(Hero()).AddToFloat("PArmor", 10);
    Input::PostKey(KeyCode::W, KeyPhase::Up);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(armour(), standing + 10 * run) << "run " << run;
    EXPECT_EQ(*lit, 0);
  }
}

// The frozen heart chills each enemy once as he comes within its reach, lets him go as he leaves, and chills him
// again only once he has been out a moment.
TEST_F(RunAbilitiesTest, AFrozenHeartChillsThoseWithinItsReachAndLetsThemGo) {
  const Ref<Entity> slime = BeginWithAStillSlime();
  ASSERT_TRUE(slime);
  Toughen(slime);
  const auto chilled = [&] { return Freeze::GetFreezeState(Params(slime)) != Freeze::FreezeState::None; };
  const Vector3 near = PositionOf(Hero()) + Vector3::Forward * 3, far = PositionOf(Hero()) + Vector3::Forward * 7;
  Place(slime, far);
  GiveEffect("FrozenHeart");
  StepSeconds(0.5f);
  EXPECT_FALSE(chilled());
  Place(slime, near);
  StepSeconds(0.1f);
  EXPECT_TRUE(chilled());
  Place(slime, far);
  StepSeconds(0.1f);
  EXPECT_FALSE(chilled()) << "the chill ends as he leaves";
  Place(slime, near);
  StepSeconds(0.1f);
  EXPECT_FALSE(chilled()) << "back too soon";
  StepSeconds(0.3f);
  EXPECT_TRUE(chilled());
}

// The commander's boost strengthens every blow that an ally deals, and no other.
TEST_F(RunAbilitiesTest, ACommanderStrengthensTheBlowsOfAllies) {
  const Ref<Entity> slime = BeginWithAStillSlime();
  ASSERT_TRUE(slime);
  Toughen(slime);
  const auto taken = [&](std::string_view weapon) {
    const float before = Health(slime);
    Get<ICharacteristicsManager>()->DealDamage(100, slime, -1, Entities(), Tag::Ally, DamageType::normalDamage,
                                               DamageLabels::Default, weapon, false);
    return before - Health(slime);
  };
  const float pet = taken("Pet"), hero = taken("WeaponBasic");
  ASSERT_GT(pet, 0);
  GiveEffect("Commander");
  StepSeconds(0.1f);
  EXPECT_NEAR(taken("Pet"), pet * 1.4f, 0.01f);
  EXPECT_NEAR(taken("WeaponBasic"), hero, 0.01f);
}

// Swift Foes makes every monster swifter, and a boss in each of his phases, which write their own speeds over his.
TEST_F(RunAbilitiesTest, SwiftFoesAreSwiftInEveryPhaseOfABoss) {
  constexpr float kSwifter = 1.15f;
  PlayRoomHolding("SwiftFoes", ".........\n....Q....\n.........\n.........\n....@....", "{Q: sun_pharaoh}");
  Toughen(Hero());
  HoldFire();
  StepSeconds(1);
  const Ref<Entity> boss = First(Enemies());
  const Ref<MonsterAI> ai = boss->GetComponent<AIComponent>()->AI;
  const auto row = Get<MonsterCharacteristicsContainer>()->GetById("sun_pharaoh");
  ASSERT_TRUE(row);
  for (int switched = 0; switched < 3; ++switched) {
    const Ref<ParametersDataCollection> phase = row->Characteristics->GetPhaseByIndex(ai->GetPhaseIndex());
    ASSERT_TRUE(phase && phase->GetFloat("MovementSpeed")) << "phase " << ai->GetPhaseIndex();
    EXPECT_FLOAT_EQ(Params(boss).FloatOr("MovementSpeed"), phase->FloatOr("MovementSpeed") * kSwifter)
        << "phase " << ai->GetPhaseIndex();
    ai->Phase->SwitchPhase(ai->GetCharacteristicsComponent(), false);
  }
}

// A curse taken in the middle of a fight puts a swifter record in each monster's place, and the monsters that have been
// thinking since go on by that record, not by the one that they read before it.
TEST_F(RunAbilitiesTest, SwiftFoesTakenMidFightMoveTheMonstersThatAlreadyThink) {
  PlayRoom("....s....\n.........\n.........\n....@....");
  Toughen(Hero());
  HoldFire();
  StepSeconds(1);
  const Ref<Entity> slime = First(Enemies());
  const Ref<MonsterAI> ai = slime->GetComponent<AIComponent>()->AI;
  const Ref<CharacteristicsComponent> numbers = slime->GetComponent<CharacteristicsComponent>();
  const ParametersDataCollection* before = &ai->ConfiguredParameters();
  const float speed = before->FloatOr("MovementSpeed");
  ASSERT_GT(speed, 0);
  GiveEffect("SwiftFoes");
  StepSeconds(0.1f);
  EXPECT_NE(&ai->ConfiguredParameters(), before);
  EXPECT_EQ(&ai->ConfiguredParameters(), numbers->data.CharacteristicsConfig->MainParams.Get());
  EXPECT_FLOAT_EQ(ai->ConfiguredParameters().FloatOr("MovementSpeed"), speed * 1.15f);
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
