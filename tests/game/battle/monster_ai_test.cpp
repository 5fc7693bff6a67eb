#include "game/battle/ai/monster_ai.h"

#include <map>
#include <set>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/ai_phase.h"
#include "game/battle/ai/aims/aim_line_views.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/attacks/dash_states.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/movement/player_follow_movement_state.h"
#include "game/battle/ai/movement/pursuit_movement_states.h"
#include "game/battle/ai/states/imposed_states.h"
#include "game/battle/characters/factories/ally_factory.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/boss_scenario_container.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/statuses/freeze.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/death/death_factory.h"
#include "game/run/loot/loot_item.h"
#include "game/run/room_model.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/allocations.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

/// A fight against one archer, whose parameters a test changes to make it any kind of monster.
class MonsterAiTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    _monster =
        FaceAFightingMonster("....a....\n.........\n.........\n.........\n....@....\n.........", "{a: thistle_archer}");
    _ai = _monster->GetComponent<AIComponent>()->AI;
  }

  void Become(std::string_view movement, std::string_view attack) {
    Params(_monster).SetString(Names::TypeAI, movement);
    Params(_monster).SetString(Names::AttackType, attack);
    _ai->InitStates(_ai->GetCharacteristicsComponent());
  }

  /// Makes it a teleporter whose every trip under the ground takes three seconds, from digging in to rising.
  void BecomeATeleporter() {
    for (ParametersDataCollection* parameters : {&Params(_monster), &_ai->ConfiguredParameters()})
      parameters->SetString(Names::TimeAfterAttack, "3");
    Become("AI_eHaoticTeleport", "NonAtt");
  }

  template <class State>
  bool Reaches(float seconds = 8) {
    return StepUntil([&] { return _ai->CurrentState().Is<State>(); }, seconds);
  }

  /// Makes it leap at the hero from so far: a second in the air, however near it lands, and so over him early; the
  /// landing begins 0.2 s before the blow.
  void JumpAtTheHeroFrom(float distance) {
    ParametersDataCollection& jump = Params(_monster);
    jump.SetFloat(Names::DmgAreaMeters, 3);
    jump.SetFloat(Names::DmgAreaDegrees, 360);
    jump.SetFloat(Names::JumpRange, 13);
    jump.SetFloat(Names::JumpSpeed, 13);
    for (ParametersDataCollection* parameters : {&jump, &_ai->ConfiguredParameters()}) {
      parameters->SetFloat(Names::TimeAttackDelay, 0.2f);
      parameters->SetFloat(Names::TimeAttack, 2);
    }
    jump.SetString(Names::AttackFeedback, "feedRedAOEScale");
    Place(_monster, PositionOf(Hero()) + Vector3(0, 0, distance));
    Become("", "JumpAreaAtt");
  }

  Ref<Entity> _monster;
  Ref<MonsterAI> _ai;
};

TEST_F(MonsterAiTest, EveryMovementGetsSomewhereAndLeadsToAnAttack) {
  for (const char* movement : {"AI_eHunter", "AI_eNinjaHunter", "AI_eHaoticRun", "AI_eHaoticRunLite", "AI_eNinjaHaotic",
                               "AI_eGuardHaotic", "AI_eStayAway", "AI_eRushRunner", "AI_eDashRunner", "AI_eUnstoppable",
                               "AI_eHaoticTeleport", "AI_eTargetTeleport", "AI_pWarrior", "AI_pGunner"}) {
    SCOPED_TRACE(movement);
    const Vector3 start = CellCenter(4, 9);
    Place(_monster, start);
    Become(movement, "SingleShot");
    float furthest = 0;
    EXPECT_TRUE(StepUntil(
        [&] {
          furthest = std::max(furthest, Vector3::Distance(start, PositionOf(_monster)));
          return _ai->CurrentState().Is<AttackState>();
        },
        20));
    EXPECT_GT(furthest, 1);
    EXPECT_LT(Vector3::Distance(start, PositionOf(_monster)), 30);
    EXPECT_EQ(Params(_monster).IntOr(Names::TargetType), 1);
  }
}

TEST_F(MonsterAiTest, AttacksAreTelegraphedHurtAndLeaveNoMark) {
  for (const char* size : {Names::DmgAreaMeters, Names::DmgAreaLength, Names::DmgAreaWidth})
    Params(_monster).SetFloat(size, 5);
  Params(_monster).SetFloat(Names::DmgAreaDegrees, 360);
  const std::pair<const char*, const char*> attacks[] = {
      {"SingleShot", "feedRedLine"},     {"SingleShot", "feedRedBouncingLine"},
      {"AreaAtt", "feedRedCone"},        {"RootAreaAtt", "feedRedAOEScale"},
      {"DisAreaAtt", "feedRedAOEScale"}, {"SquareAreaMeleeAtt", "feedRedSquare"}};
  for (const auto& [attack, feedback] : attacks) {
    SCOPED_TRACE(feedback);
    Place(_monster, PositionOf(Hero()) + Vector3(0, 0, 4));
    Params(_monster).SetString(Names::AttackFeedback, feedback);
    Become("", attack);
    const float health = Health(Hero());
    ASSERT_TRUE(Reaches<BeforeAttackState>());
    EXPECT_TRUE(StepUntil([&] { return GroundMarks() > 0; }, 0.2f));
    EXPECT_TRUE(StepUntil([&] { return Health(Hero()) < health; }, 2));
    ASSERT_TRUE(Reaches<IdleState>());
    EXPECT_EQ(GroundMarks(), 0);
  }
}

// A jump at a hero nearer than its reach comes down on him before its clock runs out. Until it lands its mark stays on
// the ground, and its body, in the air, must not hurt him.
TEST_F(MonsterAiTest, AJumpsMarkStaysWhereItLandsAndItHurtsOnlyWhenItComesDown) {
  JumpAtTheHeroFrom(6);
  const float health = Health(Hero());
  ASSERT_TRUE(Reaches<JumpAttackState>());

  StepSeconds(0.8f);
  EXPECT_LT(Vector3::Distance(PositionOf(_monster), PositionOf(Hero())), 1.5f) << "It should be over him by now";
  EXPECT_GT(GroundMarks(), 0);
  EXPECT_EQ(Health(Hero()), health) << "It hurt him from the air";
  ASSERT_TRUE(Reaches<IdleState>(2));
  EXPECT_LT(Health(Hero()), health);
  EXPECT_EQ(GroundMarks(), 0);
}

// A leap under way as the hero falls is called off with the mark of where it would land, as a telegraph or a blow is,
// rather than hang over him with its mark by his body through the offer to raise him. Once he is raised, the monster
// begins its round again, and leaps only after marking where.
TEST_F(MonsterAiTest, ALeapUnderWayAsTheHeroFallsIsCalledOffWithItsMark) {
  JumpAtTheHeroFrom(6);
  ASSERT_TRUE(Reaches<JumpAttackState>());
  StepSeconds(0.3f);
  ASSERT_GT(GroundMarks(), 0);
  FallUnmarkedAndRise();
  EXPECT_FALSE(_ai->CurrentState().Is<JumpAttackState>()) << "it came down from the leap called off";
  const std::optional<bool> marked = MarkedUntil([&] { return _ai->CurrentState().Is<JumpAttackState>(); }, 10);
  ASSERT_TRUE(marked) << "it never leapt again";
  EXPECT_TRUE(*marked) << "it leapt with no warning";
}

// A charge under way as the hero falls is called off, as a leap is, rather than stand frozen over him in its rush
// through the offer to raise him and then carry on through him. Once he is raised, the monster begins its round again,
// and charges only after marking its way.
TEST_F(MonsterAiTest, AChargeUnderWayAsTheHeroFallsIsCalledOff) {
  for (ParametersDataCollection* parameters : {&Params(_monster), &_ai->ConfiguredParameters()}) {
    parameters->SetFloat(Names::DashRange, 14);
    parameters->SetFloat(Names::DashSpeed, 4);
    parameters->SetFloat(Names::TimeAttack, 3.5f);
    parameters->SetFloat(Names::SizeMultiplier, 2);
  }
  Params(_monster).SetString(Names::AttackFeedback, "feedRedDash");
  Become("", "DashFixedSizeChangeAtt");
  const Vector3 size = _ai->GetViewAnimator()->GetTransform()->LocalScale();
  ASSERT_TRUE(Reaches<DashState>());
  StepSeconds(1);
  ASSERT_GT(_ai->GetViewAnimator()->GetTransform()->LocalScale().x, size.x * 1.5f) << "it never swelled";
  FallUnmarkedAndRise();
  EXPECT_FALSE(_ai->CurrentState().Is<DashState>()) << "it charged on once he was raised";
  EXPECT_EQ(_ai->GetViewAnimator()->GetTransform()->LocalScale(), size) << "it stayed swollen";
  const std::optional<bool> marked = MarkedUntil([&] { return _ai->CurrentState().Is<DashState>(); }, 10);
  ASSERT_TRUE(marked) << "it never charged again";
  EXPECT_TRUE(*marked) << "it charged with no warning";
}

/// How a leap is cut short in the air: by the monster's death, or by a state forced on it.
class JumpCutShortTest : public MonsterAiTest, public testing::WithParamInterface<std::string_view> {};

// A leap cut short in the air, by its death or by a state forced on it, still lands its slam at once.
TEST_P(JumpCutShortTest, StillLandsItsSlamAtOnce) {
  JumpAtTheHeroFrom(6);
  const float health = Health(Hero());
  ASSERT_TRUE(Reaches<JumpAttackState>());
  StepSeconds(0.3f);
  if (GetParam() == "killed") {
    Kill(_monster);
  } else {
    _ai->CreateState<FearState>(1, _ai->GetCharacteristicsComponent());
  }
  StepSeconds(0.5f);
  EXPECT_LT(Health(Hero()), health);
}

INSTANTIATE_TEST_SUITE_P(Cuts, JumpCutShortTest, testing::Values("killed", "feared"));

TEST_F(MonsterAiTest, AForcedStateLeavesTheCycleAsItWas) {
  Become("AI_eHunter", "SingleShot");
  const Shared<IStateCondition> own = _ai->AllStates().front()->Condition;
  _ai->CreateDefaultState(_ai->GetCharacteristicsComponent(), 0.1f);
  ASSERT_TRUE(Reaches<BeforeAttackState>());
  EXPECT_EQ(_ai->AllStates().front()->Condition, own);

  _ai->CreateState<FearState>(0.2f, _ai->GetCharacteristicsComponent());
  ASSERT_TRUE(StepUntil([&] { return !_ai->CurrentState().Is<FearState>(); }, 1));
  EXPECT_EQ(_ai->CurrentState(), _ai->AllStates().front());
}

// Frozen, it neither moves on through its cycle nor counts its phase's time: it takes up where it stood once it thaws.
TEST_F(MonsterAiTest, AFrozenMonsterHoldsItsPlaceInTheCycleUntilItThaws) {
  Become("AI_eHunter", "SingleShot");
  ASSERT_TRUE(Reaches<HunterMovementState>());
  const Ref<BaseAiState> moving = _ai->CurrentState();
  const float phaseTime = _ai->Phase->TimePassed();
  Params(_monster).SetInt(Names::FreezedState, static_cast<int>(Freeze::FreezeState::Freezed));
  StepSeconds(4);
  EXPECT_EQ(_ai->CurrentState(), moving);
  EXPECT_EQ(_ai->Phase->TimePassed(), phaseTime);

  Params(_monster).SetInt(Names::FreezedState, static_cast<int>(Freeze::FreezeState::None));
  EXPECT_TRUE(Reaches<BeforeAttackState>(3));
  EXPECT_GT(_ai->Phase->TimePassed(), phaseTime);
}

/// A state's end that cannot be told.
class FailingCondition : public Object, public virtual IStateCondition {
 public:
  bool IsFinished() const override { throw NullError("no end to tell"); }
};

// A fault in one monster's thinking costs that one its turn, and it is tried again on the next frame.
TEST_F(MonsterAiTest, AMonsterThatFailsLeavesTheOthersThinking) {
  const Ref<MonsterAI> other = SpawnMonster("thistle_archer", 1, 9)->GetComponent<AIComponent>()->AI;
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(_ai->CurrentState()); }, 1));
  const Ref<BaseAiState> state = _ai->CurrentState();
  const Shared<IStateCondition> condition = state->Condition;
  ExpectError("no end to tell");
  state->Condition = New<FailingCondition>();
  const float otherTime = other->Phase->TimePassed();
  StepSeconds(1);
  EXPECT_GT(other->Phase->TimePassed(), otherTime + 0.5f);
  EXPECT_EQ(_ai->CurrentState(), state);

  state->Condition = condition;
  EXPECT_TRUE(StepUntil([&] { return _ai->CurrentState() != state; }, 3));
}

TEST_F(MonsterAiTest, StoppingStatesThatNeverRanLeavesTheAgentAlone) {
  Become("AI_eRushRunner", "DashAtt");
  const int priority = _ai->NavAgent->avoidancePriority;
  _ai->Deinit();
  EXPECT_NE(_ai->NavAgent->obstacleAvoidanceType, ObstacleAvoidanceType::None);
  EXPECT_EQ(_ai->NavAgent->avoidancePriority, priority);
}

TEST_F(MonsterAiTest, AScenarioWithNothingLeftToSummonStillSwitches) {
  const auto scenario = New<BossScenario>();
  scenario->Scenarios = {{.PhaseIndexes = {1}}, {.PhaseIndexes = {2}}};
  Params(_monster).SetInt(Names::MaxSpawnQuantity, 0);
  Become("", "SpawnAtt");
  _ai->Phase = New<AiPhase>(_ai, scenario);
  _ai->Phase->SwitchPhase(_ai->GetCharacteristicsComponent(), false);
  EXPECT_EQ(_ai->GetPhaseIndex(), 2);
}

/// A boss's phase: its "Index", and one number that it sets while it lasts.
void AddPhase(UnitCharacteristics& boss, int index, std::string_view key, float value) {
  const auto phase = New<ParametersDataCollection>();
  phase->SetInt(Names::Index, index);
  phase->SetFloat(key, value);
  boss.PhasesParamsCollection.push_back(phase);
}

TEST_F(MonsterAiTest, ABossWalksItsScenarioRoundAndTakesEachPhaseOffBeforeTheNext) {
  const Ref<CharacteristicsComponent> characteristics = _ai->GetCharacteristicsComponent();
  AddPhase(*characteristics->data.Characteristics, 2, Names::DmgAreaMeters, 4);
  AddPhase(*characteristics->data.Characteristics, 3, Names::DmgAreaDegrees, 90);
  const auto scenario = New<BossScenario>();
  scenario->Scenarios = {{.PhaseIndexes = {2}}, {.PhaseIndexes = {3}}};
  _ai->Phase = New<AiPhase>(_ai, scenario);

  for (const int expected : {2, 3, 2, 3}) {
    _ai->Phase->SwitchPhase(characteristics, false);
    ASSERT_EQ(_ai->GetPhaseIndex(), expected);
    // The running numbers and the limits that the timings are held to both change.
    for (ParametersDataCollection* parameters : {&Params(_monster), &_ai->ConfiguredParameters()}) {
      EXPECT_EQ(parameters->FindFloat(Names::DmgAreaMeters), expected == 2 ? std::optional(4.f) : std::nullopt);
      EXPECT_EQ(parameters->FindFloat(Names::DmgAreaDegrees), expected == 3 ? std::optional(90.f) : std::nullopt);
    }
  }
}

TEST_F(MonsterAiTest, ARandomStepOfTheScenarioDrawsAnyOfItsPhasesAndALinearOneOnlyItsFirst) {
  const auto scenario = New<BossScenario>();
  scenario->Scenarios = {{.PhaseIndexes = {4, 5, 6}, .SelectionType = SelectionTypeEnum::Random},
                         {.PhaseIndexes = {7, 8}}};
  _ai->Phase = New<AiPhase>(_ai, scenario);
  std::set<int> drawn;
  for (int visit = 0; visit < 40; ++visit) {
    _ai->Phase->SwitchPhase(_ai->GetCharacteristicsComponent(), false);
    drawn.insert(_ai->GetPhaseIndex());
    _ai->Phase->SwitchPhase(_ai->GetCharacteristicsComponent(), false);
    EXPECT_EQ(_ai->GetPhaseIndex(), 7);
  }
  EXPECT_EQ(drawn, (std::set{4, 5, 6}));
}

TEST_F(MonsterAiTest, APhaseLastsItsRepeatsOfTheCycleAndTheAiThenMovesOn) {
  ParametersDataCollection& boss = Params(_monster);
  boss.SetFloat(Names::TimeBeforeAttack, 1);
  boss.SetFloat(Names::TimeAttack, 1);
  boss.SetString(Names::TimeAfterAttack, "1,1");
  boss.ClearRangesCache();
  boss.SetInt(Names::PhaseRepeatsCount, 2);
  const auto scenario = New<BossScenario>();
  scenario->Scenarios = {{.PhaseIndexes = {2}}, {.PhaseIndexes = {3}}};
  _ai->Phase = New<AiPhase>(_ai, scenario);
  _ai->Phase->SwitchPhase(_ai->GetCharacteristicsComponent(), false);

  _ai->Phase->Tick(5.9f);
  EXPECT_FALSE(_ai->Phase->CheckPhaseCompleteness(_ai->GetCharacteristicsComponent()));
  _ai->Phase->Tick(0.05f);
  EXPECT_TRUE(_ai->Phase->CheckPhaseCompleteness(_ai->GetCharacteristicsComponent()));
  EXPECT_TRUE(StepUntil([&] { return _ai->GetPhaseIndex() == 3; }, 4)) << "the AI stayed in its phase";
  EXPECT_LT(_ai->Phase->TimePassed(), 1);
}

TEST(AiPhaseTest, APhaseOfSomeSecondsRepeatsItsCycleAsOftenAsItTakesToFillThem) {
  const auto boss = New<ParametersDataCollection>();
  boss->SetFloat(Names::TimeBeforeAttack, 1);
  boss->SetFloat(Names::TimeAttack, 1);
  boss->SetString(Names::TimeAfterAttack, "1,1");
  EXPECT_EQ(AiPhase::GetRepeatsAttackInPhase(boss), 1);
  boss->SetFloat(Names::PhaseConditionValue, 10);
  EXPECT_EQ(AiPhase::GetRepeatsAttackInPhase(boss), 4);
  boss->SetInt(Names::PhaseRepeatsCount, 0);
  EXPECT_EQ(AiPhase::GetRepeatsAttackInPhase(boss), 1) << "a phase is never shorter than one cycle";
}

TEST_F(MonsterAiTest, ABurrowedScorpionTakesNoHarmUntilItComesUp) {
  const Ref<Entity> scorpion = SpawnMonster("dune_scorpion", 4, 2);
  Toughen(scorpion);
  const auto burrowed = [&] { return Params(scorpion).IntOr(Names::Invulnerability) == 1; };
  const auto strike = [&] {
    const float before = Health(scorpion);
    Get<ICharacteristicsManager>()->DealDamage(50, scorpion, Hero()->Id, Entities(), Tag::Player,
                                               DamageType::normalDamage, DamageLabels::Default);
    return before - Health(scorpion);
  };
  ASSERT_TRUE(StepUntil(burrowed, 10));
  EXPECT_EQ(strike(), 0);
  ASSERT_TRUE(StepUntil([&] { return !burrowed(); }, 10));
  EXPECT_GT(strike(), 0);
}

// Out of harm's way under the ground, it still hurts: its charge there strikes by touch, which is its attack.
TEST_F(MonsterAiTest, ABurrowedScorpionStillStrikesByTouch) {
  Become("", "");
  const Ref<Entity> scorpion = SpawnMonster("dune_scorpion", 4, 2);
  const auto burrowed = [&] { return Params(scorpion).IntOr(Names::Invulnerability) == 1; };
  ASSERT_TRUE(StepUntil(burrowed, 10));
  const float before = Health(Hero());
  EXPECT_TRUE(StepUntil(
      [&] {
        Place(scorpion, PositionOf(Hero()));
        return Health(Hero()) < before;
      },
      2.5f));
  EXPECT_TRUE(burrowed());
}

// Under the sand it is out of sight: dug in from the moment it hides until it comes up, though it runs and strikes.
TEST_F(MonsterAiTest, ABurrowedScorpionStaysDugInUntilItComesUp) {
  const Ref<Entity> scorpion = SpawnMonster("dune_scorpion", 4, 2);
  const Ref<Animator> animator = scorpion->GameObjectController.As<EnemyView>()->GetAnimator();
  animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
  const auto burrowed = [&] { return Params(scorpion).IntOr(Names::Invulnerability) == 1; };
  ASSERT_TRUE(StepUntil(burrowed, 10));
  std::set<std::string> shown;
  ASSERT_TRUE(StepUntil(
      [&] {
        if (!shown.contains("Spawn")) shown.insert(animator->GetCurrentStateInfo().name);
        return !burrowed();
      },
      10));
  // It comes up as its charge ends, a moment before it can be hurt again.
  EXPECT_EQ(shown, (std::set<std::string>{"Dig", "Spawn"}));
}

// The hero's dexterity, here at its cap of 85%, turns aside a monster's shots and touches alike.
TEST_F(MonsterAiTest, TheHerosDexterityTurnsAsideMostShotsAndTouches) {
  const auto lossOver = [&](float dexterity, bool touching) {
    if (touching) Become("", "");
    Params(Hero()).SetFloat("PlayerDex", dexterity);
    Toughen(Hero());
    const float before = Health(Hero());
    for (int second = 0; second < 30; ++second) {
      Place(_monster, PositionOf(Hero()) + Vector3(0, 0, touching ? 0.5f : 6));
      StepSeconds(1);
    }
    return before - Health(Hero());
  };
  for (const bool touching : {false, true}) {
    const float clumsy = lossOver(0, touching);
    const float nimble = lossOver(1, touching);
    ASSERT_GT(clumsy, 0) << touching;
    EXPECT_LT(nimble, clumsy / 2) << touching;
  }
}

TEST_F(MonsterAiTest, ATeleportToATargetOffTheMeshStaysInTheRoom) {
  const auto decoy = SceneObject::Create();
  decoy->GetTransform()->SetPosition({500, 0, 500});
  _ai->TargetBaseController = decoy->AddComponent<BaseGameObjectController>();
  const Vector3 start = PositionOf(_monster);
  Become("AI_eTargetTeleport", "NonAtt");
  ASSERT_TRUE(StepUntil([&] { return !_ai->NavAgent->IsActiveAndEnabled(); }, 5));
  ASSERT_TRUE(StepUntil([&] { return _ai->NavAgent->IsActiveAndEnabled(); }, 5));
  EXPECT_LT(Vector3::Distance(start, PositionOf(_monster)), 1);
}

// A monster that burrows rises where its red ring has shown for a while, so that the hero can step off that spot, as
// the sun pharaoh does beside him: the ring shows from half a second before the body comes up, and goes as it does.
TEST_F(MonsterAiTest, ATeleporterMarksWhereItWillRiseBeforeItComesUp) {
  for (ParametersDataCollection* parameters : {&Params(_monster), &_ai->ConfiguredParameters()}) {
    parameters->SetString(Names::TimeAfterAttack, "2");
    parameters->SetFloat(Names::InWarpTime, 0.5f);
    parameters->SetFloat(Names::OutWarpTime, 0.7f);
  }
  Become("AI_eHaoticTeleport", "NonAtt");
  const auto ring = ComingUpRing;
  ASSERT_TRUE(StepUntil([&] { return !_ai->NavAgent->IsActiveAndEnabled(); }, 5));
  constexpr float kFrame = 0.02f;
  float shownFor = 0;
  std::optional<Vector3> shownAt;
  for (float gone = 0; !_ai->NavAgent->IsActiveAndEnabled() && gone < 10; gone += kFrame) {
    StepSeconds(kFrame);
    if (const std::optional<Vector3> at = ring()) {
      shownAt = at;
      shownFor += kFrame;
    }
  }
  ASSERT_TRUE(shownAt) << "rose with no ring";
  EXPECT_GE(shownFor, 0.45f);
  EXPECT_LT(Vector3::Distance(shownAt->WithY(0), PositionOf(_monster).WithY(0)), 0.5f);
  // Once it is up, no ring comes any more, and the last has shrunk away within its life of half a second.
  StepSeconds(0.55f);
  EXPECT_FALSE(ring()) << "rings went on after it rose";
}

/// A monster that goes under the ground: the archer made a teleporter, or a burrower while the archer stands idle.
class DiesUnderTheGroundTest : public MonsterAiTest, public testing::WithParamInterface<std::string_view> {
 protected:
  Ref<Entity> Digger() {
    if (GetParam() == "teleporter") {
      BecomeATeleporter();
      return _monster;
    }
    Become("", "");
    return SpawnMonster("dune_scorpion", 4, 2);
  }
};

// A teleporter that dies under the ground, of a burn say, never rises, nor does a burrower that dies under the sand:
// the ring that already marks where it would come up must go with it.
TEST_P(DiesUnderTheGroundTest, LeavesNoRingWhereItWouldHaveComeUp) {
  const Ref<Entity> digger = Digger();
  ASSERT_TRUE(StepUntil([] { return ComingUpRing().has_value(); }, 10));
  Kill(digger);
  // It stops at once, and what it has shown shrinks away within half a second, as it does once its monster is up.
  StepSeconds(0.55f);
  EXPECT_FALSE(ComingUpRing()) << "its ring stayed on";
}

INSTANTIATE_TEST_SUITE_P(Diggers, DiesUnderTheGroundTest, testing::Values("teleporter", "burrower"));

// One that dies while it is gone falls where it went down, in sight, and what it drops lies there, where it would
// otherwise have died out of the room: its body dissolving unseen, its coins flying in from afar and its medicine
// lying out of reach.
TEST_F(MonsterAiTest, ATeleporterThatDiesUnderTheGroundFallsWhereItWentDown) {
  BecomeATeleporter();
  const Vector3 wentDown = PositionOf(_monster);
  ASSERT_TRUE(StepUntil([] { return ComingUpRing().has_value(); }, 5));
  ASSERT_GT(Vector3::Distance(PositionOf(_monster), wentDown), 100) << "it was never out of the room";
  const Ref<BaseGameObjectController> body = _monster->GameObjectController;
  Kill(_monster);
  StepSeconds(0.3f);
  EXPECT_LT(Vector3::Distance(body->GetTransform()->Position(), wentDown), 0.5f);
  const std::vector<Ref<LootItem>> loot = SceneManager::FindObjectsOfType<LootItem>();
  ASSERT_FALSE(loot.empty()) << "it dropped nothing";
  for (const Ref<LootItem>& item : loot)
    EXPECT_LT(Vector3::Distance(item->GetTransform()->Position().WithY(0), wentDown.WithY(0)), 3);
}

// A teleporter under the ground as the hero falls takes its ring away with the rest of the fight, and, once he is
// raised, shows it again until it rises: it hurts whoever it comes up on.
TEST_F(MonsterAiTest, ATeleportersRingGoesAsTheHeroFallsAndComesBackOnceHeIsRaised) {
  BecomeATeleporter();
  ASSERT_TRUE(StepUntil([] { return ComingUpRing().has_value(); }, 5));
  Get<SaveGame>()->Consumables->SetRevivalPotion(1);
  Kill(Hero());
  StepSeconds(0.6f);
  EXPECT_FALSE(ComingUpRing()) << "its ring stayed on as he fell";
  AnswerTheReviveOffer("positiveButton");
  ASSERT_TRUE(StepUntil([] { return ComingUpRing().has_value(); }, 0.2f)) << "no ring came back";
  EXPECT_FALSE(_ai->NavAgent->IsActiveAndEnabled()) << "it rose before its ring";
  EXPECT_TRUE(StepUntil([&] { return _ai->NavAgent->IsActiveAndEnabled(); }, 1)) << "it never rose";
}

// A boss's call marks where each of his monsters comes up, and the mark goes as it comes.
TEST_F(MonsterAiTest, AMonsterCalledUpRisesFromARingThatGoesAsItComes) {
  PoolMonsters("slime_bud", 1);
  const auto request = New<EnemySpawningRequestData>();
  request->EnemyTypeName = "slime_bud";
  request->Position = CellCenter(2, 2);
  request->SpawnDelay = 0.5f;
  request->SpawnVfxName = VfxNames::EnemyComingUp;
  const size_t before = Enemies().size();
  Get<EntitySpawningRequestFactory>()->Request(Entities(), FactoryTypeEnum::Enemy, request);
  ASSERT_TRUE(StepUntil([] { return ComingUpRing().has_value(); }, 1)) << "it came up with no ring";
  ASSERT_TRUE(StepUntil([&] { return Enemies().size() > before; }, 2));
  StepSeconds(0.55f);
  EXPECT_FALSE(ComingUpRing()) << "rings went on after it came";
}

// A request that cannot be met is dropped with its reason in the log, and nothing comes of it: a monster called up by
// one who has fallen before it came up, and one of a wave that the room does not have.
TEST_F(MonsterAiTest, ARequestThatCannotBeMetIsDroppedWithItsReason) {
  PoolMonsters("slime_bud", 2);
  const size_t before = Enemies().size();
  const auto request = [](std::function<void(EnemySpawningRequestData&)> fill) {
    const auto data = New<EnemySpawningRequestData>();
    data->EnemyTypeName = "slime_bud";
    data->Position = CellCenter(2, 2);
    fill(*data);
    Get<EntitySpawningRequestFactory>()->Request(Entities(), FactoryTypeEnum::Enemy, data);
  };
  const auto requests = [] {
    return Entities()->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup).size();
  };

  const Ref<Entity> summoner = SpawnMonster("slime_bud", 6, 2);
  request([&](EnemySpawningRequestData& data) {
    data.SpawnDelay = 0.5f;
    data.SummonedOwnerData = {summoner->Id, 0};
  });
  Kill(summoner);
  ExpectError("Entity creation failed: Enemy");
  ASSERT_TRUE(StepUntil([&] { return requests() == 0; }, 2));
  StepSeconds(0.5f);
  EXPECT_EQ(Enemies().size(), before) << "the one called up by the fallen came";

  request([](EnemySpawningRequestData& data) { data.WaveNumber = 1; });
  ExpectError("Enemy wave number- 1, with 0 waves");
  EXPECT_TRUE(StepUntil([&] { return requests() == 0; }, 1));
  EXPECT_EQ(Enemies().size(), before);
}

/// A gunner shoots from beside the hero, a bodyguard from close by, a warrior bites.
class PetAiTest : public RoomTest, public testing::WithParamInterface<const char*> {};

TEST_P(PetAiTest, AWornPetHurtsMonsters) {
  BootToRootScene();
  Get<InventoryManager>()->PutOnItem(Get<InventoryManager>()->CreateAndPickItem(GetParam()));
  PlayRoom("....s....\n.........\n.........\n.........\n....@....\n.........");
  HoldFire();
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
  const Ref<Entity> slime = Enemies().front();
  Pacify(slime);
  const float health = Health(slime);
  EXPECT_TRUE(StepUntil([&] { return Health(slime) < health; }, 8));
}

INSTANTIATE_TEST_SUITE_P(Pets, PetAiTest, testing::Values("snow_fox", "ash_whelp", "spark_beetle"), RowNamedByItsId());

class SummonerTest : public RoomTest {
 protected:
  /// A room that a still, harmless monster holds open, before a hero who neither shoots nor falls, for a summoner to
  /// be set down in.
  void HoldARoomOpen() {
    PlayRoom("k........\n.&.....&.\n.........\n.........\n.........\n.........\n....@....", "{k: puffcap}");
    HoldFire();
    Toughen(Hero());
    ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }));
    Pacify(Enemies().front());
  }
};

TEST_F(SummonerTest, AKingCallsUpNoMoreThanHisPhaseAllowsAndCallsAgainOnceTheyFall) {
  ASSERT_NO_FATAL_FAILURE(HoldARoomOpen());
  SpawnMonster("slime_king", 4, 3);
  const auto buds = [] {
    return std::ranges::count_if(Enemies(), [](const Ref<Entity>& enemy) {
      return enemy->GetComponent<AIComponent>()->AI->MonsterTypeName == "slime_bud";
    });
  };
  // "SpawnID" names three buds, and "MaxSpawnQuantity" allows three.
  long most = 0;
  const auto watch = [&] { return (most = std::max(most, buds())) == 3; };
  EXPECT_TRUE(StepUntil(watch, 60));
  for (int frame = 0; frame < 1000; ++frame) {
    Step();
    watch();
  }
  EXPECT_EQ(most, 3);

  for (const Ref<Entity>& enemy : Enemies()) {
    if (enemy->GetComponent<AIComponent>()->AI->MonsterTypeName == "slime_bud")
      Get<DeathFactory>()->KillEntity(enemy->Id);
  }
  // The next pass may begin within the second, so they are counted out as soon as they have gone.
  ASSERT_TRUE(StepUntil([&] { return buds() == 0; }, 1));
  EXPECT_TRUE(StepUntil([&] { return buds() > 0; }, 120)) << "the next pass through the scenario summons again";
}

// A summoner counts his own in every frame: by phase where one is asked for, none of another's, and with no allocation.
TEST_F(SummonerTest, ASummonersOwnAreCountedByPhaseWithNothingAllocated) {
  PlayRoom("s.......s\n.........\n.........\n....@....");
  HoldFire();
  ASSERT_TRUE(StepUntil([] { return Enemies().size() == 2; }));
  const int summoner = Enemies().front()->Id;
  const int other = Enemies().back()->Id;
  for (const auto& [owner, phase] : {std::pair{summoner, 0}, {summoner, 0}, {summoner, 1}, {other, 0}}) {
    SpawnMonster("slime_bud", 4, 2)->GetComponent<CharacteristicsComponent>()->data.SummonedOwnerData =
        SummonedOwnerStruct{owner, phase};
  }
  const Ref<EntityManager> entities = Entities();
  const int hero = Hero()->Id;
  const size_t before = AllocationsSoFar();
  const auto count = [&entities](int owner, std::optional<int> phase) {
    return Helpers::CountSummonedEnemies(entities, owner, phase);
  };
  const std::array counts{count(summoner, {}), count(summoner, 0), count(summoner, 1),
                          count(summoner, 2),  count(other, {}),   count(hero, {})};
  if (kCountsAllocations) EXPECT_EQ(AllocationsSoFar(), before);
  EXPECT_EQ(counts, (std::array{3, 2, 1, 0, 1, 0}));
}

// A monster that has just died holds its view until it has faded. A king who calls his buds up meanwhile asks for
// only as many as the pool still has views for, counting those he has just asked for: none of his calls comes to
// nothing, with an error in the log.
TEST_F(SummonerTest, AKingCallsUpOnlyTheBudsThatThePoolHasViewsFor) {
  ASSERT_NO_FATAL_FAILURE(HoldARoomOpen());
  SpawnMonster("slime_king", 4, 3);
  // Buds still fading, all but two of the pool's views.
  const Ref<EnemyViewPool> pool = Get<GamePool>()->EnemyViewPool;
  std::vector<Ref<EnemyView>> fading;
  while (pool->CanSpawn("slime_bud", 3)) fading.push_back(pool->TrySpawn("slime_bud"));
  ASSERT_TRUE(pool->CanSpawn("slime_bud", 2));

  const auto buds = [] {
    return std::ranges::count_if(Enemies(), [](const Ref<Entity>& enemy) {
      return enemy->GetComponent<AIComponent>()->AI->MonsterTypeName == "slime_bud";
    });
  };
  ASSERT_TRUE(StepUntil([&] { return buds() > 0; }, 60)) << "the king called nobody up";
  StepSeconds(1);
  EXPECT_EQ(buds(), 2);
  for (const Ref<EnemyView>& view : fading) pool->Despawn("slime_bud", view);
}

// A boss who dies as his monsters come up calls them off, and their rings go with them: nothing comes up there.
TEST_F(SummonerTest, AKingWhoDiesAsHisBudsComeUpTakesTheirRingsWithHim) {
  ASSERT_NO_FATAL_FAILURE(HoldARoomOpen());
  const Ref<Entity> king = SpawnMonster("slime_king", 4, 3);
  ASSERT_TRUE(StepUntil([] { return ComingUpRing().has_value(); }, 60));
  Kill(king);
  // What a ring has shown shrinks away within half a second, as it does once its monster is up.
  StepSeconds(0.55f);
  EXPECT_FALSE(ComingUpRing()) << "a ring stayed on where nothing comes";
}

// A boss's summons come in at his slot's force and health, and the hero, who aims at the nearest monster that he sees,
// shoots them first: all that a boss calls up at once comes to no more than an eighth of his own health, or a hero
// whose shots do little more than that in a round of the boss's phases would spend the round on them and the fight
// would draw on for minutes.
class BossSummonsTest : public SummonerTest, public testing::WithParamInterface<const char*> {};

TEST_P(BossSummonsTest, AllThatABossCallsUpAtOnceComesToAnEighthOfHisHealthAtMost) {
  ASSERT_NO_FATAL_FAILURE(HoldARoomOpen());
  const Ref<Entity> boss = SpawnMonster(GetParam(), 4, 3);
  const auto summoned = [&] {
    float health = 0;
    for (const Ref<Entity>& enemy : Enemies()) {
      const auto& owner = enemy->GetComponent<CharacteristicsComponent>()->data.SummonedOwnerData;
      if (owner && owner->OwnerEntityId == boss->Id) health += Health(enemy);
    }
    return health;
  };
  float most = 0;
  const auto watch = [&] { return (most = std::max(most, summoned())) > 0; };
  ASSERT_TRUE(StepUntil(watch, 60)) << "he called nobody up";
  // Until his scenario has come round to his calls again, and those called up first have all come up.
  for (int frame = 0; frame < 3000; ++frame) {
    Step();
    watch();
  }
  EXPECT_LE(most, Health(boss) / 8);
}

INSTANTIATE_TEST_SUITE_P(Summoners, BossSummonsTest,
                         testing::Values("slime_king", "dread_slime_king_elite", "scorpion_queen",
                                         "dread_scorpion_queen_elite", "sun_pharaoh", "dread_sun_pharaoh_elite",
                                         "winter_witch", "dread_winter_witch_elite", "forge_titan",
                                         "dread_forge_titan_elite"),
                         RowNamedByItsId());

using AllyFactoryTest = RoomTest;

TEST_F(AllyFactoryTest, AnAllyWithoutARowLeavesItsViewInThePool) {
  BootToRootScene();
  Get<InventoryManager>()->PutOnItem(Get<InventoryManager>()->CreateAndPickItem("snow_fox"));
  PlayRoom("....s....\n.........\n.........\n.........\n....@....\n.........");
  const Ref<AllyViewPool> pool = Get<GamePool>()->AllyViewPool;
  Ref<Entity> fox;
  ASSERT_TRUE(StepUntil([&] {
    for (const Ref<Entity>& character :
         Entities()->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup)) {
      if (character->GameObjectController.Is<AllyView>()) fox = character;
    }
    return static_cast<bool>(fox);
  }));
  ASSERT_TRUE(pool->TryDespawnByGameObject(fox->GameObjectController->GetSceneObject()));
  ASSERT_TRUE(pool->CanSpawn("snow_fox"));

  auto& rows = Get<MonsterCharacteristicsContainer>()->Items;
  std::erase_if(rows, [](const auto& row) { return row->Id == "snow_fox"; });
  Get<MonsterCharacteristicsContainer>()->ClearCache();
  const auto request = New<AllySpawningRequestData>();
  request->AllyTypeName = "snow_fox";
  EXPECT_FALSE(Get<AllyFactory>()->Create(Entities()->RequestEntityId(), request, Hero(), false, 0).first);
  EXPECT_TRUE(pool->CanSpawn("snow_fox"));
}

// What the fallen drop makes a level now and then, and its choice stands in the way to the gate: takes a card of each
// choice that opens as the room ends.
void TakeTheCardsOfTheRoomsEnd(drive::Driver& player) {
  for (float waited = 0; waited < 4; waited += 0.1f) {
    player.Wait(0.1f);
    if (!player.IsScreenOpen(ScreensNames::AbilityChoose)) continue;
    player.Wait(1);
    player.Tap("card1");
  }
}

// Each monster that follows the hero, before a fight or after one, makes way by a step more than the one before it.
// Their views are pooled: a room whose monsters come out of the last room's views starts their crowd as that room did,
// and not a step further on for every follow that the views have served.
using PooledMonstersTest = RoomTest;

TEST_F(PooledMonstersTest, AMonsterStartsItsSecondRoomMakingWayAsItDidItsFirst) {
  const std::string grid = "s...s...s\n.........\n.........\n.........\n.........\n.........\n....@....";
  std::map<const EnemyView*, int> first;
  for (int room = 0; room < 3; ++room) {
    if (room == 0) {
      PlayRoom(grid);
      SetNextRooms(grid);
    } else {
      WalkOnToTheNextRoom();
    }
    ASSERT_TRUE(StepUntil([] { return Enemies().size() == 3 && Stage() >= GameStage::Battle; }, 5));
    for (const Ref<Entity>& slime : Enemies()) {
      const Ref<EnemyView> view = slime->GameObjectController.As<EnemyView>();
      const int priority = view->GetNavMeshAgent()->avoidancePriority;
      if (room == 0) first[view.Get()] = priority;
      ASSERT_TRUE(first.contains(view.Get())) << "room " << room << " made a new view";
      EXPECT_EQ(priority, first[view.Get()]) << "room " << room;
      slime->GetComponent<AIComponent>()->AI->SetPlayerFollowMovementStates();
    }
    PlayerFollowMovementState::ResetCounter();
    std::set<int> following;
    for (const Ref<Entity>& slime : Enemies())
      following.insert(slime->GameObjectController.As<EnemyView>()->GetNavMeshAgent()->avoidancePriority);
    ASSERT_EQ(following.size(), 3u) << "the followers make way alike";
    StrikeDownTheEnemies();
    TakeTheCardsOfTheRoomsEnd(player);
  }
}

TEST(AimLineViewTest, SplitsLongStretchesUntilItsBufferIsFull) {
  const std::array line{Vector3::Zero, Vector3(0, 0, 7)};
  std::array<Vector3, 5> points;
  size_t count = 0;
  EXPECT_TRUE(AimLineView::CanSplitByDistancePointsNonAlloc(line, 2, points, count));
  EXPECT_EQ(points[3], Vector3(0, 0, 6));
  EXPECT_EQ(points[4], line[1]);
  EXPECT_FALSE(AimLineView::CanSplitByDistancePointsNonAlloc(line, 1, points, count));
  EXPECT_EQ(count, points.size());
}

// Three bouncing lines that cross the hero's place in the same second leave him nowhere to step: a room's flame skulls
// draw their waits wide enough that, room after room, they mostly begin their lines, which show for 0.8 seconds,
// apart.
using FlameSkullsTest = RoomTest;

TEST_F(FlameSkullsTest, ARoomsSkullsMostlyBeginTheirLinesApart) {
  const std::string grid = "s...s...s\n.........\n.........\n.........\n.........\n.........\n....@....";
  const std::string legend = "{s: flame_skull}";
  int together = 0;
  for (int room = 0; room < 10; ++room) {
    if (room == 0) {
      PlayRoom(grid, legend);
      SetNextRooms(grid, legend);
    } else {
      WalkOnToTheNextRoom();
    }
    ASSERT_TRUE(StepUntil([] { return Enemies().size() == 3; }, 5));
    Toughen(Hero());
    HoldFire();
    std::vector<Ref<MonsterAI>> skulls;
    for (const Ref<Entity>& skull : Enemies()) skulls.push_back(skull->GetComponent<AIComponent>()->AI);
    std::vector<float> firstLines(skulls.size(), -1);
    for (float waited = 0; waited < 8 && std::ranges::count(firstLines, -1.0f) > 0; waited += 0.02f) {
      StepSeconds(0.02f);
      for (size_t i = 0; i < skulls.size(); ++i) {
        if (firstLines[i] < 0 && skulls[i]->CurrentState().Is<BeforeAttackState>()) firstLines[i] = waited;
      }
    }
    ASSERT_EQ(std::ranges::count(firstLines, -1.0f), 0) << "a skull drew no line in room " << room;
    const auto [first, last] = std::ranges::minmax(firstLines);
    together += last - first < 0.8f;
    StrikeDownTheEnemies();
    TakeTheCardsOfTheRoomsEnd(player);
  }
  EXPECT_LE(together, 6) << "of ten rooms";
}

}  // namespace
}  // namespace torvane
