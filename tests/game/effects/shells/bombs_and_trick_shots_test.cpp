#include "engine/assets/content.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/ballistic/ballistic_shell_effect.h"
#include "game/effects/shells/impact/random_elemental_damage_effect.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/run/player_progress.h"
#include "support/game/arena_test.h"

namespace torvane {
namespace {

/// The hero fires, from the origin, the shells of the bombs, rifles, slings, cards and staffs, and of the pets.
class BombsAndTrickShotsTest : public ArenaTest {
 protected:
  /// Shells leave the hero 1.5 m before him, 3 m up.
  static constexpr float kMuzzle = 1.5f;

  /// An attack that fires only that shell, for the numbers of `Arm`.
  static std::string Firing(const std::string& shell) {
    const std::string name = "Firing" + shell;
    Content::AddFile(fmt::format("effects/test/{}.yaml", name),
                     fmt::format("{{type: DistanceAttEffect, shellEffect: {}}}", shell));
    return name;
  }

  /// One shell at a time, straight ahead.
  void Arm(const char* view, float range, float blastRadius = 0) {
    ArmWithShell(Params(hero), view,
                 {{"ShellDegrees", 0},
                  {"ShellSpeed", 20},
                  {"ShellRange", range},
                  {"DmgAreaMeters", blastRadius},
                  {"MagicWeaponDMG", 50},
                  {"HeavyWeaponDMG", 50}});
    Params(hero).SetInt("ShellQuantity", 1);
  }

  void Fire(const std::string& attack) {
    links->GamePool->EffectPool->PrewarmEffect(Asset(attack), 1);
    Cast(attack, hero);
  }

  void Face(Vector3 point) { TransformOf(hero)->LookAt(point); }

  /// Lets every shell land, every blow go round its enemies one a frame, and every status run out.
  void Settle() {
    StepSeconds(0.5f);
    EXPECT_TRUE(StepUntil([this] { return TickingEffects() == 0; }, 12));
  }

  /// Where a spell is cast: the hero's aim was marked on that monster as the cast began.
  void Aim(const Ref<Entity>& monster) { hero->GetComponent<AimComponent>()->data.SpellAimPos = PositionOf(monster); }

  static bool Hurt(const Ref<Entity>& monster) { return Lost(monster) > 0; }

  /// The element that the shell in flight drew, as an index into its list.
  std::optional<int> DrawnElement() const {
    for (const Ref<Entity>& tick :
         room->EntityManager->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup)) {
      const auto shells =
          tick->GetComponent<TickableEffectComponent>()->data.baseEffect.As<RandomElementalDamageEffect>();
      if (shells && !shells->ElementalEffectIndexes.empty()) return shells->ElementalEffectIndexes.begin()->second;
    }
    return std::nullopt;
  }

  static void ExpectNoShellLeft() {
    for (const Ref<ShellView>& view : SceneManager::FindObjectsOfType<ShellView>())
      ADD_FAILURE() << "a shell is left: " << view->GetSceneObject()->name;
  }
};

TEST_F(BombsAndTrickShotsTest, ADistanceBombBurstsAtItsFirstEnemyOrWhereItsRangeEndsOverTheRadiusItWasFiredWith) {
  const std::string bomb = Firing("WhelpFirebomb");
  // Where the range ends: at 8 m from the muzzle.
  const Ref<Entity> nearEnd = AddMonster({1.5f, 0, kMuzzle + 8});
  const Ref<Entity> beyondBlast = AddMonster({3.5f, 0, kMuzzle + 8});
  const Ref<Entity> besidePath = AddMonster({2.5f, 0, 5});
  Arm("WhelpEmber", 8, 2);
  Fire(bomb);
  Step();
  Params(hero).SetFloat("DmgAreaMeters", 0);  // the bombs in flight keep their own
  Settle();
  EXPECT_TRUE(Hurt(nearEnd));
  EXPECT_FALSE(Hurt(beyondBlast));
  EXPECT_FALSE(Hurt(besidePath));

  // No radius: it bursts all the same, and hurts nobody.
  const float before = Lost(nearEnd);
  Fire(bomb);
  Settle();
  EXPECT_EQ(Lost(nearEnd), before);

  // The first enemy in its way sets it off, and the blast takes in its neighbour, but not what lies beyond.
  const Ref<Entity> inPath = AddMonster({0, 0, 5});
  const Ref<Entity> neighbour = AddMonster({1.5f, 0, 5});
  const float atEnd = Lost(nearEnd);
  Arm("WhelpEmber", 8, 2);
  Fire(bomb);
  Settle();
  EXPECT_TRUE(Hurt(inPath));
  EXPECT_TRUE(Hurt(neighbour));
  EXPECT_EQ(Lost(nearEnd), atEnd);
  ExpectNoShellLeft();
}

TEST_F(BombsAndTrickShotsTest, ADistanceBombTouchingTwoEnemiesAtOnceBurstsOnce) {
  const Ref<Entity> left = AddMonster({-0.4f, 0, 5});
  const Ref<Entity> right = AddMonster({0.4f, 0, 5});
  Arm("WhelpEmber", 8, 2);
  Fire(Firing("WhelpFirebomb"));
  Settle();
  ASSERT_TRUE(Hurt(left));
  EXPECT_EQ(Lost(left), Lost(right));
  // A second burst would have hurt each twice: one bomb on one of them alone takes as much.
  const Ref<Entity> alone = AddMonster({8, 0, 0});
  Face({8, 0, 0});
  Fire(Firing("WhelpFirebomb"));
  Settle();
  EXPECT_NEAR(Lost(alone), Lost(left), 1);
}

TEST_F(BombsAndTrickShotsTest, AHoardedBombDealsWhatTheKillsStoredOverItsOwnRadius) {
  const std::string bomb = Firing("HoardedBomb");
  const Ref<Entity> inBlast = AddMonster({2.5f, 0, kMuzzle + 8});  // within its 3 m, whatever the gun says
  auto& stored = links->LocalDataBase->PlayerProgress->TempOneRoomPlayerCharacteristics;
  Arm("WhelpEmber", 8, 0);
  std::vector<float> losses;
  for (const float damage : {40.f, 80.f}) {
    stored.SetOrCreate("BonusAccumulatedDamage", damage);
    const float before = Lost(inBlast);
    Fire(bomb);
    Settle();
    losses.push_back(Lost(inBlast) - before);
  }
  EXPECT_GT(losses[0], 0);
  EXPECT_NEAR(losses[1], 2 * losses[0], 1);

  stored.Characteristics.erase("BonusAccumulatedDamage");
  const float before = Lost(inBlast);
  Fire(bomb);
  Settle();
  EXPECT_EQ(Lost(inBlast), before);
}

TEST_F(BombsAndTrickShotsTest, ALobbedBombFliesOverAWallAndBlastsWhereItWasAimed) {
  AddWall({0, 1.5f, 3.5f}, {6, 3, 0.5f});
  const Ref<Entity> neighbour = AddMonster({1.5f, 0, 7});
  const Ref<Entity> beyond = AddMonster({0, 0, 13});
  const Ref<Entity> aimed = AddMonster({0, 0, 6.5f});  // the last one added is the one aimed at
  Aim(aimed);
  Arm("HeroKeg", 12, 2);
  Fire(Firing("LobbedBomb"));
  Step();
  Params(hero).SetFloat("DmgAreaMeters", 0);
  Settle();
  EXPECT_TRUE(Hurt(aimed));
  EXPECT_TRUE(Hurt(neighbour));
  EXPECT_FALSE(Hurt(beyond));
  ExpectNoShellLeft();
}

TEST(BallisticArcTest, AShortLobPeaksLowerAndComesDownFromTheLaunchHeight) {
  // Normal heights 3 to 5, a configured range of 10, launched 3 m up.
  const struct {
    float length, flown, height;
  } cases[] = {
      {4, 0, 3},      // leaving the hand
      {4, 2, 5.3f},   // the top of a 4 m lob: 3 + 2 * 0.4, and half the launch height
      {4, 4, 0},      // on the ground
      {10, 5, 6.5f},  // a full-range lob reaches the highest peak
      {20, 10, 6.5f},
  };
  for (const auto& [length, flown, height] : cases) {
    ShellElement shell;
    shell.MaxShellRange = length;
    shell.ShellRangeCounter = length - flown;
    EXPECT_NEAR(BallisticShellEffect::ArcHeight(shell, 3, 5, 10, 3), height, 0.001f) << length << " " << flown;
  }
}

TEST_F(BombsAndTrickShotsTest, ABlunderbussHitsTwiceAsHardPointBlankAndHalfAsHardAgainWithinSixMetres) {
  // Its ball is wide, so it touches a monster 1.7 m short of his centre.
  const struct {
    Vector3 at;
    float factor;
  } cases[] = {{{0, 0, 5}, 2}, {{8.5f, 0, 0}, 1.5f}, {{0, 0, -12}, 1}};
  std::vector<float> losses;
  for (const auto& [at, factor] : cases) {
    const Ref<Entity> monster = AddMonster(at);
    Face(at);
    Arm("HeroPellet", 20);
    Fire("BlunderbussBlast");
    Settle();
    losses.push_back(Lost(monster));
  }
  ASSERT_GT(losses.back(), 0);
  for (size_t i = 0; i < losses.size(); ++i) EXPECT_NEAR(losses[i] / losses.back(), cases[i].factor, 0.05f) << i;
  ExpectNoShellLeft();
}

TEST_F(BombsAndTrickShotsTest, AMercyShotHurtsThePoisonedMoreAndABossItNeverFinishes) {
  const Ref<Entity> healthy = AddMonster({-2, 0, 8});
  const Ref<Entity> poisoned = AddMonster({2, 0, 8});
  MakeBoss(poisoned);
  links->EffectStackManager->EffectStacks[{poisoned->Id, EffectStackManager::StandartElementPoison}] = {};
  for (const Ref<Entity>& monster : {healthy, poisoned}) {
    Face(PositionOf(monster));
    Arm("HeroBolt", 20);
    // Twenty shots, so that a kill roll would have come up.
    for (int shot = 0; shot < 20; ++shot) Fire("MercyShot");
    Settle();
  }
  ASSERT_GT(Lost(healthy), 0);
  EXPECT_LT(Lost(poisoned), kHealth);
  EXPECT_NEAR(Lost(poisoned) / Lost(healthy), 1.15f, 0.02f);
}

TEST_F(BombsAndTrickShotsTest, AnEpicStoneThatAlwaysFlattensOnlyHitsABoss) {
  Content::AddFile("effects/test/CertainBoulder.yaml", "{extends: effects/shells/SlingBoulder, instaKillCoef: 1}");
  const Ref<Entity> boss = AddMonster({0, 0, 6});
  MakeBoss(boss);
  Aim(boss);
  Arm("HeroBoulder", 12);
  Fire(Firing("CertainBoulder"));
  Settle();
  EXPECT_GT(Lost(boss), 0);
  EXPECT_LT(Lost(boss), kHealth);
}

TEST_F(BombsAndTrickShotsTest, EachPrismAndCardPutsOneElementOnWhatItHits) {
  // In the order of the shells' list of elements.
  const char* elements[] = {EffectStackManager::StandartElementFire, EffectStackManager::StandartElementIce,
                            EffectStackManager::StandartElementElectric, EffectStackManager::StandartElementPoison};
  constexpr int kShock = 2;
  struct Throw {
    const char* attack;
    Vector3 target;
    /// Three metres from the target and off the shell's path: only a shock reaches it.
    Vector3 bystander;
  };
  for (const Throw& toss : {Throw{"PrismToss", {0, 0, 6}, {3, 0, 6}}, Throw{"JokerToss", {-6, 0, 0}, {-6, 0, -3}}}) {
    SCOPED_TRACE(toss.attack);
    const Ref<Entity> monster = AddMonster(toss.target);
    const Ref<Entity> bystander = AddMonster(toss.bystander);
    Face(toss.target);
    Arm("HeroPrism", 12);
    Fire(toss.attack);
    std::optional<int> drawn;
    ASSERT_TRUE(StepUntil([&] { return (drawn = DrawnElement()).has_value(); }, 1)) << "no shell drew an element";
    ASSERT_LT(*drawn, std::ssize(elements));
    SCOPED_TRACE(elements[*drawn]);
    EXPECT_TRUE(StepUntil([&] { return Hurt(monster); }, 2));
    Step();
    // A shock leaves no status: it strikes at once, and goes on to every enemy around, one a frame.
    for (int element = 0; element < std::ssize(elements); ++element) {
      EXPECT_EQ(links->EffectStackManager->EffectStacks.contains({monster->Id, elements[element]}),
                element == *drawn && element != kShock)
          << elements[element];
    }
    Settle();
    EXPECT_EQ(Hurt(bystander), *drawn == kShock);
  }
  ExpectNoShellLeft();
}

TEST_F(BombsAndTrickShotsTest, AStaffBoltCarriesItsWaveToTheEnemiesAroundWhatItStrikes) {
  // With at most two shells, exactly one flies, straight ahead, and a list of one wave gives it that wave.
  Content::AddFile("effects/test/SingleHex.yaml",
                   "{type: SorcererStaffAttackEffect, shellEffect: StaffShell, maxShellCount: 2, elementalWaves: "
                   "[{type: SorcererStaffWave, waveType: Fire, waveEffect: effects/tickable/StaffFireBurst}]}");
  const Ref<Entity> struck = AddMonster({0, 0, 6});
  const Ref<Entity> aside = AddMonster({2.5f, 0, 5});
  const Ref<Entity> far = AddMonster({-8, 0, 6});
  Face({0, 0, 6});
  Arm("HeroStaffBolt", 20);
  Fire("SingleHex");
  Settle();
  EXPECT_TRUE(Hurt(struck));
  EXPECT_TRUE(Hurt(aside));
  EXPECT_FALSE(Hurt(far));
  ExpectNoShellLeft();
}

TEST_F(BombsAndTrickShotsTest, TheWhelpGivesItselfTheNumbersOfItsVolley) {
  Arm("WhelpEmber", 10, 0);
  const Ref<Entity> monster = AddMonster({1.5f, 0, kMuzzle + 10});
  Fire("WhelpBombs");
  ParametersDataCollection& numbers = Params(hero);
  EXPECT_EQ(numbers.IntOr("ShellQuantity"), 3);
  EXPECT_EQ(numbers.FloatOr("ShellDegrees"), 20);
  EXPECT_EQ(numbers.FloatOr("DmgAreaMeters"), 2.2f);
  EXPECT_EQ(numbers.FloatOr("timeAfterAttack"), 1.8f);
  Settle();
  EXPECT_TRUE(Hurt(monster));
}

TEST_F(BombsAndTrickShotsTest, TheBeetleDischargesOnAllAroundItByThePetsDamageAlone) {
  ParametersDataCollection& numbers = Params(hero);
  numbers.SetFloat("DmgAreaMeters", 3);
  numbers.SetFloat("DmgAreaDegrees", 360);
  const Ref<Entity> behind = AddMonster({0, 0, -2});
  const Ref<Entity> beside = AddMonster({2, 0, 0});
  const Ref<Entity> away = AddMonster({0, 0, 14});  // beyond the reach of the shock's own chain, too
  numbers.SetFloat("PetBaseDMG", 0);
  Fire("BeetleDischarge");
  Settle();
  EXPECT_FALSE(Hurt(behind));

  numbers.SetFloat("PetBaseDMG", 40);
  Fire("BeetleDischarge");
  Settle();
  EXPECT_TRUE(Hurt(behind));
  EXPECT_TRUE(Hurt(beside));
  EXPECT_FALSE(Hurt(away));
}

}  // namespace
}  // namespace torvane
