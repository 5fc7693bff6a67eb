/*
 * Runs the game's pools in a booted scene and checks who holds each copy: when a timed or attached
 * effect returns, what a prewarm adds, and what a despawn or a release leaves alive. Other tests
 * ask the prewarm parsers how many monsters, health bars, puffs and coins are called for, using
 * made-up summoners or rooms filled by hand. The fixture supplies an effect pool of one copy, so a
 * single spawn empties it and CanSpawn shows when the copy is back. The last two tests set the
 * widths of walkers against the navigation meshes they get.
 */
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm/character_prewarm_parser.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/base_effect.h"
#include "game/effects/shells/shell_view.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/loot/loot_item_type_extensions.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using CharacterData = CharacterPrewarmParser::CharacterData;

/// A part of a copy whose preparation fails, as a dissolve whose material cannot be made would.
class UnpreparedPart : public Component, public IPrepareForGamePool {
 public:
  Task<> PrepareFirstLoadingInstanceAssetForGamePool() override {
    // The wait makes the failure come a frame later, out of a resumed task, and not inside the
    // first call.
    co_await NextFrame();
    throw std::runtime_error("nothing to dissolve with");
  }
};
TORVANE_TYPE(UnpreparedPart);

/// Tells which copies it has let go.
class UnpreparedPartPool : public TAddressablesGOHandledPool<UnpreparedPart, std::string> {
 public:
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;
  std::vector<Ref<SceneObject>> released;

 protected:
  void ReleasedGameObject(const Ref<SceneObject>& copy, const std::string& key) override {
    // The base lets the copy go first. The copy is then recorded once per call, so a double
    // release would show as an extra entry.
    TAddressablesGOHandledPool::ReleasedGameObject(copy, key);
    released.push_back(copy);
  }
};

class GamePoolTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The half second is the fade: a copy stays out that much longer after its time is up, and the
    // timings in the tests add it.
    Content::AddFile("vfx/test_glow.yaml", "VFXView: {_delayDestroyTime: 0.5}");
    BootToRootScene();
    vfx = Get<GamePool>()->VFXPool;
    // Awaited because a spawn takes only copies that are ready and does not make one.
    Await(vfx->Prewarm("glow", AssetReference("vfx/test_glow"), 1, false));
  }

  /// A row that does nothing but summon.
  static void AddSummoner(const std::string& id, std::string_view summons) {
    const auto row = New<MonsterCharacteristicsContainerElement>();
    row->Init(id);
    // An empty list leaves SpawnID unset, so the row summons nothing and ends a chain.
    if (!summons.empty()) row->Characteristics->MainParams->SetString("SpawnID", summons);
    Get<MonsterCharacteristicsContainer>()->Items.push_back(row);
    // The rows were changed directly, so whatever the container has cached from them is dropped.
    Get<MonsterCharacteristicsContainer>()->ClearCache();
  }

  // Call it once all rows are in: the dependencies are generated here, ahead of the parse, and the
  // counts start from nothing each time.
  static GamePoolPrewarmData Count(const CharacterData& character) {
    GamePoolPrewarmData counts;
    Get<GamePoolPrewarmParser>()->GenerateDependencies();
    Get<GamePoolPrewarmParser>()->GetCharacterPrewarmParser().ParseCharacter(counts, character);
    return counts;
  }

  Ref<VFXPool> vfx;
};

TEST_F(GamePoolTest, ATimedEffectComesBackOnlyAfterItsFade) {
  vfx->SpawnAndDestroy("glow", 2, {});
  // Two seconds of life and 0.5 of fade make 2.5: at 2.3 the only copy is still out, at 2.7 it is
  // back.
  StepSeconds(2.3f);
  EXPECT_FALSE(vfx->CanSpawn("glow"));
  StepSeconds(0.4f);
  EXPECT_TRUE(vfx->CanSpawn("glow"));
}

TEST_F(GamePoolTest, AnAuraLastsUntilItsCharacterDies) {
  const auto character = SceneObject::Create("monster")->AddComponent<BaseGameObjectController>();
  ASSERT_TRUE(vfx->TrySpawnOnCharacter("glow", character));
  EXPECT_FALSE(vfx->TrySpawnOnCharacter("glow", character)) << "a pool never grows on a spawn";
  // Long enough to have ended the timed effect of the test above; no duration was given here, so
  // the aura stays.
  StepSeconds(3);
  EXPECT_TRUE(vfx->IsCharacterHaveVFX(character, "glow"));

  character->state = BaseGameObjectController::State::dead;
  // The copy leaves its character before it is free again. It is off him by 1.2 s after the death
  // but still fading, and back by 1.7 s, so with a fade of 0.5 s it is switched off no sooner than
  // about 0.7 s after he dies.
  StepSeconds(1.2f);
  EXPECT_FALSE(vfx->IsCharacterHaveVFX(character, "glow"));
  EXPECT_FALSE(vfx->CanSpawn("glow"));
  StepSeconds(0.5f);
  EXPECT_TRUE(vfx->CanSpawn("glow"));
}

TEST_F(GamePoolTest, AurasAreFoundAndProlongedAfterTheEffectsBetweenThemHaveGone) {
  constexpr int kAuras = 3, kBetween = 2;
  // Nine copies, 3 * (2 + 1), are exactly what the loop takes: two short effects and then an aura,
  // three times over. The asset is that of "glow", so the fade is 0.5 s here too.
  Await(vfx->Prewarm("spark", AssetReference("vfx/test_glow"), kAuras * (kBetween + 1), false));
  std::vector<Ref<BaseGameObjectController>> characters;
  std::vector<Ref<VFXView>> auras;
  for (int i = 0; i < kAuras; ++i) {
    for (int j = 0; j < kBetween; ++j) vfx->SpawnAndDestroy("spark", 0.5f, {});
    characters.push_back(SceneObject::Create("monster")->AddComponent<BaseGameObjectController>());
    ASSERT_TRUE(auras.emplace_back(vfx->TrySpawnOnCharacter("spark", characters.back())));
  }
  // Their time and their fade: most of what is counted down has gone, and the rest has moved up in its place.
  StepSeconds(1.5f);
  // Only the auras remain, as the six short effects were over after 0.5 + 0.5 = 1 s. An aura
  // looked up at a stale position would answer for the wrong character, so each is also tried with
  // its neighbour's.
  for (int i = 0; i < kAuras; ++i) {
    EXPECT_TRUE(vfx->IsCharacterHaveVFX(characters[i], "spark")) << i;
    EXPECT_FALSE(vfx->Prolong(auras[i], characters[(i + 1) % kAuras], 1)) << "another's";
    EXPECT_TRUE(vfx->Prolong(auras[i], characters[i], 1)) << i;
  }
  // Prolong has given an endless aura one second from the call: it holds at 0.9 s, is off at 1.2 s
  // and has faded by 1.7 s.
  StepSeconds(0.9f);
  EXPECT_TRUE(vfx->IsCharacterHaveVFX(characters.back(), "spark"));
  StepSeconds(0.3f);
  EXPECT_FALSE(vfx->IsCharacterHaveVFX(characters.back(), "spark")) << "switched off, fading";
  StepSeconds(0.5f);
  // All nine copies must be free at once; one lost or still held would fail the last spawn.
  for (int i = 0; i < kAuras * (kBetween + 1); ++i) EXPECT_TRUE(vfx->TrySpawn("spark", {}, {}, nullptr)) << i;
}

TEST_F(GamePoolTest, SummonsAreCountedOncePerKeyAndPerRoute) {
  AddSummoner("witch", "toad toad crow");
  AddSummoner("crow", "toad");
  AddSummoner("toad", "");
  // Each summoner counts for three of every distinct key on its list, however often the key is
  // repeated. Two witches bring 2 * 3 = 6 toads and 6 crows, and those crows bring 6 * 3 = 18 more
  // toads. The bars cover them all: 2 + 24 + 6 = 32.
  const GamePoolPrewarmData counts = Count(CharacterData::Enemy("witch", 2));
  EXPECT_EQ(counts.EnemiesCount, (GamePoolPrewarmData::Counts{{"witch", 2}, {"toad", 6 + 18}, {"crow", 6}}));
  EXPECT_EQ(counts.HPBars.GetOr("Enemy"), 32);
}

TEST_F(GamePoolTest, ACircleOfSummonersIsCutShort) {
  AddSummoner("hen", "egg");
  AddSummoner("egg", "hen");
  ExpectError("hen summons itself");
  // The hen's three eggs are counted, but the way back from egg to hen is cut, so the hen stays at
  // 1.
  EXPECT_EQ(Count(CharacterData::Enemy("hen", 1)).EnemiesCount, (GamePoolPrewarmData::Counts{{"hen", 1}, {"egg", 3}}));
}

TEST_F(GamePoolTest, ARoomThatFindsItsMonstersPooledCountsThemAsOneThatMeetsThemFresh) {
  // This room has five drops and two oozes that burst into two each.
  LevelInfoData room;
  for (const char* monster :
       {"magma_drop", "magma_drop", "magma_drop", "magma_drop", "magma_drop", "magma_ooze", "magma_ooze"}) {
    room.EnemySpawnPointPositions.emplace_back().EnemyTypeName = monster;
  }
  Get<GamePoolPrewarmParser>()->GenerateDependencies();
  // The room is shared between calls, but the counts are new in each, so the second result holds
  // nothing of the first.
  const auto count = [&room] {
    GamePoolPrewarmData counts;
    Get<GamePoolPrewarmParser>()->GetCharacterPrewarmParser().Prewarm(counts, room);
    return counts;
  };
  const GamePoolPrewarmData fresh = count();
  EXPECT_EQ(fresh.EnemiesCount.GetOr("magma_drop"), 5 + 2 * 2);
  EXPECT_EQ(fresh.HPBars.GetOr("Enemy"), 7 + 2 * 2);

  // An earlier room left all their views in the pools: the bars and whatever goes by the room's monsters still count
  // every one of them.
  EnemyViewPool& views = *Get<GamePool>()->EnemyViewPool;
  // The pools get just what the fresh count asked for, 2 oozes and 5 + 2 * 2 = 9 drops, so they
  // already cover the whole room.
  Await(views.Prewarm("magma_ooze", AssetReference("prefabs/monsters/magma_ooze"), 2, false));
  Await(views.Prewarm("magma_drop", AssetReference("prefabs/monsters/magma_drop"), 9, false));
  const GamePoolPrewarmData pooled = count();
  EXPECT_EQ(pooled.EnemiesCount, fresh.EnemiesCount);
  EXPECT_EQ(pooled.HPBars, fresh.HPBars);
  EXPECT_EQ(pooled.VFXCount, fresh.VFXCount);
  // One more than the room's eleven monsters, seven placed and four burst out of the oozes.
  EXPECT_EQ(pooled.GetEnemyCount(), 1 + 7 + 2 * 2);
}

// Each death leaves a puff, and each drop that bursts out of an ooze rises in one of its own, all within moments.
TEST_F(GamePoolTest, ARoomHoldsAPuffForEveryDeathAndForEverythingThatRisesFromOne) {
  const auto room = New<LevelInfoData>();
  for (int i = 0; i < 2; ++i) room->EnemySpawnPointPositions.emplace_back().EnemyTypeName = "magma_ooze";
  // Two oozes die, and so do the four drops out of them: 6 deaths. The four drops also rise, so
  // the room needs at least 6 + 4 = 10 puffs.
  constexpr int kDeaths = 2 + 2 * 2;
  constexpr int kRisen = 2 * 2;
  Get<GamePoolPrewarmParser>()->GenerateDependencies();
  const GamePoolPrewarmData counts = Get<GamePoolPrewarmParser>()->ParseAllPreloadData(room);
  EXPECT_GE(counts.VFXCount.GetOr(VfxNames::EnemyDeath), kDeaths + kRisen);
}

// Every kill may scatter a handful of coins, and all of them lie in the room until it is cleared.
TEST_F(GamePoolTest, ARoomHoldsTheCoinsOfAllItsKills) {
  const auto room = New<LevelInfoData>();
  for (int i = 0; i < 4; ++i) room->EnemySpawnPointPositions.emplace_back().EnemyTypeName = "cinder_imp";
  Get<GamePoolPrewarmParser>()->GenerateDependencies();
  const GamePoolPrewarmData counts = Get<GamePoolPrewarmParser>()->ParseAllPreloadData(room);
  // The bound takes the most coins that one drop can show, for all four imps, as if none were
  // picked up between the kills.
  EXPECT_GE(counts.LootItems.GetOr(LootItemType::Gold),
            4 * LootItemTypeExtensions::GetMaxViewDropCount(LootItemType::Gold));
}

TEST_F(GamePoolTest, AnEffectCopyGivenBackTwiceGoesToOneUserAtATime) {
  const Ref<EffectPool> effects = Get<GamePool>()->EffectPool;
  const Shared<BaseEffect> shot = Assets::FindByName<BaseEffect>("effects", "MonsterShot");
  effects->PrewarmEffect(shot, 2);
  Shared<BaseEffect> first = effects->TryGetValue(shot).value_or(nullptr);
  ASSERT_TRUE(first);
  EXPECT_TRUE(effects->TryRemoveEffect(first));
  // Had this second return put the copy on the free list again, the next two takes would hand the
  // same copy to two users.
  EXPECT_TRUE(effects->TryRemoveEffect(first)) << "its caller must not destroy it";
  first = effects->TryGetValue(shot).value_or(nullptr);
  const Shared<BaseEffect> second = effects->TryGetValue(shot).value_or(nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // Both copies are out, and the pool does not make a third on request.
  EXPECT_FALSE(effects->TryGetValue(shot));
  // False tells the caller that the effect is not one of the pool's copies, so it remains the
  // caller's to deal with.
  EXPECT_FALSE(effects->TryRemoveEffect(Assets::FindByName<BaseEffect>("effects", "MonsterBeam")));
}

TEST_F(GamePoolTest, ASecondPrewarmInTheRoomTopsUpWithoutTouchingCopiesInUse) {
  const Ref<EffectPool> effects = Get<GamePool>()->EffectPool;
  const Shared<BaseEffect> shot = Assets::FindByName<BaseEffect>("effects", "MonsterShot");
  effects->PrewarmEffect(shot, 1);
  const Shared<BaseEffect> running = effects->TryGetValue(shot).value_or(nullptr);
  ASSERT_TRUE(running);

  // Three is the total to reach, not the number to add: the copy in use counts, so two are made.
  effects->PrewarmEffect(shot, 3);
  // A frame goes by, so that a destruction put off until its end would show in the next check.
  Step();
  EXPECT_FALSE(running->IsDestroyed()) << "the copy in use lives on";
  EXPECT_TRUE(effects->TryGetValue(shot));
  EXPECT_TRUE(effects->TryGetValue(shot));
  EXPECT_FALSE(effects->TryGetValue(shot)) << "three copies in all, one of them already out";
  EXPECT_TRUE(effects->TryRemoveEffect(running)) << "and it still belongs to the pool";
}

// Copies that have joined their key when their preparation fails go with it, each let go once.
TEST_F(GamePoolTest, APrewarmWhosePreparationFailsLetsEachCopyGoOnce) {
  Content::AddFile("prefabs/test/unprepared.yaml", "{UnpreparedPart: {}}");
  const auto pool = New<UnpreparedPartPool>(GamePool::RootPool());
  ExpectError("prewarm failed, Key: part");
  ExpectError("nothing to dissolve with");
  // The await returns normally: the failure goes to the log, as the two expected errors, and does
  // not reach the caller.
  Await(pool->Prewarm("part", AssetReference("prefabs/test/unprepared"), 2, false));
  Step();

  ASSERT_EQ(pool->released.size(), 2u);
  // Both references read as null by now, so the instance ids are what still tells the copies
  // apart.
  EXPECT_NE(pool->released[0].InstanceId(), pool->released[1].InstanceId());
  EXPECT_FALSE(pool->released[0] || pool->released[1]) << "both copies are destroyed";
  EXPECT_FALSE(pool->CanSpawn("part"));
  // The key is left with no place counted for a copy that is gone.
  EXPECT_EQ(pool->GetPrewarmPoolCount("part", AssetReference("prefabs/test/unprepared")), 0);
}

TEST_F(GamePoolTest, AShellFliesAndRestsAsARootUntilTheRoomEnds) {
  const Ref<ShellViewPool> shells = Get<GamePool>()->ShellViewPool;
  Await(shells->Prewarm("arrow", AssetReference("prefabs/shells/HeroArrow"), 2, false));
  Ref<ShellView> shell;
  shell = shells->TrySpawn("arrow");
  ASSERT_TRUE(shell);
  const Ref<Transform> transform = shell->GetTransform();
  EXPECT_FALSE(transform->Parent());
  // With no parent to take a scene from, the shell's own scene has to be checked.
  EXPECT_EQ(transform->GetSceneObject()->GetScene(), GamePool::RootPool()->GetSceneObject()->GetScene());

  shell->GetSceneObject()->SetActive(true);
  shells->Despawn("arrow", shell);
  EXPECT_FALSE(transform->Parent()) << "given back during the room";
  EXPECT_FALSE(shell->GetSceneObject()->ActiveSelf());
  shell = shells->TrySpawn("arrow");
  ASSERT_TRUE(shell);
  // Of the two copies in the pool, the one just given back is handed out again.
  EXPECT_EQ(shell->GetTransform(), transform);

  // The shell is out at this moment. The switch of level takes it in without a Despawn, moves it
  // under the root and leaves both copies free.
  shells->DespawnAllOnSwitchLevel();
  EXPECT_EQ(transform->Parent(), GamePool::RootPool());
  EXPECT_FALSE(shell->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(shells->FreeCount("arrow"), 2);
}

TEST_F(GamePoolTest, TheHeroIsBuiltOncePerRun) {
  const Ref<GamePool> pool = Get<GamePool>();
  const Ref<PlayerView> hero = Await(pool->CreatePlayerView(Action<float>()));
  EXPECT_EQ(hero->CurrentWeapons.size(), 1u);
  EXPECT_EQ(hero->MeshRenderersToCombine.size(), 5u) << "his head and four plain clothes";

  // Despawning keeps the hero, so the next request returns the same view. Releasing destroys him,
  // and the request after that builds another.
  pool->DespawnGameAssets();
  EXPECT_EQ(Await(pool->CreatePlayerView(Action<float>())), hero);
  pool->ReleaseGameAssets();
  EXPECT_FALSE(hero);
  EXPECT_TRUE(Await(pool->CreatePlayerView(Action<float>())));
}

// The ring of statuses over a monster stands beside his view, under the pools' root, which lasts as long as the game:
// each run makes its views again, and a ring that outlived its view would stay there for good.
TEST_F(GamePoolTest, AMonstersRingOfStatusesGoesWithHisView) {
  const Ref<GamePool> pool = Get<GamePool>();
  Await(pool->EnemyViewPool->Prewarm("moss_slime", AssetReference("prefabs/monsters/moss_slime"), 1, false));
  Ref<EnemyView> view;
  view = pool->EnemyViewPool->TrySpawn("moss_slime");
  ASSERT_TRUE(view);
  view->GetSceneObject()->SetActive(true);
  const Ref<Transform> ring = view->VFXGrid();
  // The glow hangs under the ring and is never given back, so it also shows what becomes of an
  // effect still in use at the release.
  const Ref<VFXView> glow = vfx->TrySpawn("glow", ring->Position(), {}, ring);
  ASSERT_TRUE(glow);

  pool->DespawnGameAssets();
  EXPECT_FALSE(ring->GetSceneObject()->ActiveSelf()) << "put away with his view";
  pool->ReleaseGameAssets();
  Step();
  EXPECT_FALSE(view);
  EXPECT_FALSE(ring) << "left under the pools' root";
  EXPECT_FALSE(glow) << "the effects are released with their pool";
}

TEST_F(GamePoolTest, AWalkerTakesTheWidestMeshThatItExceeds) {
  const auto sizes = Assets::Load<EnemyNavMeshAgentSizeConfig>("config/characters/agent_sizes");
  // A radius that exceeds no mesh gets an empty name instead of the smallest mesh.
  EXPECT_EQ(sizes->GetAgentTypeWithMinimumRadius(0), "");
  EXPECT_EQ(sizes->GetAgentTypeWithMinimumRadius(1.2f), "Humanoid_Middle");
  EXPECT_EQ(sizes->GetAgentTypeWithMinimumRadius(1.3f), "Humanoid_Big");
}

// A walker's mesh keeps its middle that far from walls and obstacles: one much narrower than its body lets it stand
// half inside them, as a boss on the smallest mesh would.
TEST_F(GamePoolTest, EveryWalkersMeshIsNearlyAsWideAsItsBody) {
  constexpr float kMostOverlap = 0.4f;
  const auto sizes = Assets::Load<EnemyNavMeshAgentSizeConfig>("config/characters/agent_sizes");
  const auto enemies = Assets::Load<PrefabsConfig>(PrefabsConfig::kKey)->EnemyConfig;
  int walkers = 0;
  for (const auto& row : Assets::Load<MonsterCharacteristicsContainer>(MonsterCharacteristicsContainer::kKey)->Items) {
    const int moving = row->Characteristics->MainParams->IntOr(CharacteristicsNames::TypeMoving, 0);
    if (moving == GameConstants::UnitIsFlyable) continue;
    // The difficulty is cut from the row's id first, because the views are listed without it.
    const std::string view =
        enemies->GetAssetRefByKeyEnv(Helpers::GetEnemyKeyWithoutLevelDifficulty(row->Id), EnvironmentType::Default)
            .Key();
    const Ref<SceneObject> prefab = view.empty() ? nullptr : Prefabs::Get(view);
    const Ref<NavMeshAgent> agent = prefab ? prefab->GetComponent<NavMeshAgent>() : nullptr;
    if (!agent) continue;  // an ally's view, or none: the content check reports it
    // Where no mesh type goes by the chosen name, the prefab's own agent type counts.
    const int type =
        NavMesh::FindAgentType(sizes->GetAgentTypeWithMinimumRadius(agent->radius)).value_or(agent->agentTypeId);
    // The difference is signed: a body of 1.5 on a mesh of 1.0 overlaps by 0.5 and fails, one of
    // 1.3 passes, and so does any body narrower than its mesh.
    EXPECT_LE(agent->radius - NavMesh::AgentTypes().at(type).radius, kMostOverlap)
        << row->Id << " on " << NavMesh::AgentTypes().at(type).name;
    ++walkers;
  }
  // Rows are skipped for several reasons above; without this check a run that skipped them all
  // would pass.
  EXPECT_GT(walkers, 0) << "no monster's view was found";
}

}  // namespace
}  // namespace torvane
