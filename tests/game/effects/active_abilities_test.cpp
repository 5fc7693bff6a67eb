/*
 * Gives active abilities to the hero in a small room and judges them mostly by the monsters'
 * health before and after. The order matters: SetUpFight brings the monsters in, TakeAim then
 * sorts them into aimed and other, healths are noted, and only then does GiveEffect start the
 * ability and stepping let it act. AimedStrikeTest runs one such body over a table of strikes,
 * each with its own grid and times.
 */
#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/abilities/abilities_pool_data.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/modes/tickable_rotational_mode_data.h"
#include "game/run/player_progress.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Two slimes near each other before the hero, and two at the room's far corners.
constexpr char kTwoNear[] = "...s.s...\n.........\n.........\n....@....";
// The slimes stand eight columns apart here, against two in kTwoNear, so that a burst at one can
// miss the other.
constexpr char kTwoApart[] = "s.......s\n.........\n.........\n....@....";

class ActiveAbilitiesTest : public RoomTest {
 protected:
  /// Two monsters that neither move nor die, in front of a hero who does not shoot.
  void SetUpFight(const std::string& grid = kTwoNear) {
    PlayRoom(grid);
    StillFight(2);
    StepSeconds(0.5f);
  }

  /// Waits until the hero aims at one of the two monsters.
  void TakeAim() {
    // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE. Two enemies must be present, as both are indexed below.
    ASSERT_TRUE(StepUntil([] { return AimedEnemyOf(Hero(), Entities()) != nullptr; }, 3));
    aimed = AimedEnemyOf(Hero(), Entities());
    other = aimed == Enemies()[0] ? Enemies()[1] : Enemies()[0];
  }

  // Positive when the enemy was hurt: 100 before and 70 now gives 30.
  static float Lost(const Ref<Entity>& enemy, float before) { return before - Health(enemy); }

  static bool Carries(std::string_view name) {
    const auto& effects = Get<LocalDataBase>()->PlayerProgress->PlayerEffects;
    return Contains(effects, name);
  }

  // Both stay empty until TakeAim has succeeded.
  Ref<Entity> aimed;
  Ref<Entity> other;
};

TEST_F(ActiveAbilitiesTest, ABlowToAllActsOnceAndIsNotCarriedOn) {
  SetUpFight();
  const float first = Health(Enemies()[0]), second = Health(Enemies()[1]);
  GiveEffect("Thunderclap");
  StepSeconds(0.5f);
  EXPECT_GT(Lost(Enemies()[0], first), 0);
  EXPECT_FLOAT_EQ(Lost(Enemies()[0], first), Lost(Enemies()[1], second));
  const float once = Health(Enemies()[0]);
  // A blow that repeated itself would show as a further loss within these two seconds.
  StepSeconds(2);
  EXPECT_FLOAT_EQ(Health(Enemies()[0]), once);
  // Saved first, so that the check sees the effects as they stand after a save.
  Get<LocalDataBase>()->SavePlayer();
  EXPECT_FALSE(Carries("Thunderclap"));
}

TEST_F(ActiveAbilitiesTest, JudgementEndsEveryEnemy) {
  SetUpFight();
  GiveEffect("Judgement");
  EXPECT_TRUE(StepUntil([] { return Enemies().empty(); }, 3));
}

TEST_F(ActiveAbilitiesTest, JudgementPassesOverWhomAnEarlierDeathTookWithIt) {
  PlayRoom("....s....\n.........\n....@....");
  StillFight(1);
  const Ref<Entity> summoner = Enemies().front();
  const Ref<Entity> bud = SpawnMonster("slime_bud", 6, 2);
  // Ties the bud to the summoner by id, so that the summoner's death takes the bud along.
  bud->GetComponent<CharacteristicsComponent>()->data.SummonedOwnerData = SummonedOwnerStruct{summoner->Id, 0};
  const float health = Health(bud);
  GiveEffect("Judgement");
  ASSERT_TRUE(StepUntil([&] { return !Entities()->GetEntityById(summoner->Id); }, 1));
  EXPECT_FALSE(Entities()->GetEntityById(bud->Id)) << "it fell with its summoner";
  // The bud is read through the Ref held here, though the manager no longer knows its id. Falling
  // with the summoner costs it no health, so a loss would mean that the judgement struck it too.
  EXPECT_FLOAT_EQ(Health(bud), health) << "and was not ended a second time";
}

TEST_F(ActiveAbilitiesTest, AFrenzyGrowsTheHeroAndComesOffExactly) {
  SetUpFight();
  const Ref<Transform> body = Hero()->GameObjectController.As<CharacterView>()->GetAnimator()->GetTransform();
  const Vector3 size = body->LocalScale();
  const float damage = Params(Hero()).FloatOr("abilityDMGMod");
  GiveEffect("Frenzy");
  StepSeconds(1);
  EXPECT_NEAR(body->LocalScale().x, size.x + 0.25f, 0.0001f);
  EXPECT_NEAR(Params(Hero()).FloatOr("abilityDMGMod"), damage + 0.5f, 0.0001f);
  // With the second above this makes 6.5 seconds, by which time the frenzy must be over. The
  // checks allow a small tolerance because adding and then subtracting a float need not give back
  // the same bits.
  StepSeconds(5.5f);
  EXPECT_NEAR(body->LocalScale().x, size.x, 0.0001f);
  EXPECT_NEAR(Params(Hero()).FloatOr("abilityDMGMod"), damage, 0.0001f);
}

TEST_F(ActiveAbilitiesTest, ExtraTimeAddsToATimedRunOnly) {
  SetUpFight();
  PlayerProgress& run = *Get<LocalDataBase>()->PlayerProgress;
  // The run has been given no timed mode yet, so this first cast has no clock to add to and must
  // simply pass.
  GiveEffect("ExtraTime");
  StepSeconds(0.1f);
  const auto timed = New<TickableRotationalModeData>();
  timed->SetLeftSeconds(12);
  float told = 0;
  // Subscribed after the clock is set to 12, so that told can only hear of the change that the
  // ability makes: 12 + 40 = 52.
  timed->OnChangedLeftSeconds.Subscribe(timed, [&told](float seconds) { told = seconds; });
  run.SetRotationalModeData(timed);
  GiveEffect("ExtraTime");
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(timed->LeftSeconds(), 52);
  EXPECT_FLOAT_EQ(told, 52);
  // The subscriber writes to the local told, so the run must not go on holding timed once the test
  // is over.
  run.SetRotationalModeData(nullptr);
}

TEST_F(ActiveAbilitiesTest, AWaveHurtsWhatItMeetsOnItsWay) {
  SetUpFight("....s....\n.........\n....s....\n.........\n....@....");
  ASSERT_TRUE(StepUntil([] { return AimedEnemyOf(Hero(), Entities()) != nullptr; }, 3));
  // Enemies are taken in the grid's reading order, top row first, so index 1 is the slime nearer
  // to the hero.
  const float near = Health(Enemies()[1]), far = Health(Enemies()[0]);
  GiveEffect("DragonWave");
  StepSeconds(1.5f);
  EXPECT_LT(Health(Enemies()[1]), near);
  EXPECT_LT(Health(Enemies()[0]), far);
  EXPECT_TRUE(EffectsHelper::TryGetTickables("DragonWaveShot", Hero()->Id, Entities()).empty());
}

// A smite lands after its delay, a missile bursts at its target and spares the far one, and a frost patch hurts the
// aimed enemy while it stands in it.
struct AimedStrike {
  const char* effect;
  const char* grid;
  /// How long the aimed enemy is still untouched, if it waits at all, and by when the blow has landed.
  float untouchedFor, landedBy;
};

// GoogleTest calls this to describe the parameter in its messages, where it would otherwise dump
// the struct's bytes.
void PrintTo(const AimedStrike& strike, std::ostream* out) { *out << strike.effect; }

class AimedStrikeTest : public ActiveAbilitiesTest, public testing::WithParamInterface<AimedStrike> {};

TEST_P(AimedStrikeTest, HurtsTheAimedEnemyAndSparesTheOther) {
  const AimedStrike& strike = GetParam();
  SetUpFight(strike.grid);
  ASSERT_NO_FATAL_FAILURE(TakeAim());
  const float aimedHealth = Health(aimed), otherHealth = Health(other);
  GiveEffect(strike.effect);
  // Zero marks a strike with no delay to check.
  if (strike.untouchedFor > 0) {
    StepSeconds(strike.untouchedFor);
    EXPECT_FLOAT_EQ(Health(aimed), aimedHealth) << "it struck before its time";
  }
  // landedBy counts from the cast, so only the rest is waited for: the smite takes 0.1 and then
  // 0.5 seconds, the missile its full 2.
  StepSeconds(strike.landedBy - strike.untouchedFor);
  EXPECT_LT(Health(aimed), aimedHealth);
  EXPECT_FLOAT_EQ(Health(other), otherHealth);
}

// The effect's name becomes part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Abilities, AimedStrikeTest,
                         testing::Values(AimedStrike{"Smite", kTwoNear, 0.1f, 0.6f},
                                         AimedStrike{"SeekerMissile", kTwoApart, 0, 2},
                                         AimedStrike{"FrostPatch", kTwoNear, 0, 3.5f}),
                         [](const testing::TestParamInfo<AimedStrike>& info) { return info.param.effect; });

// The fight stands still while the hero lies fallen: a patch that bit on could win the room under his body.
TEST_F(ActiveAbilitiesTest, AFrostPatchBitesNoMoreWhileTheHeroLiesFallen) {
  SetUpFight();
  ASSERT_NO_FATAL_FAILURE(TakeAim());
  const float aimedHealth = Health(aimed);
  GiveEffect("FrostPatch");
  ASSERT_TRUE(StepUntil([&] { return Health(aimed) < aimedHealth; }, 1)) << "the patch never bit";
  Kill(Hero());
  // One step lets the death take hold before the health is noted, so that a bite in that same step
  // is not counted against the patch.
  Step();
  const float fallen = Health(aimed);
  StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(Health(aimed), fallen);
}

TEST_F(ActiveAbilitiesTest, AMissileWhoseTargetFallsTurnsToTheNextAimedEnemy) {
  SetUpFight(kTwoApart);
  ASSERT_NO_FATAL_FAILURE(TakeAim());
  const float otherHealth = Health(other);
  GiveEffect("SeekerMissile");
  // Long enough for the missile to be on its way, yet too short for it to cross the room before
  // its target is killed.
  StepSeconds(0.1f);
  Kill(aimed);
  StepSeconds(3);
  EXPECT_LT(Health(other), otherHealth);
}

}  // namespace
}  // namespace torvane
