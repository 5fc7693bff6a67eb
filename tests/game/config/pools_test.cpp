/*
 * Runs the handled pool and the addressable loading beneath it against one registered prefab. The
 * pool tests follow one cycle: Prewarm makes copies for a key, TrySpawn hands one out, and a
 * despawn or a release takes it back. Prewarm has to be awaited before a spawn can succeed, and
 * expected errors are declared before the call that logs them.
 */
#include "engine/assets/content.h"
#include "game/config/pools/addressables_go_handled_pool.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

class PoolsTest : public EngineTest {
 protected:
  // The body runs after the member initialisers, so _reference already has its key. The prefab
  // must be registered under that key before a test loads it.
  PoolsTest() { Content::AddFile(_reference.Key() + ".yaml", "tag: Ally"); }

  AssetReferenceGameObject _reference{"prefabs/test_ally"};
  Shared<TAddressablesGOHandledPool<Transform, std::string>> _pool =
      New<TAddressablesGOHandledPool<Transform, std::string>>(SceneObject::Create("pool")->GetTransform());
};

TEST_F(PoolsTest, AnAssetStaysLoadedUntilItsLastHolderGoes) {
  const Ref<SceneObject> first = SceneObject::Create();
  const Ref<SceneObject> second = SceneObject::Create();
  // Not awaited yet, so the synchronous load below asks for the same asset while this one is under
  // way.
  const Task<> running = AddressablesUtils::LoadAddressableAsync(_reference, GetResourceHandler(first));
  EXPECT_TRUE(AddressablesUtils::LoadSync(_reference, GetResourceHandler(second)));
  Await(running);

  Destroy(second);
  Step();
  EXPECT_TRUE(AddressablesUtils::IsLoaded(_reference));
  Destroy(first);
  Step();
  EXPECT_FALSE(AddressablesUtils::IsLoaded(_reference));
}

TEST_F(PoolsTest, ToppingUpLeavesCopiesInUseAlone) {
  Await(_pool->Prewarm("ally", _reference, 1, true));
  Ref<Transform> ally = _pool->TrySpawn("ally");
  ASSERT_TRUE(ally);
  ally->GetSceneObject()->SetActive(true);

  // The count is a total, not an addition: with one copy in use, a top-up to 3 leaves two free.
  // Hence two can be spawned but not three, until the level switch returns the third.
  Await(_pool->Prewarm("ally", _reference, 3, true));
  EXPECT_TRUE(ally->GetSceneObject()->ActiveSelf());
  EXPECT_TRUE(_pool->CanSpawn("ally", 2));
  EXPECT_FALSE(_pool->CanSpawn("ally", 3));

  _pool->DespawnAllOnSwitchLevel();
  EXPECT_TRUE(_pool->CanSpawn("ally", 3));
  _pool->ReleaseAllPoolsOnExitGame();
  EXPECT_FALSE(ally);
}

// The pool forgets a released copy, rather than keep a handle to it for the rest of the game.
TEST_F(PoolsTest, AReleasedCopyIsNoLongerThePools) {
  Await(_pool->Prewarm("ally", _reference, 2, true));
  Ref<Transform> ally = _pool->TrySpawn("ally");
  ASSERT_TRUE(ally);
  const Ref<SceneObject> copy = ally->GetSceneObject();
  EXPECT_TRUE(_pool->TryDespawnByGameObject(copy));

  _pool->ReleaseAllPoolsOnExitGame();
  Step();
  EXPECT_FALSE(_pool->TryDespawnByGameObject(copy));
  Await(_pool->Prewarm("ally", _reference, 1, true));
  ally = _pool->TrySpawn("ally");
  ASSERT_TRUE(ally);
  EXPECT_TRUE(_pool->TryDespawnByGameObject(ally->GetSceneObject()));
}

TEST_F(PoolsTest, ADelayedDespawnLapsesWithItsRoom) {
  Await(_pool->Prewarm("ally", _reference, 1, true));
  Ref<Transform> ally = _pool->TrySpawn("ally");
  ASSERT_TRUE(ally);
  // The despawn is due after 0.5 seconds, but the level switch returns the copy first and it is
  // spawned again. If the old request still fired, it would take the copy from its new user and
  // CanSpawn would be true.
  _pool->DespawnByGameObjectAsync(ally->GetSceneObject(), 0.5f);
  _pool->DespawnAllOnSwitchLevel();
  ally = _pool->TrySpawn("ally");
  ASSERT_TRUE(ally);
  StepSeconds(1);
  EXPECT_FALSE(_pool->CanSpawn("ally"));
}

TEST_F(PoolsTest, AFailedPrewarmIsLoggedAndLeavesNothing) {
  ExpectError("Could not load");
  ExpectError("Prewarm failed with failed handle");
  Await(_pool->Prewarm("ghost", AssetReference("no/such/prefab"), 2, true));
  EXPECT_FALSE(_pool->CanSpawn("ghost"));
}

/// A pool whose bookkeeping of new copies can be made to fail.
class FailingPool : public TAddressablesGOHandledPool<Transform, std::string> {
 public:
  using TAddressablesGOHandledPool::TAddressablesGOHandledPool;
  bool failing = false;

 protected:
  void AddedGameObject(const std::string& key, const Ref<Transform>& component) override {
    // The base call comes first, so the failure strikes when the pool has already recorded the
    // copy.
    TAddressablesGOHandledPool::AddedGameObject(key, component);
    if (failing) throw std::runtime_error("no room for it");
  }
};

// A key whose top-up failed has no entry, so nothing would ever give its copies back.
TEST_F(PoolsTest, AFailedTopUpReleasesTheCopiesOfItsKey) {
  const Ref<Transform> root = SceneObject::Create("pool")->GetTransform();
  const auto pool = New<FailingPool>(root);
  Await(pool->Prewarm("ally", _reference, 1, true));
  Ref<Transform> ally = pool->TrySpawn("ally");
  ASSERT_TRUE(ally);

  pool->failing = true;
  ExpectError("Pool FailingPool prewarm failed, Key: ally, reason: runtime_error: no room for it");
  Await(pool->Prewarm("ally", _reference, 3, true));
  Step();
  // The copy spawned before the top-up goes too, although it was in use.
  EXPECT_FALSE(ally);
  EXPECT_EQ(root->ChildCount(), 0);

  pool->failing = false;
  Await(pool->Prewarm("ally", _reference, 2, true));
  EXPECT_TRUE(pool->CanSpawn("ally", 2));
}

TEST_F(PoolsTest, AGroupedWaitGivesUpAndNamesWhatIsLeft) {
  // The limit of 1 lies between the delays of 0.1 and 9. The completed text ends in a measured
  // time, so only its beginning is compared.
  const auto [completed, failed] =
      Await(AddressablesUtils::WaitTaskTypesWithCTSAsync({{"quick", {Delay(0.1f)}}, {"slow", {Delay(9.0f)}}}, 1, "T"));
  EXPECT_TRUE(completed.starts_with("[T] Completed tasks quick,time: "));
  EXPECT_EQ(failed, "[T] Canceled with time out\n[T] Failed task type: slow\n");
}

}  // namespace
}  // namespace torvane
