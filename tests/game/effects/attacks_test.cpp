#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/scene/scene.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/attacks/distance_att_effect.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/main_weapon_shell_data_manager.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/shells/shells_config.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/statuses/chill_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/vfx/crack_spawner.h"
#include "support/game/arena_test.h"

namespace torvane {

namespace {

class AttacksTest : public ArenaTest {
 protected:
  static void Arm(const Ref<Entity>& caster, const char* shell) { ArmForAnyAttack(Params(caster), shell); }

  /// One plain shot of the hero's, flown to its end.
  void Shoot(const std::string& attack = "PlainShot") {
    Arm(hero, "HeroBolt");
    Cast(attack, hero);
    StepSeconds(2);
    EXPECT_EQ(TickingEffects(), 0);
  }

  BulletData& Abilities() { return battle->Resolve<MainWeaponShellDataManager>()->BulletData; }
};

TEST_F(AttacksTest, EachAttackHurtsOnlyTheOtherSideAndLeavesNothingAlsoFromThePool) {
  const Ref<Entity> monster = AddMonster({0, 0, 4});
  const Ref<Entity> bystander = AddMonster({0, 0, -12});
  hero->GetComponent<AimComponent>()->data.aimEnemyId = monster->Id;
  monster->AddComponent<BeforeAttackStateDataComponent>()->SpawnVisualIndicatorData = {{2, Vector3::Zero}};
  Arm(hero, "HeroBolt");
  for (const char* engine : {"StraightShell", "HitScanShell"})
    links->GamePool->EffectPool->PrewarmEffect(Asset(engine), 1);
  // A zone that cannot be seen does not hurt, and the room that would pool its view is not built here.
  for (const char* zone : {"SlushField", "EmberField"})
    Await(PoolMissingVfx(links, Asset(zone)->GetGamePoolPrewarmData(1, {})));

  const std::string attacks[] = {"MonsterShot",     "MonsterScatter",      "MonsterBeam",  "MonsterSwipe",
                                 "MonsterSlam",     "MonsterThrust",       "MonsterBlast", "MonsterBarrage",
                                 "MonsterFissures", "MonsterSlushBarrage", "PlainShot",    "QuickdrawShot",
                                 "EmberVolley",     "VenomSweep",          "FrostSweep",   "CometEmbers"};
  for (const std::string& attack : attacks) {
    SCOPED_TRACE(attack);
    const auto [caster, target] = attack.starts_with("Monster") ? std::pair(monster, hero) : std::pair(hero, monster);
    Arm(monster, attack == "MonsterBeam" ? "EnemyBeam" : "EnemyOrb");
    links->GamePool->EffectPool->PrewarmEffect(Asset(attack), 1);
    Ref<BaseEffect> copies[2];
    for (Ref<BaseEffect>& copy : copies) {
      const float casterBefore = Lost(caster);
      const float targetBefore = Lost(target);
      copy = Cast(attack, caster);
      StepSeconds(1.5f);
      EXPECT_GT(Lost(target), targetBefore);
      EXPECT_EQ(Lost(caster), casterBefore);
      EXPECT_TRUE(StepUntil([this] { return TickingEffects() == 0; }, 10));  // a status outlasts its blow
    }
    EXPECT_EQ(copies[0], copies[1]);
  }
  EXPECT_EQ(Lost(bystander), 0);
}

TEST_F(AttacksTest, AShellStopsAtTheFirstEnemyUnlessItPierces) {
  const Ref<Entity> touching = AddMonster({0, 0, 0.8f});  // nearer than where shells start
  const Ref<Entity> behind = AddMonster({0, 0, 8});
  Shoot();
  EXPECT_GT(Lost(touching), 0);
  EXPECT_EQ(Lost(behind), 0);

  Abilities().PiercingCount = 1;
  Abilities().PiercingDamageFadingCoefficient = 0.5f;
  const float before = Lost(touching);
  Shoot();
  EXPECT_NEAR(Lost(behind), (Lost(touching) - before) / 2, 1);
}

// Two enemies on one spot are touched in the same step: the shell that stops at the first hurts the other no more.
TEST_F(AttacksTest, AShellThatTouchesTwoEnemiesAtOnceHurtsOne) {
  const Ref<Entity> first = AddMonster({0, 0, 6});
  const Ref<Entity> second = AddMonster({0, 0, 6});
  Shoot();
  EXPECT_GT(Lost(first) + Lost(second), 0);
  EXPECT_EQ(std::min(Lost(first), Lost(second)), 0);
}

TEST_F(AttacksTest, ARicochetCountsDown) {
  const Ref<Entity> first = AddMonster({0, 0, 6});
  const Ref<Entity> second = AddMonster({4, 0, 6});
  const Ref<Entity> third = AddMonster({4, 0, 9});
  Abilities() = {
      .BouncingAndRicochetCount = 4, .RicochetCount = 1, .RicochetDamageFadingCoefficient = 0.3f, .RicochetRange = 7};
  Shoot();
  EXPECT_GT(Lost(first), 0);
  EXPECT_NEAR(Lost(second), Lost(first) * 0.7f, 1);
  EXPECT_EQ(Lost(third), 0);
}

TEST_F(AttacksTest, AWallStopsAShellUnlessItBounces) {
  AddWall({0, 3, 5}, {10, 10, 1});
  const Ref<Entity> sheltered = AddMonster({0, 0, 8});
  const Ref<Entity> behindHero = AddMonster({0, 0, -4});
  Shoot();
  EXPECT_EQ(Lost(sheltered) + Lost(behindHero), 0);

  Abilities() = {.BouncingCount = 2, .BouncingAndRicochetCount = 4};
  Shoot();
  EXPECT_EQ(Lost(sheltered), 0);
  EXPECT_GT(Lost(behindHero), 0);
}

TEST_F(AttacksTest, ABouncingHitScanShotEndsAtWhatStopsIt) {
  const Ref<Entity> first = AddMonster({0, 0, 5});
  const Ref<Entity> behind = AddMonster({0, 0, 9});
  AddWall({0, 3, 12}, {10, 10, 1});
  Abilities() = {.BouncingCount = 2, .BouncingAndRicochetCount = 4};
  Shoot("QuickdrawShot");
  EXPECT_GT(Lost(first), 0);
  EXPECT_EQ(Lost(behind), 0);
}

TEST_F(AttacksTest, AHitScanShotThatMayRicochetStopsAtAWallItCannotBounceOff) {
  AddWall({0, 3, 3}, {10, 10, 1});
  const Ref<Entity> behind = AddMonster({0, 0, 6});
  Abilities() = {.BouncingAndRicochetCount = 4, .RicochetCount = 1, .RicochetRange = 7};
  Shoot("QuickdrawShot");
  EXPECT_EQ(Lost(behind), 0);
}

// A shot's view runs along its points, one a frame, and goes back to its pool a while after the shot has ended: in slow
// frames, while it still has points to go. Back there, it is the next shot's or nobody's, and the run leaves it alone.
TEST_F(AttacksTest, AHitScanShotsRunEndsAsItsViewGoesBackToItsPool) {
  for (const float z : {3.f, 5.f, 7.f, 9.f}) AddMonster({0, 0, z});
  Abilities() = {.PiercingCount = 3};
  Arm(hero, "HeroBeam");
  Cast("QuickdrawShot", hero);
  Step();
  const auto out = SceneManager::FindObjectsOfType<ShellView>();
  ASSERT_EQ(out.size(), 1u);
  const Ref<ShellView> view = out.front();
  const Vector3 start = view->Position();
  Step();
  ASSERT_GT(view->Position().z, start.z);
  ASSERT_LT(view->Position().z, 8);  // with monsters still ahead of it

  const Ref<ShellViewPool> pool = links->GamePool->ShellViewPool;
  ASSERT_TRUE(pool->TryDespawnByGameObject(view->GetSceneObject()));
  Ref<ShellView> next;
  next = pool->TrySpawn("HeroBeam");
  ASSERT_TRUE(next);
  ASSERT_EQ(next, view);
  next->GetTransform()->SetPosition({5, 3, 0});
  next->GetSceneObject()->SetActive(true);
  Step(3);
  EXPECT_EQ(view->Position(), Vector3(5, 3, 0));
}

// Two fields that overlap hold a monster until the last of them has gone.
TEST_F(AttacksTest, OverlappingFieldsLetAMonsterGoOnlyWhenTheLastEnds) {
  const Ref<Entity> monster = AddMonster({0, 0, 5});
  Params(monster).SetFloat("MovementSpeed", 4);
  Arm(hero, "HeroBolt");
  Cast("BindingComet", hero);
  StepSeconds(1);
  Cast("BindingComet", hero);
  StepSeconds(0.5f);
  EXPECT_EQ(Params(monster).FloatOr("MovementSpeed"), 0);
  StepSeconds(2);  // the first has collapsed
  EXPECT_EQ(Params(monster).FloatOr("MovementSpeed"), 0);
  StepSeconds(1);
  EXPECT_EQ(Params(monster).FloatOr("MovementSpeed"), 4);
}

TEST_F(AttacksTest, AnAreaBlowGoesOnAfterItsCopyIsDestroyedUntilTheRoomEnds) {
  std::vector<Ref<Entity>> monsters;
  for (const float z : {2.f, 3.f, 4.f, 5.f}) monsters.push_back(AddMonster({0, 0, z}));
  const auto hurt = [&] {
    return std::ranges::count_if(monsters, [](const Ref<Entity>& monster) { return Lost(monster) > 0; });
  };
  Arm(hero, "HeroBolt");
  EXPECT_FALSE(Cast("VenomSweep", hero));
  EXPECT_EQ(hurt(), 1);
  Step();
  EXPECT_EQ(hurt(), 2);
  EndRoom();
  StepSeconds(0.2f);
  EXPECT_EQ(hurt(), 2);
}

TEST_F(AttacksTest, ACleaverCutsTowardsItsLockedAimRatherThanTheEnemyItIsAimedAt) {
  const Ref<Entity> ahead = AddMonster({0, 0, 4});
  const Ref<Entity> aside = AddMonster({4, 0, 0});
  AimComponent::Data& aim = hero->GetComponent<AimComponent>()->data;
  aim.aimEnemyId = ahead->Id;
  Arm(hero, "HeroBolt");
  Cast("CleaverChop", hero);
  StepSeconds(0.1f);
  EXPECT_GT(Lost(ahead), 0);
  EXPECT_EQ(Lost(aside), 0);

  const float before = Lost(ahead);
  aim.LockAim = true;
  aim.SpellAimPos = {5, 0, 0};
  Cast("CleaverChop", hero);
  StepSeconds(0.1f);
  EXPECT_EQ(Lost(ahead), before);
  EXPECT_GT(Lost(aside), 0);
}

// A blow's start effect is held five seconds, and the quickest monsters strike again in under two: the pool must
// hold the look of every blow that one of them strikes meanwhile, or its later swings show nothing.
TEST_F(AttacksTest, AMonsterStrikingAtItsQuickestShowsEveryBlow) {
  constexpr float kQuickestBlows = 1.9f;  // the bone footman's
  constexpr char kSwipe[] = "vfx_swipe";
  const Ref<Entity> monster = AddMonster({0, 0, 2});
  Arm(monster, "EnemyOrb");
  Await(PoolMissingVfx(links, Asset("MonsterSwipe")->GetGamePoolPrewarmData(1, {})));
  for (int blow = 0; blow < 5; ++blow) {
    SCOPED_TRACE(blow);
    EXPECT_TRUE(links->GamePool->VFXPool->CanSpawn(kSwipe));
    Cast("MonsterSwipe", monster);
    StepSeconds(kQuickestBlows);
  }
}

// The slush that a barrage leaves holds the hero back only where he can see it: one that the pool had no look for
// must not slow him, as a zone that cannot be seen does not hurt.
TEST_F(AttacksTest, OnlySlushThatCanBeSeenHoldsTheHeroBack) {
  const Ref<Entity> monster = AddMonster({0, 0, 4});
  monster->AddComponent<BeforeAttackStateDataComponent>()->SpawnVisualIndicatorData = {{2, Vector3::Zero}};
  Arm(monster, "EnemyOrb");
  const auto slowed = [this] {
    return !EffectsHelper::TryGetTickables<SlownessEffect>(hero->Id, room->EntityManager).empty();
  };
  for (const bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    if (seen) Await(PoolMissingVfx(links, Asset("SlushField")->GetGamePoolPrewarmData(1, {})));
    Cast("MonsterSlushBarrage", monster);
    StepSeconds(1);
    EXPECT_EQ(slowed(), seen);
    EXPECT_TRUE(StepUntil([this] { return TickingEffects() == 0; }, 10));
    EXPECT_FALSE(slowed());
  }
}

// Each shell that ends shows its hit flash twice, and the hero's shells end by the dozen a second against a wall or a
// crowd: a flash that held its place in the pool long after its sparks had died would run the pool dry, and hits would
// go dark.
TEST_F(AttacksTest, AHitFlashGoesBackToThePoolOnceItsSparksHaveDied) {
  const ShellViewVfx::BulletVFX flash =
      links->PrefabsConfig->ShellRefsConfig->TryGetShellData("HeroBolt")->ShellVFX.HitVfx;
  constexpr int kFlashesOfAHit = 2;
  Await(PoolMissingVfx(links, PrewarmData().WithVfx(flash.VfxName, kFlashesOfAHit)));
  AddMonster({0, 0, 4});
  Arm(hero, "HeroBolt");
  Cast("PlainShot", hero);
  ASSERT_TRUE(StepUntil([this] { return TickingEffects() == 0; }, 2));
  EXPECT_FALSE(links->GamePool->VFXPool->CanSpawn(flash.VfxName, kFlashesOfAHit));
  StepSeconds(flash.LifeTime + 0.2f);
  EXPECT_TRUE(links->GamePool->VFXPool->CanSpawn(flash.VfxName, kFlashesOfAHit));
}

// An ability picked in the middle of a fight pools what it shows as it begins, though the room's looks of that kind are
// all out, on another monster or another ability: a pool is filled up to a whole count, with those that are out.
TEST_F(AttacksTest, AnAbilityPicksUpTheLooksThatItShowsThoughThoseOfTheirKindAreOut) {
  constexpr char kLook[] = "vfx_heal";
  constexpr int kShown = 2;
  Await(PoolMissingVfx(links, PrewarmData().WithVfx(kLook, kShown)));
  VFXPool& pool = *links->GamePool->VFXPool;
  while (pool.TrySpawn(kLook, Vector3::Zero, Quaternion::Identity, nullptr)) {
  }
  ASSERT_FALSE(pool.CanSpawn(kLook, 1));
  Await(PoolMissingVfx(links, PrewarmData().WithVfx(kLook, kShown)));
  EXPECT_TRUE(pool.CanSpawn(kLook, kShown));
}

// Two monsters strike strips from one pooled copy of their attack, and the floor cracks under each: the cracks that
// close as one of them falls are his own, and the other's gape on for their time.
TEST_F(AttacksTest, TheCracksThatCloseAsACasterFallsAreHisOwn) {
  constexpr float kLeft = -6, kRight = 6;
  links->GamePool->EffectPool->PrewarmEffect(Asset("MonsterFissures"), 1);
  Await(PoolMissingVfx(links, PrewarmData().WithVfx("vfx_fissure", 2)));
  const auto strikeAStrip = [this](float x) {
    const Ref<Entity> monster = AddMonster({x, 0, 8});
    Arm(monster, "EnemyOrb");
    Params(monster).SetString("ShellType", "vfx_fissure");
    Params(monster).SetFloat("DmgAreaLength", 2);
    Params(monster).SetFloat("DmgAreaWidth", 2);
    Params(monster).SetFloat("ShellDelay", 0);
    monster->AddComponent<BeforeAttackStateDataComponent>()->SpawnVisualIndicatorData = {{1, Vector3(x, 0, 4)}};
    Cast("MonsterFissures", monster);
    return monster;
  };
  const Ref<Entity> falling = strikeAStrip(kLeft);
  strikeAStrip(kRight);
  const auto cracksOn = [](float side) {
    return std::ranges::count_if(SceneManager::FindObjectsOfType<Crack>(), [side](const Ref<Crack>& segment) {
      return segment->GetSceneObject()->ActiveInHierarchy() && segment->GetTransform()->Position().x * side > 0;
    });
  };
  StepSeconds(0.1f);
  ASSERT_GT(cracksOn(kLeft), 0);
  ASSERT_GT(cracksOn(kRight), 0);

  falling->GameObjectController->state = BaseGameObjectController::State::dead;
  // A crack closes over a second; one left to its time is open for nearly two.
  StepSeconds(1.2f);
  EXPECT_EQ(cracksOn(kLeft), 0);
  EXPECT_GT(cracksOn(kRight), 0);
}

TEST_F(AttacksTest, ACasterWithoutASideFiresNothingAndGivesItsCopyBackOnce) {
  const Ref<Entity> neutral = AddMonster({0, 0, 4});
  neutral->GetComponent<TagComponent>()->data.tag = Tag::Neutral;
  links->GamePool->EffectPool->PrewarmEffect(Asset("MonsterShot"), 1);
  Cast("MonsterShot", neutral);
  EXPECT_EQ(TickingEffects(), 0);
  const auto first = links->BaseEffectFactory->Create(Asset("MonsterShot"));
  EXPECT_NE(first, links->BaseEffectFactory->Create(Asset("MonsterShot")));
}

TEST_F(AttacksTest, APassiveAbilityAppliesOnceAndComesOffExactly) {
  Content::AddFile("effects/test/Sturdy.yaml",
                   "{type: CharacteristicsPassiveAbility, parametersToAdd: {PArmor: 40}, parametersToMultiply: "
                   "{healthMax: 0.25, absent: 1}}");
  const float armour = Params(hero).FloatOr("PArmor");
  const auto ability = links->BaseEffectFactory->Create<CharacteristicsPassiveAbility>(Asset("Sturdy"));
  links->EffectFactory->CreateEffect(ability, hero->Id);
  StepSeconds(0.2f);
  EXPECT_EQ(Params(hero).FloatOr("healthMax"), kHealth * 1.25f);
  EXPECT_EQ(Params(hero).FloatOr("PArmor"), armour + 40);
  ability->DeinitCharacteristics(hero, room->EntityManager);
  EXPECT_EQ(Params(hero).FloatOr("healthMax"), kHealth);
  EXPECT_EQ(Params(hero).FloatOr("PArmor"), armour);
}

TEST_F(AttacksTest, TheLowHealthGuardTakesOffOnlyWhatItAdded) {
  EquipSetManagerGame& hub = *links->EquipSetManagerGame;
  hub.OnPlayerSpawn(hero, room->EntityManager);
  Params(hero).SetFloat("PArmor", 10);
  Params(hero).SetFloat("health", 1);
  hub.OnHPChange(-1);
  EXPECT_EQ(Params(hero).FloatOr("PArmor"), 300);
  Params(hero).AddToFloat("PArmor", 50);
  Params(hero).SetFloat("health", kHealth);
  hub.OnHPChange(1);
  EXPECT_EQ(Params(hero).FloatOr("PArmor"), 60);
}

}  // namespace

}  // namespace torvane
