#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/core/ecs/entity.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/effects_book.h"
#include "game/effects/hazards/enemy_mech_effect.h"
#include "game/effects/hazards/trail_damage_effect.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/statuses/freeze.h"
#include "game/effects/statuses/lightning_effects.h"
#include "game/effects/system/effect_factory.h"
#include "game/run/player_progress.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "support/game/room_test.h"
#include "support/window_shapes.h"

namespace torvane {
namespace {

/// One tough monster that stands still, and a hero who holds his fire.
class StatusesTest : public RoomTest {
 protected:
  void Begin() {
    _enemy = FaceAStillMonster("....s....\n.........\n.........\n....@....");
    HoldFire();
    Params(_enemy).SetFloat("health", 10000);
    StepSeconds(2);
  }

  Ref<BaseEffect> Asset(const char* name) { return Get<EffectsBook>()->GetConfigByName(name); }

  /// How far the cold has gone on the monster.
  Freeze::FreezeState Cold() const { return Freeze::GetFreezeState(Params(_enemy)); }

  /// The monster's configured numbers, which a chill stretches.
  ParametersDataCollection& Limits() const {
    return *_enemy->GetComponent<CharacteristicsComponent>()->data.CharacteristicsConfig->MainParams;
  }

  void Inflict(const char* status, float damage) {
    Get<ElementalEffectFactory>()->CreateElementalEffectOnEnemy(_enemy->Id, Entities(), Asset(status), damage, false);
  }

  Ref<Entity> _enemy;
};

TEST_F(StatusesTest, AWeakerBurnAddsNothingAndABurnEnds) {
  Begin();
  const auto lossFrom = [this](std::initializer_list<float> burns) {
    const float before = Health(_enemy);
    for (const float damage : burns) Inflict("Burn", damage);
    StepSeconds(8);
    return before - Health(_enemy);
  };
  const float alone = lossFrom({10});
  EXPECT_GT(alone, 0);
  EXPECT_NEAR(lossFrom({10, 8}), alone, 0.1f);
  EXPECT_NEAR(lossFrom({}), 0, 0.1f);
}

// Two slows add up for as long as the longer lasts, fading time included, and then leave the monster's pace as it was.
TEST_F(StatusesTest, TwoSlowsAddUpUntilTheyEndAndThenLeaveNothing) {
  Begin();
  const auto slow = [this] {
    const Shared<BaseEffect> mud = Get<BaseEffectFactory>()->Create(Asset("MudSlow"));
    mud->InitEffect(_enemy, Entities());
    Get<EffectFactory>()->CreateTickableEntity(mud, _enemy->Id);
  };
  const auto pace = [this] {
    return _enemy->GetComponent<MovementComponent>()->data.MovementMultiplierCollection.Data.GetOr(_enemy->Id);
  };
  slow();
  StepSeconds(1);
  slow();
  StepSeconds(1.4f);  // the first fades, and still slows
  EXPECT_NEAR(pace(), -0.7f, 1e-4f);
  StepSeconds(0.3f);  // it has run its 2 s and its half second of fading
  EXPECT_NEAR(pace(), -0.35f, 1e-4f);
  StepSeconds(1);
  EXPECT_NEAR(pace(), 0, 1e-4f);
}

// The frost on the screen shows for as long as a chill slows the hero: a second chill that comes before the first has
// run out keeps it there, when the first ends, until its own time is up.
TEST_F(StatusesTest, TheFrostOnTheScreenLastsAsLongAsTheLastChillOnTheHero) {
  // A wraith, whose spray chills, has the room pool the frost.
  PlayRoom("....f....\n.........\n.........\n....@....", "{f: frost_wraith_elite}");
  StillFight(1);
  const auto chill = [] {
    const Shared<BaseEffect> frost = Get<BaseEffectFactory>()->Create(Get<EffectsBook>()->GetConfigByName("FrostSlow"));
    frost->InitEffect(Hero(), Entities());
    Get<EffectFactory>()->CreateTickableEntity(frost, Hero()->Id);
  };
  const auto frosted = [] { return Get<ScreenManager>()->IsScreenOpen(ScreensNames::SlownessViewScreen); };
  chill();
  StepSeconds(1.5f);
  ASSERT_TRUE(frosted());
  chill();
  StepSeconds(1.2f);  // the first has run its 2 s and its half second of fading
  EXPECT_TRUE(frosted());
  StepSeconds(1.5f);
  EXPECT_FALSE(frosted());

  // A fall takes every chill off him, and the frost with them.
  chill();
  chill();
  StepSeconds(0.5f);
  ASSERT_TRUE(frosted());
  Get<LocalDataBase>()->PlayerProgress->SetReviveCount(0);
  Kill(Hero());
  StepSeconds(0.1f);
  EXPECT_FALSE(frosted());
  EXPECT_NEAR(Hero()->GetComponent<MovementComponent>()->data.MovementMultiplierCollection.Data.GetOr(Hero()->Id), 0,
              1e-4f);
}

// The frost lies round the middle of the window, all of it in sight, in every shape: spread by the width alone, a wide
// window's sent all but one snowflake above and below its edges.
TEST_F(StatusesTest, TheFrostLiesWithinTheWindowInEveryShape) {
  PlayRoom("....f....\n.........\n.........\n....@....", "{f: frost_wraith_elite}");
  StillFight(1);
  for (const Vector2Int window : kEveryWindowShape) {
    Screen::SetSize(window);
    StepSeconds(0.1f);
    const Shared<BaseEffect> frost = Get<BaseEffectFactory>()->Create(Get<EffectsBook>()->GetConfigByName("FrostSlow"));
    frost->InitEffect(Hero(), Entities());
    Get<EffectFactory>()->CreateTickableEntity(frost, Hero()->Id);
    StepSeconds(0.5f);
    const Ref<ScreenBase> screen = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::SlownessViewScreen);
    ASSERT_TRUE(screen && screen->IsActive()) << ShapeName(window);
    // A pixel's give for the rounding of the layout.
    const Rect view(-1, -1, static_cast<float>(window.x) + 2, static_cast<float>(window.y) + 2);
    int flakes = 0;
    for (const Ref<Image>& image : screen->GetComponentsInChildren<Image>()) {
      if (!image->Enabled() || !image->GetSprite()) continue;
      ++flakes;
      const Rect flake = image->GetRectTransform()->ScreenRect();
      EXPECT_TRUE(view.Contains(flake.Min()) && view.Contains(flake.Max()))
          << ShapeName(window) << ": a snowflake reaches out of sight, from " << flake.Min() << " to " << flake.Max();
    }
    EXPECT_EQ(flakes, 3) << ShapeName(window);
    StepSeconds(3);
    ASSERT_FALSE(screen->IsActive()) << ShapeName(window);
  }
}

TEST_F(StatusesTest, ChillBecomesFreezeAndLeavesTheTimingsAsTheyWere) {
  Begin();
  // The configured timing is the limit, and the character's own is the count that runs up to it.
  ParametersDataCollection& limits = Limits();
  limits.SetFloat("timeAttackMax", 1);
  limits.SetFloat("timeBeforeAttack", 2);
  Inflict("Chill", 0);
  Params(_enemy).SetFloat("timeBeforeAttack", 0.5f);
  StepSeconds(0.1f);
  EXPECT_EQ(Cold(), Freeze::FreezeState::Chill);
  EXPECT_FLOAT_EQ(limits.FloatOr("timeAttackMax"), 1.3f);
  EXPECT_FLOAT_EQ(limits.FloatOr("timeBeforeAttack"), 2.6f);
  EXPECT_NEAR(Params(_enemy).FloatOr("timeBeforeAttack"), 0.5f, 0.11f);
  for (int hit = 0; hit < 100 && Cold() != Freeze::FreezeState::Freezed; ++hit) {
    Inflict("Chill", 0);
    StepSeconds(0.1f);
  }
  EXPECT_EQ(Cold(), Freeze::FreezeState::Freezed);
  StepSeconds(6);
  EXPECT_EQ(Cold(), Freeze::FreezeState::None);
  EXPECT_NEAR(limits.FloatOr("timeAttackMax"), 1, 0.001f);
  EXPECT_NEAR(limits.FloatOr("timeBeforeAttack"), 2, 0.001f);
}

// A comet's field gives a monster back his pace as it lets him go, slowed by a chill that came meanwhile, and not by
// one that went.
TEST_F(StatusesTest, AFieldLetsAMonsterGoAsChilledAsHeIsThen) {
  Begin();
  const Ref<NavMeshAgent> agent = EnemyViewOf(_enemy)->GetNavMeshAgent();
  const float speed = Params(_enemy).FloatOr("MovementSpeed");
  ASSERT_GT(speed, 0);
  Params(Hero()).SetFloat("DmgAreaMeters", 2);
  const auto bind = [] {
    const Shared<BaseEffect> comet =
        Get<BaseEffectFactory>()->Create(Assets::FindByName<BaseEffect>("effects", "BindingComet"));
    comet->InitEffect(Hero(), Entities());
    comet->DoAction(Hero(), Entities());
  };
  const float chilled = speed * (1 - Params(_enemy).FloatOr("FreezeImmuneStateMovementSlowCoef", 0.3f));

  agent->speed = speed;
  bind();
  StepSeconds(2);
  ASSERT_EQ(Params(_enemy).FloatOr("MovementSpeed"), 0);
  ASSERT_EQ(agent->speed, 0);
  Inflict("Chill", 0);  // for 2 s, past the field's 3
  StepSeconds(1.2f);
  ASSERT_EQ(Cold(), Freeze::FreezeState::Chill);
  EXPECT_NEAR(agent->speed, chilled, 1e-3f);
  StepSeconds(3);

  ASSERT_EQ(Cold(), Freeze::FreezeState::None);
  agent->speed = speed;
  Inflict("Chill", 0);
  StepSeconds(0.2f);
  bind();
  StepSeconds(3.2f);
  ASSERT_EQ(Cold(), Freeze::FreezeState::None);
  EXPECT_NEAR(agent->speed, speed, 1e-3f);
}

// A monster frozen solid is heard to freeze: the ice that closes on him cracks, once, and a chill alone makes no sound.
TEST_F(StatusesTest, AFreezeCracksAsTheIceClosesAndAChillIsQuiet) {
  Begin();
  std::vector<std::string> sounds;
  Audio::Started().Subscribe(kNoOwner, [&](const std::string& path) {
    if (!path.starts_with("event:/Music/")) sounds.push_back(path);
  });
  Inflict("Chill", 0);
  StepSeconds(0.5f);
  ASSERT_EQ(Cold(), Freeze::FreezeState::Chill);
  EXPECT_TRUE(sounds.empty()) << testing::PrintToString(sounds);
  StepSeconds(4);
  Inflict("Frostbite", 0);
  StepSeconds(0.1f);
  ASSERT_EQ(Cold(), Freeze::FreezeState::Freezed);
  EXPECT_EQ(sounds.size(), 1u) << testing::PrintToString(sounds);
}

TEST_F(StatusesTest, AFreezeAtOnceTakesOffOnlyAChillThatWasThere) {
  Begin();
  ParametersDataCollection& limits = Limits();
  limits.SetFloat("timeBeforeAttack", 2);
  const auto thawed = [&] {
    EXPECT_NEAR(limits.FloatOr("timeBeforeAttack"), 2, 0.001f);
    EXPECT_FLOAT_EQ(Params(_enemy).FloatOr("FreezeImmuneStateMovementSlowCoef"), 0);
  };
  // A fresh monster: nothing was slowed, so nothing is sped up.
  const Ref<NavMeshAgent> agent = _enemy->GameObjectController.As<EnemyView>()->GetNavMeshAgent();
  const float speed = agent->speed;
  Inflict("Frostbite", 0);
  StepSeconds(0.1f);
  EXPECT_EQ(Cold(), Freeze::FreezeState::Freezed);
  EXPECT_FLOAT_EQ(agent->speed, speed);
  thawed();
  StepSeconds(1.5f);
  EXPECT_EQ(Cold(), Freeze::FreezeState::None);
  thawed();
  // A chilled one, once its resistance is over: the chill comes off once, and the freeze holds.
  StepSeconds(4);
  Inflict("Chill", 0);
  StepSeconds(0.5f);
  ASSERT_EQ(Cold(), Freeze::FreezeState::Chill);
  EXPECT_FLOAT_EQ(limits.FloatOr("timeBeforeAttack"), 2.6f);
  Inflict("Frostbite", 0);
  StepSeconds(0.1f);
  EXPECT_EQ(Cold(), Freeze::FreezeState::Freezed);
  thawed();
  StepSeconds(8);
  EXPECT_EQ(Cold(), Freeze::FreezeState::None);
  thawed();
}

TEST_F(StatusesTest, ASizeChangeComesOffWithItsEffect) {
  Begin();
  const auto agent = _enemy->GameObjectController.Cast<EnemyView>()->GetNavMeshAgent();
  const float radius = agent->radius;
  const auto trait = Get<BaseEffectFactory>()->Create<EnemyMechEffect>(Asset("EnemyAddSizeChangeEffect"));
  trait->SetParameters(std::vector<std::string>{"2"});
  trait->InitEffect(_enemy, Entities());
  EXPECT_FLOAT_EQ(agent->radius, 2 * radius);
  trait->Destroy();
  EXPECT_FLOAT_EQ(agent->radius, radius);
}

TEST_F(StatusesTest, AShellTakesNoDamageWhileItsMonsterWindsUp) {
  Begin();
  Get<BaseEffectFactory>()->Create(Asset("EnemyShellCoverEffect"))->InitEffect(_enemy, Entities());
  const auto hurts = [this](const Ref<BaseAiState>& state) {
    _enemy->GetComponent<AIComponent>()->AI->OnSwitchState.Raise(state);
    const float before = Health(_enemy);
    Get<ICharacteristicsManager>()->DealDamage(50, _enemy, Hero()->Id, Entities(), Tag::Player);
    return Health(_enemy) < before;
  };
  EXPECT_FALSE(hurts(New<BeforeAttackState>()));
  EXPECT_TRUE(hurts(nullptr));
}

TEST_F(StatusesTest, ATrailHurtsOnlyWhereItsMonsterHasWalked) {
  Begin();
  const auto trail = Get<BaseEffectFactory>()->Create<TrailDamageEffect>(New<TrailDamageEffect>());
  trail->SetData(TrailDamageEffect::Data{.Damage = 5, .LifeTime = 3, .Period = 1, .VFXName = "enemy_death"});
  trail->InitEffect(_enemy);
  Get<EffectFactory>()->CreateTickableEntity(trail, _enemy->Id);
  const float health = Health(Hero());
  for (const int x : {1, 7}) {
    Place(_enemy, CellCenter(x, 2));
    StepSeconds(0.1f);
  }
  EXPECT_EQ(Health(Hero()), health);
  Place(Hero(), CellCenter(1, 2));
  StepSeconds(1.1f);
  EXPECT_LT(Health(Hero()), health);
}

// A burn of 2 s that bites every half second bites four times, alike, and is gone; one on a monster that turns
// invulnerable goes out at once.
TEST_F(StatusesTest, ABurnBitesItsCountOfTimesAndGoesOutOnAnInvulnerableMonster) {
  Begin();
  std::vector<float> bites;
  Get<ICharacteristicsManager>()->OnDealDamage().Subscribe(Hero(), [this, &bites](const DamageSendData& record) {
    if (record.Receiver == _enemy && record.DamageType == DamageType::fire) bites.push_back(record.DamageValue);
  });
  Inflict("Burn", 10);
  StepSeconds(8);
  ASSERT_EQ(bites.size(), 4u);
  EXPECT_EQ(std::ranges::count(bites, bites.front()), 4);

  bites.clear();
  Inflict("Burn", 10);
  StepSeconds(0.1f);
  Params(_enemy).SetInt("Invulnerability", 1);
  StepSeconds(0.1f);
  Params(_enemy).SetInt("Invulnerability", 0);
  StepSeconds(3);
  EXPECT_EQ(bites.size(), 1u) << "the burn went on after the monster turned invulnerable";
}

TEST_F(StatusesTest, ABossIsChilledButNeverFrozenSolid) {
  Begin();
  MakeBoss(_enemy);
  Inflict("Frostbite", 0);
  StepSeconds(0.1f);
  EXPECT_EQ(Cold(), Freeze::FreezeState::Chill) << "a freeze at once only chills a boss";
  for (int hit = 0; hit < 100; ++hit) {
    Inflict("Chill", 0);
    StepSeconds(0.1f);
    ASSERT_NE(Cold(), Freeze::FreezeState::Freezed) << hit;
  }
}

// For a moment after a first chill, and for longer after a thaw, ice hits chill a monster but cannot freeze it.
TEST_F(StatusesTest, AFreshChillAndAThawResistFreezingForAWhile) {
  Begin();
  for (int round = 0; round < 8; ++round) {
    Inflict("Chill", 0);
    for (int hit = 0; hit < 2; ++hit) {
      StepSeconds(0.1f);
      Inflict("Chill", 0);
    }
    StepSeconds(0.05f);
    ASSERT_EQ(Cold(), Freeze::FreezeState::Chill) << "round " << round;
    StepSeconds(2.5f);
    ASSERT_EQ(Cold(), Freeze::FreezeState::None) << "round " << round;
  }

  StepSeconds(4);
  Inflict("Frostbite", 0);
  StepSeconds(0.1f);
  ASSERT_EQ(Cold(), Freeze::FreezeState::Freezed);
  StepSeconds(1.5f);
  ASSERT_EQ(Cold(), Freeze::FreezeState::None);
  Inflict("Frostbite", 0);
  StepSeconds(0.1f);
  EXPECT_EQ(Cold(), Freeze::FreezeState::Chill) << "the thawed monster resists a second freeze";
  StepSeconds(6);
  Inflict("Frostbite", 0);
  StepSeconds(0.1f);
  EXPECT_EQ(Cold(), Freeze::FreezeState::Freezed) << "and its resistance wears off";
}

// The pools hand a fallen monster's view to the next of its kind, which must move at its own pace and from its first
// pose, whatever cold the first one fell in.
TEST_F(StatusesTest, AMonsterThatFallsChilledOrFrozenHandsItsViewOnUnslowed) {
  _enemy = FaceAStillMonster("....s....\n.........\ns........\n....@....");
  HoldFire();
  Toughen(Enemies().at(1));
  for (const char* status : {"Chill", "Frostbite"}) {
    PoolMonsters("moss_slime", 1);
    Inflict(status, 0);
    StepSeconds(0.1f);
    ASSERT_NE(Cold(), Freeze::FreezeState::None) << status;
    const Ref<EnemyView> view = _enemy->GameObjectController.Cast<EnemyView>();
    Kill(_enemy);
    ASSERT_TRUE(StepUntil([&] { return !view->GetSceneObject()->ActiveSelf(); }, 5)) << status;
    _enemy = SpawnPooledMonster("moss_slime", 4, 1);
    ASSERT_EQ(_enemy->GameObjectController, view) << status;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(view->GetAnimator()->speed, 1) << status;
    EXPECT_FALSE(view->GetAnimator()->GetCurrentStateInfo().IsName("Death")) << status;
  }
}

// Lightning that is still on its way when the hero falls strikes nobody more: the fight stands still while he lies
// there, and its later steps hurt, and could win, a room in which nothing else may.
TEST_F(StatusesTest, LightningOnItsWayWhenTheHeroFallsStrikesNoMore) {
  const Ref<Entity> first = FaceAStillMonster("...s.s...\n.........\n.........\n....@....");
  HoldFire();
  ASSERT_TRUE(StepUntil([] { return Enemies().size() == 2; }, 5));
  for (const Ref<Entity>& monster : Enemies()) {
    Pacify(monster);
    Params(monster).SetFloat("health", 10000);
  }
  Params(Hero()).SetFloat("ShellRange", 30);
  StepSeconds(1);
  const auto lightning = Get<BaseEffectFactory>()->Create<StepChainElectric>(Asset("CracklingLightning"));
  lightning->SetTag(Tag::Player);
  lightning->SetDamage(30, 20);
  lightning->InitEffect(first);
  Get<EffectFactory>()->TickOrRun(lightning, first);
  StepSeconds(0.1f);
  ASSERT_LT(Health(first), 10000) << "the lightning never struck";

  Kill(Hero());
  Step();
  std::vector<float> health;
  for (const Ref<Entity>& monster : Enemies()) health.push_back(Health(monster));
  StepSeconds(3);
  for (size_t i = 0; i < health.size(); ++i) EXPECT_EQ(Health(Enemies().at(i)), health[i]) << i;
}

}  // namespace
}  // namespace torvane
