#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/imposed_states.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/presentation/vfx/vfx_view.h"
#include "support/game/loadout_test.h"

namespace torvane {
namespace {

/// The states that a worn item's hits put an enemy in, and those that they hold off.
using StateMechanicsTest = LoadoutTest;

TEST_F(StateMechanicsTest, TheClubFrightensOnceUntilTheStateEnds) {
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

// A monster that dies under a state, of anything but the hero's blow, hands his view back to the pool as he fades, and
// the next of his kind may rise in it while the state's time still runs: the state must take its glow away with him.
TEST_F(StateMechanicsTest, AStateTakesItsGlowAwayWithAMonsterWhoDiesUnderIt) {
  Wear({"bog_flask", "iron_cleaver"});
  Ref<Entity> fallen = StartFight(kTwoSlimes, 2);
  struct Case {
    const char* state;
    const char* weapon;
    float seconds;
  };
  for (const Case& c : {Case{"fear", "WeaponFast", 2.5f}, Case{"viper bite", "WeaponHeavy", 1.5f}}) {
    SCOPED_TRACE(c.state);
    Hit(fallen, c.weapon);
    StepSeconds(0.1f);
    const Ref<BaseGameObjectController> view = fallen->GameObjectController;
    const Ref<Transform> ring = EnemyViewOf(fallen)->VFXGrid();
    const auto glows = [&] { return ring->GetComponentsInChildren<VFXView>().size(); };
    ASSERT_EQ(glows(), 1u);
    Kill(fallen);
    // He fades, and his view goes back to the pool, well within the state's time.
    ASSERT_TRUE(StepUntil([&] { return !view->GetSceneObject()->ActiveSelf(); }, 1));
    const Ref<Entity> next = SpawnPooledMonster("moss_slime", 4, 8);
    ASSERT_EQ(next->GameObjectController, view) << "the next slime rose in a view of his own";

    Toughen(next);
    Hit(next, c.weapon);
    StepSeconds(0.1f);
    ASSERT_EQ(StatesOn(next), 1);
    EXPECT_EQ(glows(), 1u) << "the next slime wore the last one's state besides his own";
    // The first state's time runs out, and the second's not yet.
    StepSeconds(c.seconds * 0.6f);
    EXPECT_EQ(StatesOn(next), 1);
    EXPECT_EQ(glows(), 1u) << "the second slime's state lost its glow";
    StepSeconds(c.seconds * 0.5f);
    ASSERT_EQ(StatesOn(next), 0);
    fallen = next;
  }
}

TEST_F(StateMechanicsTest, BossesAreNeverPutInAState) {
  Wear({"iron_cleaver"});
  const Ref<Entity> enemy = StartFight();
  MakeBoss(enemy);
  Hit(enemy, "WeaponFast");
  StepSeconds(0.1f);
  EXPECT_EQ(StatesOn(enemy), 0);
}

TEST_F(StateMechanicsTest, TheViperFangParalysesOnHeavyHitsAndHoldsOffOtherStates) {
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

TEST_F(StateMechanicsTest, TheWolfWhipBlindsAnArcherButOnlyDazesABrawler) {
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

TEST_F(StateMechanicsTest, ThePumpkinBoySmashesButNeverFrightensABoss) {
  Wear({"pumpkin_boy"});
  const Ref<Entity> enemy = StartFight();
  Pacify(enemy);
  MakeBoss(enemy);
  const float health = Health(enemy);
  for (int i = 0; i < 500; ++i) {
    Place(enemy, PositionOf(Hero()) + Vector3::Forward * 4);
    Step(1);
    ASSERT_EQ(StatesOn(enemy), 0);
  }
  EXPECT_LT(Health(enemy), health);
}

// A pumpkin's smash frightens the monsters in its circle one a frame, and one who falls before his turn comes is
// frightened no more: his corpse would run off from the smash as it fades.
TEST_F(StateMechanicsTest, APumpkinsSmashFrightensNoMonsterWhoFellBeforeHisTurn) {
  Content::AddFile("effects/test/SureFright.yaml",
                   "{type: PumpkinBoyAttackEffect, effectChance: 1, vfxDuration: 2, fearVfxName: vfx_FearState, "
                   "fearPeriodicEffect: effects/loadout/FearState}");
  const Ref<Entity> aimed = StartFight(kTwoSlimes, 2);
  const std::vector<Ref<Entity>> slimes = Enemies();
  for (const Ref<Entity>& slime : slimes) {
    Pacify(slime);
    Place(slime, PositionOf(Hero()) + Vector3::Forward * 4 + Vector3::Right * (slime == aimed ? -1.f : 1.f));
  }
  Hero()->GetComponent<AimComponent>()->data.aimEnemyId = aimed->Id;
  Params(Hero()).SetFloat("DmgAreaMeters", 4);
  Params(Hero()).SetFloat("DmgAreaDegrees", 360);
  StepSeconds(0.1f);

  const Shared<BaseEffect> smash =
      Get<BaseEffectFactory>()->Create(Assets::FindByName<BaseEffect>("effects", "SureFright"));
  smash->InitEffect(Hero(), Entities());
  smash->DoAction(Hero(), Entities());
  // The first of the two is frightened at once; the other falls before the next frame.
  const auto frightened = std::ranges::find_if(slimes, [](const Ref<Entity>& slime) { return StatesOn(slime) > 0; });
  ASSERT_NE(frightened, slimes.end());
  const Ref<Entity> fallen = *frightened == slimes[0] ? slimes[1] : slimes[0];
  ASSERT_EQ(StatesOn(fallen), 0);
  const Ref<BaseGameObjectController> body = fallen->GameObjectController;
  const Vector3 where = body->GetTransform()->Position();
  Kill(fallen);
  for (int frame = 0; frame < 25; ++frame) {
    Step(1);
    ASSERT_EQ(StatesOn(fallen), 0) << frame;
  }
  EXPECT_LT(Vector3::Distance(body->GetTransform()->Position(), where), 0.01f) << "his corpse ran off in fright";
}

}  // namespace
}  // namespace torvane
