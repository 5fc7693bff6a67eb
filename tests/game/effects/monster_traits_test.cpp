#include <set>

#include "drive/game_access.h"
#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/serial/json.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/collisions/interactable_object.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_data.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effects_book.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/loadout/shield_controller.h"
#include "game/effects/shells/shell_container_effect.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/statuses/charm_tickable.h"
#include "game/effects/statuses/chill_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/death/death_factory.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// Monsters that stand still and carry the traits of the sheet, before a hero who holds his fire.
class MonsterTraitsTest : public RoomTest {
 protected:
  /// Counts the shells that the pool hands out while it lives: of one key, or of any where it is given none.
  class ShellsHandedOut {
   public:
    explicit ShellsHandedOut(std::string key = {})
        : _counter(kNoOwner, [this, key = std::move(key)](const std::string& handed, const Ref<ShellView>&) {
            if (key.empty() || handed == key) ++count;
          }) {
      Get<GamePool>()->ShellViewPool->OnObjectSpawned.Subscribe(_counter);
    }
    ShellsHandedOut(const ShellsHandedOut&) = delete;
    ShellsHandedOut& operator=(const ShellsHandedOut&) = delete;
    ~ShellsHandedOut() { Get<GamePool>()->ShellViewPool->OnObjectSpawned.Unsubscribe(_counter); }

    int count = 0;

   private:
    Action<std::string, Ref<ShellView>> _counter;
  };

  void Begin(const std::string& grid, const std::string& legend) {
    PlayRoom(grid, legend);
    WaitForStage(GameStage::Battle);
    ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
    HoldFire();
    for (const Ref<Entity>& enemy : Enemies()) Pacify(enemy);
    Toughen(Hero());
    StepSeconds(1);
  }

  /// Gives a monster the numbers of a boss's phase, as the boss's AI does when the phase begins.
  static void TakePhase(const Ref<Entity>& monster, std::string_view boss, int index) {
    const auto row = Get<MonsterCharacteristicsContainer>()->GetById(boss);
    for (const Shared<ParametersDataCollection>& phase : row->Characteristics->PhasesParamsCollection) {
      if (phase->IntOr("Index") == index)
        Params(monster).OverwriteParams(phase->Floats(), phase->Strings(), phase->Integers());
    }
  }

  /// Pools so many views of each shell, as a room with that boss does.
  void PoolShells(std::initializer_list<std::pair<const char*, int>> shells) {
    const auto parser = Get<GamePoolPrewarmParser>();
    GamePoolPrewarmData data;
    for (const auto& [shell, count] : shells) parser->GetShellPrewarmParser().ParseShellOrVFX(data, shell, count);
    Await(parser->PrewarmFromData(60, data));
  }

  static void Launch(const Ref<Entity>& monster, const char* attack) {
    const Shared<BaseEffect> copy =
        Get<BaseEffectFactory>()->Create(Assets::Load<BaseEffect>(fmt::format("effects/monsters/{}", attack)));
    copy->InitEffect(monster, Entities());
    copy->DoAction(monster, Entities());
  }

  /// Where the shells of that view fly.
  static std::vector<Vector3> Flying(std::string_view view) {
    std::vector<Vector3> at;
    for (const Ref<ShellView>& shell : SceneManager::FindObjectsOfType<ShellView>()) {
      if (shell->GetSceneObject()->ActiveInHierarchy() && shell->GetSceneObject()->name.starts_with(view))
        at.push_back(shell->Position());
    }
    return at;
  }

  /// The volleys under way.
  static int Volleys() {
    const EntitySet ticks = Entities()->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup);
    return static_cast<int>(std::ranges::count_if(ticks, [](const Ref<Entity>& tick) {
      const Ref<BaseEffect> effect = tick->GetComponent<TickableEffectComponent>()->data.baseEffect;
      return effect && effect.Is<IShellContainerEffect>() && !effect->IsReleased();
    }));
  }

  static int Zones() { return Count(EffectsHelper::TryGetTickables<PeriodicDamageArea>(-1, Entities())); }

  static Shared<BaseEffect> Copy(const char* name) {
    return Get<BaseEffectFactory>()->Create(Get<EffectsBook>()->GetConfigByName(name));
  }

  /// Puts a copy of that effect on a character, ticking, as a hit or a spell does.
  static Shared<BaseEffect> Tick(const char* name, const Ref<Entity>& on) {
    const Shared<BaseEffect> copy = Copy(name);
    copy->InitEffect(on, Entities());
    Get<EffectFactory>()->CreateTickableEntity(copy, on->Id);
    return copy;
  }
};

TEST_F(MonsterTraitsTest, AShieldTurnsHitsAwayUntilItsMonsterAttacks) {
  Begin("....b....\n.........\n....@....", "{b: bone_footman_elite}");
  const Ref<Entity> footman = Enemies().at(0);
  Params(footman).SetFloat("health", 10000);
  // Its sheet covers 160 degrees of its front: turn it to face the hero.
  const auto hurts = [&](const Ref<BaseAiState>& state) {
    footman->GetComponent<AIComponent>()->AI->OnSwitchState.Raise(state);
    const float before = Health(footman);
    Get<ICharacteristicsManager>()->DealDamage(50, footman, Hero()->Id, Entities(), Tag::Player);
    return Health(footman) < before;
  };
  TransformOf(footman)->LookAt(PositionOf(Hero()));
  EXPECT_FALSE(hurts(nullptr));
  EXPECT_TRUE(hurts(New<AttackState>()));
  TransformOf(footman)->LookAt(PositionOf(footman) * 2 - PositionOf(Hero()));
  EXPECT_TRUE(hurts(nullptr));
}

TEST_F(MonsterTraitsTest, AShieldIsNoPartOfItsWearersBodyAndPassesCleanlyToTheNext) {
  // The one in the corner keeps the room from being cleared.
  Begin("k........\n.........\n....@....", "{k: puffcap}");
  const auto shieldOf = [](const Ref<Entity>& monster) {
    for (const Ref<ShieldController>& shield : SceneManager::FindObjectsOfType<ShieldController>()) {
      if (shield->GetSceneObject()->ActiveInHierarchy() && shield->OwnerEntityId() == monster->Id)
        return shield->GetSceneObject();
    }
    throw std::runtime_error("The monster wears no shield");
  };
  const auto bodyOf = [](const Ref<SceneObject>& object) {
    const auto owner = PhysicsCollisionCache::TryGetInteractableObjectPair(object);
    return owner ? owner->BaseGameObjectController : nullptr;
  };
  // Views that a pool adds during a fight first start when they are handed out, by then wearing their shield.
  PoolMonsters("bone_footman_elite", 1);
  PoolMonsters("bone_footman_elite", 2);
  const Ref<Entity> first = SpawnPooledMonster("bone_footman_elite", 4, 8);
  const Ref<BaseGameObjectController> firstView = first->GameObjectController;
  StepSeconds(0.5f);
  const Ref<SceneObject> shield = shieldOf(first);
  EXPECT_FALSE(bodyOf(shield));
  EXPECT_EQ(bodyOf(firstView->GetSceneObject()), firstView);

  // His shield fades where he fell, before his body, and goes back to its pool; the next of his kind to rise is handed
  // it.
  Kill(first);
  ASSERT_TRUE(StepUntil([&] { return !shield->ActiveSelf(); }, 1));
  EXPECT_TRUE(firstView->GetSceneObject()->ActiveSelf()) << "his body went before his shield";
  const Ref<Entity> second = SpawnPooledMonster("bone_footman_elite", 6, 8);
  StepSeconds(0.5f);
  EXPECT_EQ(shieldOf(second), shield);
  EXPECT_FALSE(bodyOf(shield));
  EXPECT_EQ(bodyOf(second->GameObjectController->GetSceneObject()), second->GameObjectController);
}

// A shield drops as its wearer falls, however he falls, goes back to the pool a moment later, and the next shielded
// monster may take it: the fallen one's trait must answer none of its blocks, or each block would punch it once more.
TEST_F(MonsterTraitsTest, AShieldBackInThePoolAnswersToNoneOfItsFormerWearers) {
  // The one in the corner keeps the room from being cleared.
  Begin("k........\n.........\n....@....", "{k: puffcap}");
  PoolMonsters("bone_footman_elite", 2);
  struct Case {
    const char* death;
    void (*fell)(const Ref<Entity>&);
  };
  const auto struckDown = [](const Ref<Entity>& monster) {
    // In his back, where his shield does not reach.
    TransformOf(monster)->LookAt(PositionOf(monster) * 2 - PositionOf(Hero()));
    Get<ICharacteristicsManager>()->DealDamage(1e7f, monster, Hero()->Id, Entities(), Tag::Player);
  };
  for (const Case& c : {Case{"the hero's blow", struckDown}, Case{"anything else", Kill}}) {
    SCOPED_TRACE(c.death);
    const Ref<Entity> wearer = SpawnPooledMonster("bone_footman_elite", 4, 8);
    Pacify(wearer);
    StepSeconds(0.5f);
    Ref<ShieldController> worn;
    for (const Ref<ShieldController>& shield : SceneManager::FindObjectsOfType<ShieldController>()) {
      if (shield->GetSceneObject()->ActiveInHierarchy() && shield->OwnerEntityId() == wearer->Id) worn = shield;
    }
    ASSERT_TRUE(worn);
    ASSERT_TRUE(worn->OnProtected.HasListeners());
    const Vector3 front = PositionOf(wearer) + TransformOf(wearer)->Forward() * 2;
    ASSERT_TRUE(worn->IsProtection(front));
    c.fell(wearer);
    ASSERT_FALSE(Entities()->GetEntityById(wearer->Id)) << "he stands";
    // It drops as he falls: left up over his fading body, it would swallow the shots that fly on through where he
    // stood. Then it fades, and so does he.
    Step();
    EXPECT_FALSE(worn->IsProtection(front)) << "it stayed up over his body";
    StepSeconds(3);
    ASSERT_FALSE(worn->GetSceneObject()->ActiveInHierarchy());
    EXPECT_FALSE(worn->OnProtected.HasListeners());
  }
}

TEST_F(MonsterTraitsTest, APoisonCloudRisesOnceWhereItsOwnMonsterFalls) {
  Begin("p.......p\n.........\n....@....", "{p: puffcap}");
  ASSERT_EQ(Enemies().size(), 2u);
  const Ref<Entity> near = Enemies().at(0);
  Place(Hero(), PositionOf(near) + Vector3::Forward * 1.5f);
  const float health = Health(Hero());
  Kill(near);
  StepSeconds(0.5f);
  EXPECT_EQ(Zones(), 1);
  EXPECT_LT(Health(Hero()), health);
  StepSeconds(5);
  EXPECT_EQ(Zones(), 0);
}

TEST_F(MonsterTraitsTest, AnArcherLetsLooseARingAsItFalls) {
  // The slime keeps the fight on, as without it nothing is hurt.
  Begin("s...a....\n.........\n....@....", "{a: thistle_archer_elite, s: moss_slime}");
  const std::vector<Ref<Entity>> enemies = Enemies();
  const Ref<Entity> archer = *std::ranges::find_if(enemies, [](const Ref<Entity>& enemy) {
    return CharacteristicsComponent::Of(enemy)->Id == "thistle_archer_elite";
  });
  Place(Hero(), PositionOf(archer) + Vector3::Right * 4);
  // Three shells, a third of a turn apart: one flies at the hero.
  TransformOf(archer)->LookAt(PositionOf(Hero()));
  const float health = Health(Hero());
  Kill(archer);
  StepSeconds(1.5f);
  EXPECT_LT(Health(Hero()), health);
}

TEST_F(MonsterTraitsTest, AMagmaDropBurstsOnlyOverAHeroCloseBy) {
  Begin("d.......d\n.........\n....@....", "{d: magma_drop}");
  Place(Hero(), PositionOf(Enemies().at(0)) + Vector3::Forward * 1.9f);
  const float health = Health(Hero());
  const Ref<Entity> near = Enemies().at(0);
  Kill(Enemies().at(1));
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Health(Hero()), health);
  Kill(near);
  StepSeconds(0.2f);
  EXPECT_LT(Health(Hero()), health);
}

// Each drop in the room is armed with a pooled copy of its burst, which goes back to the pool once it has burst, so
// that the room's pool keeps the size that its monsters were counted for.
TEST_F(MonsterTraitsTest, AMagmaDropsBurstGoesBackToThePool) {
  Begin("d.......d\n.........\n....@....", "{d: magma_drop}");
  const Ref<BaseEffect> blast = Assets::Load<BaseEffect>("effects/tickable/BlastOnDeath");
  EffectPool& pool = *Get<GamePool>()->EffectPool;
  const auto free = [&] {
    std::vector<Shared<BaseEffect>> taken;
    while (const std::optional<Shared<BaseEffect>> copy = pool.TryGetValue(blast)) taken.push_back(*copy);
    for (const Shared<BaseEffect>& copy : taken) pool.TryRemoveEffect(copy);
    return std::ssize(taken);
  };
  StepSeconds(0.1f);
  const auto armed = free();
  Kill(Enemies().at(0));
  StepSeconds(0.2f);
  EXPECT_EQ(free(), armed + 1);
}

// The burst comes at once as a drop falls, so a ring round it shows how far it reaches while it lives, and goes with
// it.
TEST_F(MonsterTraitsTest, AMagmaDropShowsHowFarItBurstsUntilItFalls) {
  Begin("d........\n.........\n....@....", "{d: magma_drop}");
  const Ref<Entity> drop = Enemies().at(0);
  const auto rings = [&] {
    std::vector<Ref<SpriteRenderer>> shown;
    for (const Ref<VFXView>& vfx : TransformOf(drop)->GetSceneObject()->GetComponentsInChildren<VFXView>()) {
      // The hero's own mark of the monster that he aims at lies under it too.
      if (!vfx->GetSceneObject()->ActiveInHierarchy() || vfx->GetSceneObject()->name.starts_with("Aim")) continue;
      for (const Ref<SpriteRenderer>& ring : vfx->GetSceneObject()->GetComponentsInChildren<SpriteRenderer>())
        shown.push_back(ring);
    }
    return shown;
  };
  const std::vector<Ref<SpriteRenderer>> shown = rings();
  ASSERT_EQ(std::ssize(shown), 1);
  const Json blast = ToJsonValue(*Assets::Load<BaseEffect>("effects/tickable/BlastOnDeath"));
  const float reach = blast.Get("_explosionRange").AsFloat();
  EXPECT_FLOAT_EQ(shown.front()->size.x * shown.front()->GetTransform()->LossyScale().x, 2 * reach);
  Kill(drop);
  StepSeconds(0.1f);
  EXPECT_TRUE(rings().empty()) << "the ring outlived the drop's burst";
  // The burst's own ring grows out to that ring's edge, and no further.
  const Shared<SceneObject> burst = Assets::Load<SceneObject>("vfx/" + blast.Get("_vfxName").AsString());
  int burstRings = 0;
  for (const Ref<ParticleSystem>& particles : burst->GetComponentsInChildren<ParticleSystem>(true)) {
    if (particles->settings.sprite != SpriteShape::Ring) continue;
    ++burstRings;
    EXPECT_FLOAT_EQ(particles->settings.startSize.max * particles->settings.sizeOverLifetime.Evaluate(1), 2 * reach);
  }
  EXPECT_EQ(burstRings, 1);
}

TEST_F(MonsterTraitsTest, ACharmedMonsterFightsForTheHeroAndFallsWhenItEnds) {
  Begin("s.......s\n.........\n....@....", "{s: moss_slime}");
  const Ref<Entity> kept = Enemies().at(0), lost = Enemies().at(1);
  const Shared<BaseEffect> released = Tick("CharmTickable", kept);
  Tick("CharmTickable", lost);
  StepSeconds(0.1f);
  EXPECT_EQ(TagComponent::Of(kept), Tag::Ally);
  EXPECT_EQ(TagComponent::Of(lost), Tag::Ally);
  const float health = Health(lost);
  Get<ICharacteristicsManager>()->DealDamage(1, lost, Hero()->Id, Entities(), Tag::Player);
  EXPECT_LT(Health(lost), health) << "the hero can still hit a monster he charmed";
  // Ending it early turns the monster back, alive.
  released->Destroy();
  StepSeconds(0.1f);
  EXPECT_EQ(TagComponent::Of(kept), Tag::Enemy);
  StepSeconds(8);
  EXPECT_TRUE(Entities()->GetEntityById(kept->Id));
  EXPECT_FALSE(Entities()->GetEntityById(lost->Id));
}

// While the hero lies fallen the fight stands still for every side: a monster he charmed and one of its old side,
// standing on each other, hurt each other no more until the result, nor does one win the room under his body.
TEST_F(MonsterTraitsTest, ACharmedMonsterAndItsOldSideSpareEachOtherWhileTheHeroLiesFallen) {
  Begin("s.s......\n.........\n....@....", "{s: moss_slime}");
  Get<LocalDataBase>()->PlayerProgress->SetReviveCount(0);
  const Ref<Entity> charmed = Enemies().at(0), foe = Enemies().at(1);
  Tick("CharmTickable", charmed);
  for (const Ref<Entity>& slime : {charmed, foe}) {
    Toughen(slime);
    Params(slime).SetFloat("TouchDMGFrequency", 0.1f);
  }
  Place(charmed, PositionOf(foe));
  ASSERT_TRUE(StepUntil([&] { return Health(charmed) < 1e6f && Health(foe) < 1e6f; }, 2))
      << "the two sides never hurt each other by touch";
  Kill(Hero());
  Step();
  const float charmedHealth = Health(charmed), foeHealth = Health(foe);
  StepSeconds(3);
  EXPECT_EQ(Health(charmed), charmedHealth);
  EXPECT_EQ(Health(foe), foeHealth);
}

// A charm that runs out kills its monster in the hero's name: not under his body, where it would win the room for a
// fallen hero. Its time holds while he lies there, as the traps' do, and runs on once he is raised.
TEST_F(MonsterTraitsTest, ACharmKillsItsMonsterOnlyOnceTheFallenHeroIsRaised) {
  Begin("s........\n.........\n....@....", "{s: moss_slime}");
  const Ref<Entity> charmed = Enemies().at(0);
  const float charm = Tick("CharmTickable", charmed).Cast<CharmTickable>()->data.CharmDuration();
  StepSeconds(charm - 0.5f);
  ASSERT_EQ(TagComponent::Of(charmed), Tag::Ally);
  Kill(Hero());
  StepSeconds(1.5f);
  EXPECT_TRUE(Entities()->GetEntityById(charmed->Id)) << "the charm killed its monster under the fallen hero";
  EXPECT_EQ(TagComponent::Of(charmed), Tag::Ally);
  EXPECT_NE(Get<LocalDataBase>()->RoomModel->gameStage, GameStage::AfterBattle);

  Wallet().SetGems(RevivePrice());
  AnswerTheReviveOffer("positiveButton");
  EXPECT_TRUE(Entities()->GetEntityById(charmed->Id)) << "the charm's time ran on under the offer";
  StepSeconds(1);
  EXPECT_FALSE(Entities()->GetEntityById(charmed->Id)) << "the charm never ran out once the hero was raised";
}

// An archer's shells fly through the monsters of his side, which they spare, and a charm takes those in flight over to
// his new side with him: they then spare the monsters charmed with him, and hurt those of his old side.
TEST_F(MonsterTraitsTest, ACharmedArchersShellsHurtHisOldSideAndSpareHisNewOne) {
  Begin("....a....\n.........\n....c....\n.........\n....s....\n.........\n.........\n....@....",
        "{a: thistle_archer, c: moss_slime, s: moss_slime}");
  PoolShells({{"EnemyArrow", 2}});
  std::vector<Ref<Entity>> column = Enemies();
  std::ranges::sort(column, std::greater{},
                    [](const Ref<Entity>& enemy) { return (PositionOf(enemy) - PositionOf(Hero())).SqrMagnitude(); });
  const Ref<Entity> archer = column.at(0), charmed = column.at(1), plain = column.at(2);
  const float full = Health(charmed), hero = Health(Hero());
  ASSERT_EQ(Health(plain), full);

  Launch(archer, "MonsterShot");
  StepSeconds(1.5f);
  EXPECT_EQ(Health(charmed), full);
  EXPECT_EQ(Health(plain), full);
  EXPECT_LT(Health(Hero()), hero) << "the arrow went elsewhere";

  const float struck = Health(Hero());
  Launch(archer, "MonsterShot");
  for (const Ref<Entity>& turned : {archer, charmed}) Tick("CharmTickable", turned);
  StepSeconds(1.5f);
  ASSERT_EQ(TagComponent::Of(archer), Tag::Ally);
  EXPECT_EQ(Health(charmed), full) << "the arrow hurt a monster on its new side";
  EXPECT_LT(Health(plain), full) << "the arrow spared a monster of its old side";
  EXPECT_EQ(Health(Hero()), struck);
}

// A monster that falls while charmed hands his view back to the pool, and the next of his kind may rise in it, charmed
// in his turn: the first charm must give the view back to the monsters as he fades, and leave it alone after.
TEST_F(MonsterTraitsTest, ACharmThatOutlivesItsMonsterTurnsHisViewBackAndLeavesTheNextInItAlone) {
  Begin("s.......s\n.........\n....@....", "{s: moss_slime}");
  const Ref<Entity> fallen = Enemies().at(0);
  Tick("CharmTickable", fallen);
  StepSeconds(0.1f);
  const Ref<BaseGameObjectController> view = fallen->GameObjectController;
  Get<DeathFactory>()->KillEntity(fallen->Id);
  // He fades, and his view goes back to the pool.
  StepSeconds(3);
  ASSERT_FALSE(Entities()->GetEntityById(fallen->Id));
  const Ref<Entity> next = SpawnPooledMonster("moss_slime", 4, 8);
  StepSeconds(0.5f);
  ASSERT_EQ(next->GameObjectController, view) << "the next slime rose in a view of its own";
  EXPECT_EQ(view->GetComponent<InteractableObject>()->InteractableType, InteractableObjectEnum::Enemy)
      << "the next slime rose on the hero's side";
  EXPECT_FALSE(view->GetComponent<Rigidbody>()) << "the next slime rose stopping at what he bumps into";
  Tick("CharmTickable", next);
  StepSeconds(0.1f);
  ASSERT_EQ(TagComponent::Of(next), Tag::Ally);

  // The first charm's time runs out, and the second's not yet.
  StepSeconds(5);
  EXPECT_EQ(TagComponent::Of(next), Tag::Ally);
  EXPECT_EQ(view->GetComponent<InteractableObject>()->InteractableType, InteractableObjectEnum::Ally)
      << "the hero's side took him for an enemy";
  EXPECT_TRUE(view->GetComponent<Rigidbody>()) << "he lost the body that stops him at what he bumps into";
}

// A monster who falls in the middle of a volley fires the rest of it no more, from where he stood, after he has gone.
// Both engines of shells, the coded and the one that content puts together from behaviours.
class AVolleyEndsWithTheMonsterWhoFiresIt : public MonsterTraitsTest,
                                            public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(AVolleyEndsWithTheMonsterWhoFiresIt, AndItsCopyFiresTheNextFromItsFirstShell) {
  const auto [attack, engine] = GetParam();
  constexpr int kShells = 4;
  constexpr float kApart = 0.5f;
  // The second archer keeps the room from being won.
  Begin("a.......a\n.........\n....@....", "{a: thistle_archer}");
  PoolShells({{"EnemyArrow", 2 * kShells}});
  Get<GamePool>()->EffectPool->PrewarmEffect(Assets::Load<BaseEffect>(engine), 1);
  const Ref<Entity> archer = Enemies().at(0);
  Params(archer).SetInt("ShellQuantity", kShells);
  Params(archer).SetFloat("ShellDegrees", 90);
  Params(archer).SetFloat("ShellDelay", kApart);
  ShellsHandedOut fired;
  Launch(archer, attack);
  StepSeconds(kApart * 1.5f);
  ASSERT_EQ(fired.count, 2);
  Kill(archer);
  StepSeconds(kApart * kShells);
  EXPECT_EQ(fired.count, 2);
  // And the volley itself ends once the two shells that it fired have.
  EXPECT_TRUE(StepUntil([] { return Flying("EnemyArrow").empty(); }, 5));
  Step();
  EXPECT_EQ(Volleys(), 0);

  // Its copy, handed out again, fires the next archer's volley from its first shell.
  const Ref<Entity> next = Enemies().at(0);
  Params(next).SetInt("ShellQuantity", kShells);
  Params(next).SetFloat("ShellDegrees", 90);
  Params(next).SetFloat("ShellDelay", kApart);
  fired.count = 0;
  Launch(next, attack);
  EXPECT_TRUE(StepUntil([&] { return fired.count == kShells; }, kApart * kShells + 1))
      << fired.count << " of " << kShells;

  // And once more, having fired that volley whole.
  EXPECT_TRUE(StepUntil([] { return Flying("EnemyArrow").empty(); }, 5));
  Step();
  ASSERT_EQ(Volleys(), 0);
  fired.count = 0;
  Launch(next, attack);
  EXPECT_TRUE(StepUntil([&] { return fired.count == kShells; }, kApart * kShells + 1))
      << fired.count << " of " << kShells;
}

INSTANTIATE_TEST_SUITE_P(MonsterTraitsTest, AVolleyEndsWithTheMonsterWhoFiresIt,
                         testing::Values(std::pair("MonsterShot", "effects/shells/StraightShell"),
                                         std::pair("MonsterBankFan", "effects/monsters/MonsterFanShell")),
                         [](const auto& info) { return std::string(info.param.first); });

// The volley that an elite archer looses as he falls is fired by one already dead, and goes on to its last shell.
TEST_F(MonsterTraitsTest, AnElitesLastVolleyFiresToItsEnd) {
  constexpr int kShells = 4;
  constexpr float kApart = 0.3f;
  Begin("e.......a\n.........\n....@....", "{e: thistle_archer_elite, a: thistle_archer}");
  PoolShells({{"EnemySpit", kShells}});
  const Ref<Entity> elite = Enemies().at(0);
  // The last volley takes the count of his shots, and his "DeadShellDelay" between them.
  Params(elite).SetInt("ShellQuantity", kShells);
  Params(elite).SetFloat("DeadShellDelay", kApart);
  const ShellsHandedOut fired("EnemySpit");
  Kill(elite);
  EXPECT_TRUE(StepUntil([&] { return fired.count == kShells; }, 3)) << fired.count << " of " << kShells << " shells";
}

// The pool hands an elite the view of his plain form, grown by his trait: once he has fallen, the next boar to rise in
// that view, elite or not, must stand at his own size.
TEST_F(MonsterTraitsTest, AGrownEliteLeavesHisViewAtItsSizeForTheNextBoar) {
  Begin("b.......s\n.........\n....@....", "{b: tusk_boar_elite, s: moss_slime}");
  const Ref<Entity> elite = Enemies().at(0);
  const Ref<EnemyView> view = elite->GameObjectController.Cast<EnemyView>();
  const Ref<NavMeshAgent> agent = view->GetNavMeshAgent();
  const float grown = agent->radius;
  const float grownScale = view->GetAnimator()->GetTransform()->LocalScale().x;
  Kill(elite);
  // He fades, and his view goes back to the pool.
  ASSERT_TRUE(StepUntil([&] { return !view->GetSceneObject()->ActiveSelf(); }, 3));
  struct Case {
    const char* monster;
    float size;
  };
  for (const Case& c : {Case{"tusk_boar", 1}, Case{"tusk_boar_elite", 1.25f}}) {
    SCOPED_TRACE(c.monster);
    const Ref<Entity> next = SpawnPooledMonster(c.monster, 4, 8);
    StepSeconds(0.2f);
    ASSERT_EQ(next->GameObjectController, view) << "the next boar rose in a view of its own";
    EXPECT_FLOAT_EQ(agent->radius, grown / 1.25f * c.size);
    EXPECT_FLOAT_EQ(view->GetAnimator()->GetTransform()->LocalScale().x, grownScale / 1.25f * c.size);
    Kill(next);
    ASSERT_TRUE(StepUntil([&] { return !view->GetSceneObject()->ActiveSelf(); }, 3));
  }
}

// An elite's aura fades as he falls, and must fade with him: the next boar to rise in his view is a plain one.
TEST_F(MonsterTraitsTest, AFallenElitesAuraStaysOffTheNextBoarInHisView) {
  Begin("b.......s\n.........\n....@....", "{b: tusk_boar_elite, s: moss_slime}");
  const Ref<Entity> elite = Enemies().at(0);
  const Ref<BaseGameObjectController> view = elite->GameObjectController;
  const auto auras = [&] {
    return std::ranges::count_if(view->GetComponentsInChildren<VFXView>(), [](const Ref<VFXView>& vfx) {
      return vfx->GetSceneObject()->ActiveInHierarchy() &&
             vfx->GetSceneObject()->name.starts_with(EnemyView::kEliteAura);
    });
  };
  ASSERT_EQ(auras(), 1);
  Kill(elite);
  ASSERT_TRUE(StepUntil([&] { return !view->GetSceneObject()->ActiveSelf(); }, 3));
  const Ref<Entity> next = SpawnPooledMonster("tusk_boar", 4, 8);
  ASSERT_EQ(next->GameObjectController, view) << "the next boar rose in a view of his own";
  EXPECT_EQ(auras(), 0);
}

// A homing shell whose monster falls turns to whomever the hero aims at next, at once: it does not wait to learn that
// he has gone from his view, which the pool may hand to the next monster to rise while the shell is still in flight.
TEST_F(MonsterTraitsTest, AHomingShellLeavesAFallenMonstersViewToTheNextOneInIt) {
  Begin(
      "....s....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n........s\n"
      ".........\n.........\n....@....",
      "{s: moss_slime}");
  // The hero aims at the nearer one first.
  const auto distance = [](const Ref<Entity>& slime) {
    return Vector3::Distance(PositionOf(slime), PositionOf(Hero()));
  };
  Ref<Entity> first = Enemies().at(0), other = Enemies().at(1);
  if (distance(other) < distance(first)) std::swap(first, other);
  ArmWithShell(Params(Hero()), "HeroBolt", {{"ShellSpeed", 3}, {"ShellRange", 60}, {"TrajectorySpeed", 3}});
  Params(Hero()).SetInt("ShellQuantity", 1);
  Content::AddFile("effects/test/HomingShot.yaml", "{type: DistanceAttEffect, shellEffect: HomingShell}");
  const Shared<BaseEffect> shot = Get<BaseEffectFactory>()->Create(Assets::Load<BaseEffect>("effects/test/HomingShot"));
  shot->InitEffect(Hero(), Entities());
  shot->DoAction(Hero(), Entities());
  StepSeconds(0.5f);
  ASSERT_EQ(Flying("HeroBolt").size(), 1);
  const Ref<BaseGameObjectController> view = first->GameObjectController;
  Kill(first);
  ASSERT_TRUE(StepUntil([&] { return !view->GetSceneObject()->ActiveSelf(); }, 3));
  // The next slime rises in his view on the far left, farther from the hero than the other.
  const Ref<Entity> next = SpawnPooledMonster("moss_slime", 0, 10);
  ASSERT_EQ(next->GameObjectController, view) << "the next slime rose in a view of his own";
  Pacify(next);
  // Where the bolt heads, a second on.
  StepSeconds(1);
  const std::vector<Vector3> from = Flying("HeroBolt");
  StepSeconds(0.2f);
  const std::vector<Vector3> to = Flying("HeroBolt");
  ASSERT_TRUE(from.size() == 1 && to.size() == 1);
  const Vector3 heading = (to.front() - from.front()).WithY(0).Normalized();
  const auto towards = [&](const Ref<Entity>& slime) {
    return Vector3::Dot(heading, (PositionOf(slime) - to.front()).WithY(0).Normalized());
  };
  EXPECT_GT(towards(other), towards(next)) << "it turned to the slime in the fallen one's view";
}

TEST_F(MonsterTraitsTest, ASlushFieldHoldsOnlyThoseInIt) {
  Begin("s.......s\n.........\n....@....", "{s: moss_slime}");
  const Ref<Entity> inside = Enemies().at(0), outside = Enemies().at(1);
  const auto field =
      Get<BaseEffectFactory>()->Create<PeriodicDamageArea>(Get<EffectsBook>()->GetConfigByName("SlushField"));
  const auto heroes = Get<DamageInRangeOperationsFactory>()->Create(Hero());
  heroes->GetParametersDataCollection()->SetFloat("DmgAreaMeters", 2.5f);
  field->SetDamageInRange(heroes);
  Await(PoolMissingVfx(Get<BaseEffectHelperLinks>(), field->GetGamePoolPrewarmData(1, {})));
  field->SetData(PositionOf(inside));
  field->InitEffect(nullptr, Entities());
  Get<EffectFactory>()->CreateTickableEntity(field, -1);
  const auto slowed = [](const Ref<Entity>& enemy) {
    return !EffectsHelper::TryGetTickables<SlownessEffect>(enemy->Id, Entities()).empty();
  };
  StepSeconds(0.5f);
  EXPECT_TRUE(slowed(inside));
  EXPECT_FALSE(slowed(outside));
  Place(inside, PositionOf(outside) + Vector3::Back * 2);
  StepSeconds(0.5f);
  EXPECT_FALSE(slowed(inside));
}

TEST_F(MonsterTraitsTest, AnEliteSnowLobberLeavesSlushThatHoldsTheHeroBack) {
  PlayRoom("....l....\n.........\n....@....", "{l: snow_lobber_elite}");
  WaitForStage(GameStage::Battle);
  HoldFire();
  Toughen(Hero());
  std::vector<Ref<PeriodicDamageArea>> zones;
  ASSERT_TRUE(StepUntil(
      [&] { return !(zones = EffectsHelper::TryGetTickables<PeriodicDamageArea>(-1, Entities())).empty(); }, 15));
  ASSERT_TRUE(zones.at(0)->data.TargetPosition);
  const auto slowed = [] { return !EffectsHelper::TryGetTickables<SlownessEffect>(Hero()->Id, Entities()).empty(); };
  Place(Hero(), *zones.at(0)->data.TargetPosition);
  EXPECT_TRUE(StepUntil(slowed, 0.5f));
  // Out of all of it, the slush lets go at its next look round.
  const auto clear = [&](Vector3 spot) {
    return std::ranges::all_of(zones, [&](const Ref<PeriodicDamageArea>& zone) {
      return (zone->data.TargetPosition->WithY(0) - spot.WithY(0)).SqrMagnitude() > 9;
    });
  };
  std::optional<Vector3> away;
  for (int x = 0; x < 9 && !away; ++x) {
    for (int z = 0; z < 3 && !away; ++z) {
      if (clear(CellCenter(x, z))) away = CellCenter(x, z);
    }
  }
  ASSERT_TRUE(away);
  Place(Hero(), *away);
  EXPECT_TRUE(StepUntil([&] { return !slowed(); }, 0.5f));
}

TEST_F(MonsterTraitsTest, AScorchBeatsEightTimesForAShareOfTheHerosWeapon) {
  Begin("....s....\n.........\n....@....", "{s: moss_slime}");
  const Ref<Entity> enemy = Enemies().at(0);
  Params(enemy).SetFloat("health", 10000);
  Params(enemy).SetFloat("EArmor", 0);
  Get<LocalDataBase>()->CachedValues.PlayerBasicWeaponDamage = 100;
  const float health = Health(enemy);
  Tick("Scorch", enemy);
  StepSeconds(3);
  EXPECT_NEAR(health - Health(enemy), 8 * 15, 1);
}

// It holds its beats while the hero lies fallen, as the statuses do: the fight stands still meanwhile.
TEST_F(MonsterTraitsTest, AScorchHoldsWhileTheHeroLiesFallen) {
  Begin("....s....\n.........\n....@....", "{s: moss_slime}");
  const Ref<Entity> enemy = Enemies().at(0);
  Params(enemy).SetFloat("health", 10000);
  Get<LocalDataBase>()->CachedValues.PlayerBasicWeaponDamage = 100;
  Tick("Scorch", enemy);
  ASSERT_TRUE(StepUntil([&] { return Health(enemy) < 10000; }, 1)) << "it never beat";
  Kill(Hero());
  Step();
  const float fallen = Health(enemy);
  StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(Health(enemy), fallen);
}

TEST_F(MonsterTraitsTest, ATurretAmongTheObstaclesShootsOncePerCycle) {
  Begin("s.......s\n.........\n....Y....\n.........\n....@....", "{s: moss_slime}");
  const float health = Health(Hero());
  // Its first volley comes a second into the room: the hero stands in the way of one of its four shells, which fly
  // out on the diagonals.
  Place(Hero(), CellCenter(4, 2) + Vector3(-1, 0, -1).Normalized() * 5);
  StepSeconds(3);
  EXPECT_LT(Health(Hero()), health);
}

TEST_F(MonsterTraitsTest, ATurretShootsOnOnceTheRoomIsClearedButHurtsNobody) {
  Begin("s.......s\n.........\n....Y....\n.........\n....@....", "{s: moss_slime}");
  for (const Ref<Entity>& enemy : Enemies()) Kill(enemy);
  WaitForStage(GameStage::AfterBattle);
  // Its rhythm runs for the whole room; only the fight lets its shells hurt. Two checks stand in their way, each
  // enough alone: a shell that hits after the fight bursts without dealing its blow, and the trap's damage refuses
  // to hurt outside the fight whatever deals it. A plain thorn does nothing else on a hit, so this fails only when
  // both are gone.
  Place(Hero(), CellCenter(4, 2) + Vector3(-1, 0, -1).Normalized() * 5);
  const float health = Health(Hero());
  bool shot = false;
  for (int step = 0; step < 150; ++step) {
    StepSeconds(0.02f);
    shot = shot || !Flying("").empty();
  }
  EXPECT_TRUE(shot);
  EXPECT_EQ(Health(Hero()), health);
}

TEST_F(MonsterTraitsTest, APooledZoneLiesByItsNewThrowersNumbersAndKeepsNothingOfTheLast) {
  Begin("s.......s\n.........\n....@....", "{s: moss_slime}");
  const Shared<BaseEffect> asset = Assets::Load<BaseEffect>("effects/monsters/ScorchPatch");
  Get<GamePool>()->EffectPool->PrewarmEffect(asset, 1);
  Await(PoolMissingVfx(Get<BaseEffectHelperLinks>(), asset->GetGamePoolPrewarmData(2, {})));
  const auto thrower = [](const Ref<Entity>& caster, std::optional<float> meters) {
    const Shared<DamageInRangeOperations> operations = Get<DamageInRangeOperationsFactory>()->Create(caster);
    operations->SetParametersDataCollection(New<ParametersDataCollection>());
    if (meters) operations->GetParametersDataCollection()->SetFloat("DmgAreaMeters", *meters);
    return operations;
  };
  const auto lay = [&](Shared<DamageInRangeOperations> operations) {
    const auto zone = Get<BaseEffectFactory>()->Create<PeriodicDamageArea>(asset);
    zone->SetDamageInRange(std::move(operations));
    zone->SetData(CellCenter(4, 6));
    Ref<BaseEffect>(zone)->InitEffect(nullptr, Entities());
    Get<EffectFactory>()->CreateTickableEntity(zone, -1);
    return Ref<PeriodicDamageArea>(zone);
  };

  Ref<DamageInRangeOperations> first;
  Ref<PeriodicDamageArea> zone;
  {
    Shared<DamageInRangeOperations> wide = thrower(Enemies().at(0), 6);
    first = wide;
    zone = lay(std::move(wide));
  }
  EXPECT_FLOAT_EQ(zone->data.Size, 6);
  ASSERT_TRUE(StepUntil([] { return Zones() == 0; }, 6));
  StepSeconds(0.1f);
  EXPECT_FALSE(first) << "the waiting copy still holds its last thrower's rules";

  const Ref<PeriodicDamageArea> again = lay(thrower(Enemies().at(1), std::nullopt));
  ASSERT_EQ(again.Get(), zone.Get()) << "the copy is not the pooled one";
  EXPECT_FLOAT_EQ(again->data.Size, 3.2f) << "a thrower without a size of his own gets the asset's";
}

TEST_F(MonsterTraitsTest, ARoomPoolsEveryLevelOfAMonstersShards) {
  // Each of the jack's shards bursts again into three.
  Content::AddFile("effects/test/ChainShards.yaml",
                   "{type: ShardAttSubShellEffect, multiSubShell: [{}, {ShellQuantityParamName: DoubleShardsQuantity, "
                   "ShardsTypeParamName: DoubleShardsType}]}");
  Content::AddFile("effects/test/ChainShell.yaml", "{type: ShardAttShellEffect, shardAttSubShellEffect: ChainShards}");
  Content::AddFile("effects/test/ChainShot.yaml", "{type: DistanceAttEffect, shellEffect: ChainShell}");
  Content::AddFile("config/enemy_attacks/zz_test.yaml", "enemyShellLists: {ChainShardAtt: effects/test/ChainShot}");
  BootToRootScene();
  ParametersDataCollection& jack =
      *Get<MonsterCharacteristicsContainer>()->GetById("prickle_jack_elite")->Characteristics->MainParams;
  jack.SetString("AttackType", "ChainShardAtt");
  jack.SetString("DoubleShardsType", "EnemyArrow");
  jack.SetInt("DoubleShardsQuantity", 3);
  Begin("....p....\n.........\n....@....", "{p: prickle_jack_elite}");
  const auto pooled = [](const char* view) { return Get<GamePool>()->ShellViewPool->FreeCount(view); };
  EXPECT_GT(pooled("EnemySplinter"), 0);
  EXPECT_GE(pooled("EnemyArrow"), 3 * pooled("EnemySplinter"));
}

TEST_F(MonsterTraitsTest, TheWinterWitchsWavesRiseAtTheirCellsAndWeaveDownTheRoom) {
  Begin("s........\n.........\n....@....", "{s: moss_slime}");
  const Ref<Entity> witch = Enemies().at(0);
  TakePhase(witch, "winter_witch", 4);
  PoolShells({{"EnemyOrb", 6}});
  Launch(witch, "MonsterRoomWaves");
  StepSeconds(0.1f);
  std::vector<Vector3> start = Flying("EnemyOrb");
  ASSERT_EQ(start.size(), 3u);
  std::ranges::sort(start, {}, &Vector3::x);
  for (int i = 0; i < 3; ++i) {
    const Vector3 cell = CellCenter(1 + 3 * i, 12);
    EXPECT_NEAR(start[i].x, cell.x, 0.5f);
    EXPECT_NEAR(start[i].z, cell.z, 1);
  }
  // Down the room towards the hero's end, swaying off their lines.
  float sway = 0;
  for (int step = 0; step < 10; ++step) {
    StepSeconds(0.2f);
    for (const Vector3 at : Flying("EnemyOrb")) {
      EXPECT_LT(at.z, start[0].z);
      const auto line = std::ranges::min_element(start, {}, [&](Vector3 from) { return std::abs(from.x - at.x); });
      sway = std::max(sway, std::abs(at.x - line->x));
    }
  }
  EXPECT_GT(sway, 0.7f);
  // The bot sees each wave's line, down from its cell, and how far the wave sways off it.
  std::set<int> lines;
  for (const drive::Battlefield::Shell& shell : drive::LookAtRoom().shells) {
    if (!shell.weave) continue;
    for (int i = 0; i < 3; ++i) {
      if (std::abs(shell.weave->onTheLine.x - CellCenter(1 + 3 * i, 12).x) < 0.05f) lines.insert(i);
    }
    EXPECT_FLOAT_EQ(shell.weave->sway, 1.4f);
    EXPECT_LT(shell.weave->velocity.z, 0) << "a line up the room";
  }
  EXPECT_EQ(lines.size(), 3u) << "not every wave was seen on its line";
}

TEST_F(MonsterTraitsTest, TheElderYetisCrystalsRiseApartCountDownTogetherAndBurstIntoShards) {
  Begin("s........\n.........\n....@....", "{s: moss_slime}");
  const Ref<Entity> yeti = Enemies().at(0);
  TakePhase(yeti, "elder_yeti", 5);
  PoolShells({{"EnemyCrystalMine", 5}, {"EnemySplinter", 30}});
  Launch(yeti, "MonsterCrystalField");
  StepSeconds(0.1f);
  const std::vector<Vector3> crystals = Flying("EnemyCrystalMine");
  ASSERT_EQ(crystals.size(), 5u);
  for (size_t i = 0; i < crystals.size(); ++i) {
    for (size_t j = 0; j < i; ++j) EXPECT_GT((crystals[i] - crystals[j]).Magnitude(), 0.1f);
  }
  StepSeconds(2.5f);
  EXPECT_EQ(Flying("EnemyCrystalMine"), crystals) << "they lie still for their three seconds";
  EXPECT_TRUE(Flying("EnemySplinter").empty());
  ASSERT_TRUE(StepUntil([] { return !Flying("EnemySplinter").empty(); }, 1));
  EXPECT_TRUE(Flying("EnemyCrystalMine").empty());
  // A ring of six from each, which start a step out from it. By a wall, some may end at once.
  const std::vector<Vector3> shards = Flying("EnemySplinter");
  EXPECT_LE(shards.size(), 30u);
  for (const Vector3 crystal : crystals) {
    EXPECT_GE(std::ranges::count_if(shards, [&](Vector3 shard) { return (shard - crystal).Magnitude() < 2.5f; }), 3);
  }
}

// The fight stands still once the room is won: the crystals that a yeti raised burst where they lie, with a flash
// each, and none into its splinters, which would fly on over the won room as if they might still hurt.
TEST_F(MonsterTraitsTest, AFallenYetisCrystalsBurstIntoNoSplintersOverTheWonRoom) {
  Begin("....y....\n.........\n.........\n.........\n....@....", "{y: elder_yeti}");
  const Ref<Entity> yeti = Enemies().at(0);
  TakePhase(yeti, "elder_yeti", 5);
  PoolShells({{"EnemyCrystalMine", 5}, {"EnemySplinter", 30}});
  const ShellsHandedOut splinters("EnemySplinter");
  Launch(yeti, "MonsterCrystalField");
  StepSeconds(1);
  ASSERT_EQ(Flying("EnemyCrystalMine").size(), 5) << "his crystals never rose";
  StrikeDownTheEnemies();
  StepSeconds(0.1f);
  EXPECT_TRUE(Flying("EnemyCrystalMine").empty());
  StepSeconds(4);  // past their three seconds
  EXPECT_EQ(splinters.count, 0);
}

}  // namespace
}  // namespace torvane
