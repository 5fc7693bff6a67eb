/*
 * Checks how entities, queries, update loops and systems behave when they change or fail in the
 * middle of their work. Entities join an EntityManager, whose query sets follow later additions
 * and removals, and a LiveEntityList mirrors such a set together with the component of each
 * entity. The scheduler calls tickers as the test steps frames, ApplicationEngine starts and stops
 * systems, and EcsRoot ties a context to a scene object. The helper types count calls or throw,
 * which makes order and error handling visible.
 */
#include "engine/async/time.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "game/core/ecs/application_engine.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/base_system.h"
#include "game/core/ecs/ecs_root.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/ecs/live_entity_list.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

constexpr int kGroup = EntityGroupNames::charactersEntityGroup;

struct Legs : BaseComponent {};
// Derives from Legs so that a lookup by base class would show up as a wrong match.
struct LongLegs : Legs {};
struct Wings : BaseComponent {};

// Serves both loops with one counter. The interface it is registered under decides which loop
// calls it, so the tests convert it to a Ref of IUpdate or IRealUpdate explicitly.
struct Ticker : Object, IUpdate, IRealUpdate {
  void OnUpdate(float, float) override {
    // Counted before the callback, so a call that throws is still counted.
    ++calls;
    onCall();
  }
  void OnRealUpdate(float dt, float timeScale) override { OnUpdate(dt, timeScale); }

  int calls = 0;
  Action<> onCall;
};

struct StubbornSystem : BaseSystem {
  void Start() override {}
  void Stop() override { throw std::runtime_error("no"); }
};

struct CountedSystem : BaseSystem {
  void Start() override {
    // Counted before the throw, so a failed start reads 1 and a system that was never reached
    // reads 0.
    ++started;
    if (fails) throw std::runtime_error("no room");
  }
  void Stop() override {}
  bool fails = false;
  int started = 0;
};

struct TestRoom : Object, IContext {
  void Init(Ref<Component>) override { ++open; }
  void Deinit() override { --open; }
  // Goes up on Init and down on Deinit: 1 means open exactly once, 0 means closed as often as
  // opened.
  int open = 0;
};

class EcsTest : public EngineTest {
 protected:
  // Adds the components before the entity joins the manager, so it enters the sets complete. Ids
  // in a fresh manager run 0, 1, 2 and so on, and the walking tests rely on that.
  template <class... Components>
  Ref<Entity> Spawn() {
    const auto entity = New<Entity>(manager->RequestEntityId(), kGroup);
    (entity->AddComponent<Components>(), ...);
    manager->AddEntity(entity);
    return entity;
  }

  const Shared<EntityManager> manager = New<EntityManager>();
  const Ref<BaseScheduler> scheduler = SceneObject::Create()->AddComponent<BaseScheduler>();
};

TEST_F(EcsTest, ComponentsAreKeptByExactClass) {
  const Ref<Entity> entity = Spawn<LongLegs>();
  EXPECT_FALSE(entity->HasComponent<Legs>() || entity->GetComponent<Legs>());
  const Ref<Legs> legs = entity->AddComponent<Legs>();
  // A second component of the same class is refused, and the first one stays in place.
  EXPECT_THROW(entity->AddComponent<Legs>(), std::runtime_error);
  EXPECT_TRUE(entity->GetComponent<Legs>() == legs);
  EXPECT_EQ(entity->ToString(), "Group=1;Components=LongLegs,Legs");
}

TEST_F(EcsTest, OneTypeIsLiveAndSeveralAreCachedUntilAChange) {
  const auto fliers = [&] { return manager->QueryEntities<Legs, Wings>(kGroup); };
  const EntitySet walkers = manager->QueryEntities<Legs>(kGroup);
  // Taken while no entity matches. It stays empty after the change below, whereas the single-type
  // set walkers follows along without a new query.
  const EntitySet before = fliers();
  EXPECT_TRUE(before == fliers());
  // Whoever follows a set finds an entity registered as it joins, and no longer as it leaves.
  std::vector<bool> registered;
  walkers.Changed().Subscribe(manager, [&](const Ref<Entity>& changed, bool) {
    registered.push_back(manager->GetEntityById(changed->Id) == changed);
  });

  const Ref<Entity> entity = Spawn<Legs>();
  EXPECT_TRUE(walkers.contains(entity) && fliers().empty());
  // Completes the pair, so a fresh query finds the entity. Legs membership is unchanged, so
  // walkers reports nothing here and registered ends with just the joining and the leaving.
  entity->AddComponent<Wings>();
  EXPECT_TRUE(before.empty() && fliers().contains(entity));
  manager->RemoveEntity(entity->Id);
  EXPECT_TRUE(walkers.empty() && fliers().empty());
  EXPECT_EQ(registered, (std::vector{true, false}));
  Step();
  EXPECT_TRUE(entity->GetComponent<Wings>());
}

TEST_F(EcsTest, ASetMayChangeWhileItIsWalked) {
  for (int i = 0; i < 4; ++i) Spawn<Legs>();
  std::vector<int> visited;
  for (const Ref<Entity>& entity : manager->QueryEntities<Legs>(kGroup)) {
    // Visiting 0 removes 1 and 0 and adds 4; visiting 2 removes 3 and 2 and adds 5. Entities
    // removed ahead of the walk are skipped, and those added during it wait for the next walk,
    // which leaves 0 and 2.
    manager->RemoveEntity(entity->Id + 1);
    manager->RemoveEntity(entity->Id);
    Spawn<Legs>();
    visited.push_back(entity->Id);
  }
  EXPECT_EQ(visited, (std::vector{0, 2}));
}

// The same walk through a list that follows the set visits the same entities, each with what it brought along; one
// that stops following during a walk lets that walk finish, as the set would.
TEST_F(EcsTest, AListThatFollowsASetIsWalkedAsTheSetIs) {
  for (int i = 0; i < 4; ++i) Spawn<Legs>();
  const auto list = New<LiveEntityList<Legs>>();
  list->Follow(manager->QueryEntities<Legs>(kGroup));
  std::vector<int> visited;
  list->ForEach([&](const LiveEntityList<Legs>::Entry& entry) {
    EXPECT_TRUE(entry.held == entry.entity->GetComponent<Legs>());
    manager->RemoveEntity(entry.entity->Id + 1);
    manager->RemoveEntity(entry.entity->Id);
    Spawn<Legs>();
    visited.push_back(entry.entity->Id);
  });
  EXPECT_EQ(visited, (std::vector{0, 2}));

  visited.clear();
  list->ForEach([&](const LiveEntityList<Legs>::Entry& entry) {
    // The list now holds 4 and 5. Unfollowing at 4 does not cut the walk short, so 5 is still
    // visited, but the entity spawned afterwards is not picked up and the last walk adds nothing.
    list->Unfollow();
    visited.push_back(entry.entity->Id);
  });
  EXPECT_EQ(visited, (std::vector{4, 5}));
  Spawn<Legs>();
  list->ForEach([&](const LiveEntityList<Legs>::Entry& entry) { visited.push_back(entry.entity->Id); });
  EXPECT_EQ(visited.size(), 2);
}

// A removed id is no longer valid: what the entity is given afterwards, even by those who hear of its removal, leaves
// it out of every set, whichever way it was removed.
TEST_F(EcsTest, ARemovedEntityJoinsNoSetAgain) {
  const EntitySet fliers = manager->QueryEntities<Wings>(kGroup);
  // Adds a component from inside the removal notice, the earliest moment at which a subscriber
  // could bring the entity back into a set.
  manager->EntityRemoved.Subscribe(manager, [](const Ref<Entity>& removed) { removed->AddComponent<LongLegs>(); });
  for (const bool byId : {true, false}) {
    const Ref<Entity> entity = Spawn<Legs>();
    byId ? manager->RemoveEntity(entity->Id) : manager->RemoveEntity(entity);
    entity->AddComponent<Wings>();
    EXPECT_TRUE(entity->GetComponent<Wings>() && entity->GetComponent<LongLegs>()) << "it still holds them";
    EXPECT_TRUE(fliers.empty() && manager->QueryEntities<LongLegs>(kGroup).empty()) << byId;
    EXPECT_TRUE((manager->QueryEntities<Legs, Wings>(kGroup).empty())) << byId;
  }
}

TEST_F(EcsTest, DuplicatesAndDoubleRemovalsAreLogged) {
  const Ref<Entity> entity = Spawn<Legs>();
  ExpectError("[EntityManager] Duplicate Entity: 0 + Group=1;Components=");
  // Id 0 is already taken by the first spawned entity. The newcomer has no components, so its
  // logged description ends right after the equals sign, and the first entity keeps the id.
  manager->AddEntity(New<Entity>(0, kGroup));
  EXPECT_TRUE(manager->GetEntityById(0) == entity);
  ExpectError("double remove?");
  manager->RemoveEntity(entity);
  manager->RemoveEntity(entity);
}

TEST_F(EcsTest, ATickWalksACopyOfItsList) {
  const auto first = New<Ticker>(), removed = New<Ticker>(), added = New<Ticker>();
  first->onCall = {first, [&] {
                     scheduler->RemoveUpdatable(Ref<IUpdate>(removed));
                     scheduler->AddUpdatable(Ref<IUpdate>(added));
                   }};
  // first is added twice but is called once per tick: 3 calls in 3 steps. In the first tick
  // removed is still called and added is not, because the walk uses a copy; added then gets the
  // remaining 2 ticks.
  for (const Ref<IUpdate> ticker : {first, first, removed}) scheduler->AddUpdatable(ticker);
  Step(3);
  EXPECT_EQ((std::vector{first->calls, removed->calls, added->calls}), (std::vector{3, 1, 2}));
}

TEST_F(EcsTest, TheRealTimeLoopSurvivesAFailureAndAPause) {
  const auto ticker = New<Ticker>();
  ticker->onCall = [] { throw std::runtime_error("tripped"); };
  ExpectError("tripped");
  scheduler->AddUpdatable(Ref<IRealUpdate>(ticker));
  Time::SetTimeScale(0);
  Step(6);
  // The loop runs in half of these six frames, at time scale 0 and although each call throws.
  EXPECT_EQ(ticker->calls, 3);
}

TEST_F(EcsTest, EverySystemIsStoppedAndTheSchedulerCleared) {
  const auto room = New<ApplicationEngine>();
  const auto ticker = New<Ticker>();
  room->Init(scheduler);
  room->AddSystem(New<StubbornSystem>());
  room->AddSystem(New<StubbornSystem>());
  scheduler->AddUpdatable(Ref<IUpdate>(ticker));
  ExpectError("[ECS] Failed stop system: StubbornSystem : ");
  // Both systems throw, and two logged errors show that the first failure does not keep the second
  // from being stopped. The ticker went straight to the scheduler, yet the Step below no longer
  // calls it.
  room->Stop();
  Step();
  EXPECT_EQ(CountLogged("Failed stop system"), 2);
  EXPECT_EQ(ticker->calls, 0);
}

TEST_F(EcsTest, ASystemThatFailsToStartEndsTheStartAndTellsTheCaller) {
  const auto room = New<ApplicationEngine>();
  const auto first = New<CountedSystem>(), failing = New<CountedSystem>(), last = New<CountedSystem>();
  failing->fails = true;
  for (const Shared<CountedSystem>& system : {first, failing, last}) room->AddSystem(system);
  EXPECT_THROW(room->Start(), std::runtime_error);
  EXPECT_EQ((std::vector{first->started, failing->started, last->started}), (std::vector{1, 1, 0}));
}

TEST_F(EcsTest, TheRootOpensAndClosesItsContext) {
  // Bound before the root is added, so that the root can get its context from the container. Both
  // Resolve calls must return the same room for the counter to mean anything.
  Container::Root()->Bind<TestRoom>();
  const auto root = Container::Root()->AddComponent<EcsRoot<TestRoom>>(SceneObject::Create());
  EXPECT_EQ(Container::Root()->Resolve<TestRoom>()->open, 1);
  Destroy(root->GetSceneObject());
  EXPECT_EQ(Container::Root()->Resolve<TestRoom>()->open, 0);
}

}  // namespace
}  // namespace torvane
