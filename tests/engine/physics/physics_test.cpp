#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/base/random.h"
#include "support/colliders.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class ContactLog : public Component, public ITriggerListener, public ICollisionListener {
 public:
  void OnTriggerEnter(Ref<Collider> other) override {
    entries.push_back("enter");
    named.push_back("enter " + other->GetSceneObject()->name);
    onEnter();
  }
  void OnTriggerStay(Ref<Collider>) override { ++stays; }
  void OnTriggerExit(Ref<Collider> other) override {
    entries.push_back("exit");
    named.push_back("exit " + other->GetSceneObject()->name);
  }
  void OnCollisionEnter(Ref<Collider>) override { entries.push_back("collide"); }

  std::vector<std::string> entries;
  /// The same, with the other's name.
  std::vector<std::string> named;
  int stays = 0;
  Action<> onEnter;
};

/// Hears nothing.
class Inert : public Component {};

/// Hears enters and exits, and leaves stays to the default.
class EntersAndExits : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter(Ref<Collider>) override { entries.push_back("enter"); }
  void OnTriggerExit(Ref<Collider>) override { entries.push_back("exit"); }

  std::vector<std::string> entries;
};

/// The same, and stays too.
class EntersExitsAndStays : public EntersAndExits {
 public:
  void OnTriggerStay(Ref<Collider>) override { ++stays; }

  int stays = 0;
};

/// Colliders that tell each other of their contacts in the world's steps.
class PhysicsTest : public EngineTest {
 protected:
  static Ref<ContactLog> Listen(const Ref<Collider>& collider) {
    return collider->GetSceneObject()->AddComponent<ContactLog>();
  }
};

/// Keeps whom its object is in contact with, from what it is told.
class ContactSet : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter(Ref<Collider> other) override { EXPECT_TRUE(touching.insert(other.InstanceId()).second); }
  void OnTriggerStay(Ref<Collider> other) override { EXPECT_TRUE(touching.contains(other.InstanceId())); }
  void OnTriggerExit(Ref<Collider> other) override { EXPECT_EQ(touching.erase(other.InstanceId()), 1u); }

  std::set<uint64_t> touching;

 protected:
  // Switched off, it hears nothing, neither the exits nor the enters when it comes back.
  void OnDisable() override { touching.clear(); }
};

// The trees are walked only where something moved, and their leaves come and go as the crowd does, and from one
// group's trees to another's: what each collider is told is in contact with it must always be what overlaps it, but
// for those of its own group.
TEST_F(PhysicsTest, AMovingCrowdIsToldOfExactlyWhatOverlapsIt) {
  RandomSource random(11);
  std::vector<Ref<SphereCollider>> crowd;
  for (int i = 0; i < 240; ++i) {
    const auto sphere = MakeTrigger({random.RangeFloat(0, 12), 1, random.RangeFloat(0, 30)}, i % 3 ? 0 : 2);
    sphere->SetRadius(random.RangeFloat(0.1f, 0.8f));
    sphere->SetGroup(i % 5 % Collider::kGroupCount);
    sphere->GetSceneObject()->AddComponent<ContactSet>();
    crowd.push_back(sphere);
  }
  const auto apart = [](const Collider& one, const Collider& other) {
    return one.Group() != Collider::kNoGroup && one.Group() == other.Group();
  };
  for (int step = 0; step < 40; ++step) {
    for (size_t i = 0; i < crowd.size(); ++i) {
      const Ref<SceneObject> object = crowd[i]->GetSceneObject();
      // A few stand still, some move a little and some far, and some are switched off and on again. Some fly at an
      // even pace, as shells do, and turn back, away from the side that their leaves reach out to.
      if (i % 13 == step % 13) crowd[i]->SetGroup((crowd[i]->Group() + 1) % Collider::kGroupCount);
      if (i % 7 == 0) continue;
      if (i % 11 == step % 11) object->SetActive(!object->ActiveSelf());
      if (i % 4 == 1) {
        const float pace = (i % 3 + 1) * 0.15f * (step / 12 % 2 ? -1 : 1);
        object->GetTransform()->Translate(Vector3(i % 2 ? pace : -pace, 0, pace));
        continue;
      }
      const float reach = i % 5 == 0 ? 3 : 0.3f;
      object->GetTransform()->Translate({random.RangeFloat(-reach, reach), 0, random.RangeFloat(-reach, reach)});
    }
    Step();
    for (const Ref<SphereCollider>& sphere : crowd) {
      std::set<uint64_t> overlapping;
      if (!sphere->GetSceneObject()->ActiveSelf()) continue;
      for (const Ref<SphereCollider>& other : crowd) {
        if (other != sphere && other->GetSceneObject()->ActiveSelf() && !apart(*sphere, *other) &&
            sphere->WorldShape().Overlaps(other->WorldShape())) {
          overlapping.insert(other.InstanceId());
        }
      }
      ASSERT_EQ(sphere->GetComponent<ContactSet>()->touching, overlapping) << "step " << step;
    }
  }
}

TEST_F(PhysicsTest, AFastTriggerReportsEnterAndExitOnceEach) {
  const auto targetLog = Listen(MakeCollider<CapsuleCollider>({0, 0, 9}));
  const auto shell = MakeTrigger({});
  const auto shellLog = Listen(shell);
  for (int step = 0; step < 12; ++step) {
    shell->GetTransform()->Translate({0, 0, 90 * 0.02f});
    Step();
  }
  EXPECT_THAT(shellLog->entries, ElementsAre("enter", "exit"));
  EXPECT_THAT(targetLog->entries, ElementsAre("enter", "exit"));
}

TEST_F(PhysicsTest, ActivatingInsideATriggerEntersIt) {
  const auto log = Listen(MakeTrigger({}));
  const auto visitor = MakeBox({}, Vector3::One)->GetSceneObject();
  Step(3);
  EXPECT_EQ(log->stays, 2);
  for (const bool active : {false, true}) {
    visitor->SetActive(active);
    Step();
  }
  EXPECT_THAT(log->entries, ElementsAre("enter", "exit", "enter"));
}

TEST_F(PhysicsTest, AContactNamesItsColliderAfterAnotherTakesItsPlace) {
  const auto log = Listen(MakeTrigger({}));
  const auto named = [](const char* name) {
    const auto box = MakeBox({}, Vector3::One);
    box->GetSceneObject()->name = name;
    return box->GetSceneObject();
  };
  const auto first = named("first");
  Step(2);
  // The second is kept where the first was, and the first comes back elsewhere.
  first->SetActive(false);
  const auto second = named("second");
  Step();
  first->SetActive(true);
  Step();
  second->SetActive(false);
  first->SetActive(false);
  Step(2);
  EXPECT_THAT(log->named,
              ElementsAre("enter first", "exit first", "enter second", "enter first", "exit first", "exit second"));
  EXPECT_EQ(log->stays, 2);
}

TEST_F(PhysicsTest, ALayerSetWhileSwitchedOffCountsWhenSwitchedOn) {
  Physics::SetLayersTouch(0, 5, false);
  const auto log = Listen(MakeTrigger({}));
  const auto box = MakeBox({}, Vector3::One)->GetSceneObject();
  box->SetActive(false);
  box->SetLayer(5);
  Step();
  box->SetActive(true);
  Step();
  EXPECT_THAT(log->entries, ElementsAre());
  box->SetLayer(0);
  Step();
  EXPECT_THAT(log->entries, ElementsAre("enter"));
}

// A crowd moves together: each side hears of each of its contacts once a step, whichever way the pair is found.
TEST_F(PhysicsTest, APairThatBothMovedIsToldOnceOnEachSide) {
  const auto trigger = MakeTrigger({}, 4);
  const std::vector<Ref<Collider>> movers = {trigger, MakeTrigger({0.5f, 0, 0}, 4), MakeBox({0, 0, 0.5f}, Vector3::One),
                                             MakeCollider<CapsuleCollider>({0.5f, 0, 0.5f}, 3)};
  std::vector<Ref<ContactLog>> logs;
  for (const Ref<Collider>& mover : movers) logs.push_back(Listen(mover));
  for (int step = 0; step < 4; ++step) {
    for (const Ref<Collider>& mover : movers) mover->GetTransform()->Translate({0.3f, 0, 0.2f});
    Step();
  }
  // The solids hear only of the triggers.
  for (size_t i = 0; i < logs.size(); ++i) {
    const int others = i < 2 ? 3 : 2;
    EXPECT_EQ(logs[i]->entries, std::vector<std::string>(others, "enter")) << "collider " << i;
    EXPECT_EQ(logs[i]->stays, 3 * others) << "collider " << i;
  }
}

TEST_F(PhysicsTest, AColliderDestroyedMidStepIsToldNoMoreAndEndsInSilence) {
  const auto trigger = MakeTrigger({});
  const auto log = Listen(trigger);
  const auto named = [](const char* name, Vector3 position) {
    const auto box = MakeBox(position, Vector3::One);
    box->GetSceneObject()->name = name;
    return box;
  };
  const auto first = named("first", {0.5f, 0, 0}), second = named("second", {-0.5f, 0, 0});
  // Its contact with the trigger is told after the first's, in the same step.
  log->onEnter = {kNoOwner, [&] { Destroy(second->GetSceneObject()); }};
  for (int step = 0; step < 3; ++step) {
    for (const Ref<Collider>& mover : std::initializer_list<Ref<Collider>>{trigger, first})
      mover->GetTransform()->Translate({0.1f, 0, 0});
    Step();
  }
  first->GetSceneObject()->SetActive(false);
  Step();
  EXPECT_THAT(log->named, ElementsAre("enter first", "exit first"));
  EXPECT_EQ(log->stays, 2);
}

// A side that switches itself off as it hears of a contact leaves the other side told of the contact whole, its enter
// and its exit, or not at all: the side told after it was never told of its enter, and so hears no exit either.
TEST_F(PhysicsTest, ASideThatLeavesAsItEntersLeavesTheOtherNoExitWithoutItsEnter) {
  for (const bool toldFirstLeaves : {true, false}) {
    SCOPED_TRACE(toldFirstLeaves ? "the side told first leaves" : "the side told second leaves");
    // The older collider's side is told first.
    const auto older = Listen(MakeTrigger({})), younger = Listen(MakeTrigger({}));
    const Ref<ContactLog> leaving = toldFirstLeaves ? older : younger, staying = toldFirstLeaves ? younger : older;
    leaving->onEnter = {kNoOwner, [&] { leaving->GetSceneObject()->SetActive(false); }};
    Step(3);
    EXPECT_THAT(leaving->entries, ElementsAre("enter"));
    const std::vector<std::string> wholeOrNothing =
        toldFirstLeaves ? std::vector<std::string>() : std::vector<std::string>{"enter", "exit"};
    EXPECT_EQ(staying->entries, wholeOrNothing);

    // Back again, it is a new contact for both.
    leaving->onEnter = {};
    leaving->GetSceneObject()->SetActive(true);
    Step(2);
    EXPECT_THAT(leaving->entries, ElementsAre("enter", "enter"));
    EXPECT_EQ(staying->entries.back(), "enter");
    Destroy(older->GetSceneObject());
    Destroy(younger->GetSceneObject());
    Step();
  }
}

TEST_F(PhysicsTest, AHandlerMayDestroyEverything) {
  const auto log = Listen(MakeTrigger({}));
  const std::vector others = {MakeBox({}, Vector3::One), MakeBox({}, Vector3::One)};
  log->onEnter = {kNoOwner, [&] {
                    for (const auto& other : others) Destroy(other->GetSceneObject());
                  }};
  Step(3);
  EXPECT_THAT(log->entries, ElementsAre("enter"));
}

// The listeners of an object are found once and kept while its components stay as they were.
TEST_F(PhysicsTest, ListenersAddedOrRemovedBesideAContactAreToldFromThenOn) {
  const auto trigger = MakeTrigger({});
  const Shared<ContactLog> first = Listen(trigger);
  trigger->GetSceneObject()->AddComponent<Inert>();
  MakeBox({}, Vector3::One);
  Ref<ContactLog> added;
  first->onEnter = {kNoOwner, [&] { added = Listen(trigger); }};
  Step();
  // One that a handler adds hears of the same contact.
  ASSERT_TRUE(added);
  EXPECT_THAT(added->entries, ElementsAre("enter"));
  Step();
  EXPECT_EQ(added->stays, 1);

  Destroy(first);
  Step();
  // As many components as before, but another one last.
  const auto last = Listen(trigger);
  Step();
  EXPECT_EQ(first->stays, 1);
  EXPECT_EQ(added->stays, 3);
  EXPECT_EQ(last->stays, 1);
}

// A handler that gives its object more components than its list had room for moves the list: the listeners after it
// on the object are still told of the same contact.
TEST_F(PhysicsTest, ListenersAfterOneThatOutgrowsTheComponentListAreStillTold) {
  const auto trigger = MakeTrigger({});
  const auto first = Listen(trigger);
  const auto second = Listen(trigger);
  first->onEnter = {kNoOwner, [&] {
                      for (int i = 0; i < 8; ++i) trigger->GetSceneObject()->AddComponent<Inert>();
                    }};
  MakeBox({}, Vector3::One);
  Step();
  EXPECT_THAT(first->entries, ElementsAre("enter"));
  EXPECT_THAT(second->entries, ElementsAre("enter"));
}

// Stays are told only to the classes that hear them; one beside them on the same object that ignores them still hears
// the enters and exits.
TEST_F(PhysicsTest, ListenersThatIgnoreStaysStillHearEntersAndExits) {
  const auto trigger = MakeTrigger({});
  const auto deaf = trigger->GetSceneObject()->AddComponent<EntersAndExits>();
  const auto hearing = trigger->GetSceneObject()->AddComponent<EntersExitsAndStays>();
  const auto log = Listen(trigger);
  const auto box = MakeBox({}, Vector3::One);
  Step(4);
  box->GetTransform()->SetPosition({0, 0, 10});
  Step();
  EXPECT_THAT(deaf->entries, ElementsAre("enter", "exit"));
  EXPECT_THAT(hearing->entries, ElementsAre("enter", "exit"));
  EXPECT_EQ(hearing->stays, 3);
  EXPECT_EQ(log->stays, 3);
}

// A side whose stays reached nobody is passed over from then on, but not once a listener that hears them joins it, nor
// once its slot passes to a collider that hears them.
TEST_F(PhysicsTest, StaysThatReachedNobodyAreToldAgainOnceSomeoneHearsThem) {
  const auto box = MakeBox({}, Vector3::One);
  const auto later = MakeTrigger({});
  const auto laterHearing = later->GetSceneObject()->AddComponent<EntersExitsAndStays>();
  later->GetSceneObject()->SetActive(false);
  const auto trigger = MakeTrigger({});
  trigger->GetSceneObject()->AddComponent<EntersAndExits>();
  Step(3);
  const auto hearing = trigger->GetSceneObject()->AddComponent<EntersExitsAndStays>();
  Step(2);
  EXPECT_EQ(hearing->stays, 2);

  Destroy(hearing);
  Step(3);
  // Switched on, the later one takes the slot of the one switched off, and adds no component.
  trigger->GetSceneObject()->SetActive(false);
  later->GetSceneObject()->SetActive(true);
  Step(3);
  EXPECT_THAT(laterHearing->entries, ElementsAre("enter"));
  EXPECT_EQ(laterHearing->stays, 2);
}

TEST_F(PhysicsTest, TheMatrixAndRigidbodiesDecideWhoIsTold) {
  Physics::SetLayersTouch(3, 4, false);
  // A layer that does not exist changes nothing, not even the side that does.
  EXPECT_THROW(Physics::SetLayersTouch(3, LayerMask::kLayerCount + 4, true), RangeError);
  EXPECT_FALSE(Physics::LayersTouch(3, 4));
  MakeTrigger({}, 4);
  MakeBox({}, Vector3::One);
  const auto body = SceneObject::Create();
  const auto log = body->AddComponent<ContactLog>();
  MakeBox({}, Vector3::One, 3)->GetTransform()->SetParent(body->GetTransform());
  Step();
  EXPECT_THAT(log->entries, ElementsAre());
  const auto rigidbody = body->AddComponent<Rigidbody>();
  Step();
  EXPECT_THAT(log->entries, ElementsAre("collide"));
  // Switched off, it makes no body: the collision ends, and is entered again once it is back.
  rigidbody->SetEnabled(false);
  Step();
  rigidbody->SetEnabled(true);
  Step();
  EXPECT_THAT(log->entries, ElementsAre("collide", "collide"));
}

// The step's other side is still told of the contact, which is entered anew on the next.
TEST_F(PhysicsTest, AContactThatAHandlerForgetsIsEnteredAgain) {
  const auto trigger = MakeTrigger({});
  const auto log = Listen(trigger);
  const auto other = MakeTrigger({});
  const auto otherLog = Listen(other);
  log->onEnter = {kNoOwner, [&] {
                    if (log->entries.size() == 1) other->SetTrigger(false);
                  }};
  Step(3);
  EXPECT_THAT(log->entries, ElementsAre("enter", "enter"));
  EXPECT_THAT(otherLog->entries, ElementsAre("enter", "enter"));
  EXPECT_EQ(log->stays, 1);
  EXPECT_EQ(otherLog->stays, 1);
}

TEST_F(PhysicsTest, AColliderThatBecomesATriggerOrChangesLayerCountsSoAtOnce) {
  Physics::SetLayersTouch(0, 5, false);
  const auto box = MakeBox({}, Vector3::One);
  const auto log = Listen(box);
  MakeBox({}, Vector3::One);
  const QueryFilter solidOnly(LayerMask::Everything(), QueryTriggers::Ignore);
  Step();
  EXPECT_THAT(log->entries, ElementsAre());
  EXPECT_EQ(Physics::OverlapSphere({}, 0.1f, solidOnly).size(), 2);

  box->SetTrigger(true);
  EXPECT_EQ(Physics::OverlapSphere({}, 0.1f, solidOnly).size(), 1);
  Step();
  EXPECT_THAT(log->entries, ElementsAre("enter"));

  box->GetSceneObject()->SetLayer(5);
  Step();
  EXPECT_THAT(log->entries, ElementsAre("enter", "exit"));
}

// Of one group, they are no contact, whatever their layers, but each query still finds them all.
TEST_F(PhysicsTest, ColliderGroupsKeepTheirOwnApartFromTheNextStep) {
  const auto shell = MakeTrigger({}, 3);
  const auto log = Listen(shell);
  const auto fellow = MakeBox({}, Vector3::One, 4);
  shell->SetGroup(2);
  fellow->SetGroup(2);
  Step();
  EXPECT_THAT(log->entries, ElementsAre());
  EXPECT_EQ(Physics::OverlapSphere({}, 0.1f).size(), 2);
  EXPECT_TRUE(Physics::Raycast({0, 0, -5}, Vector3::Forward, 10));

  fellow->SetGroup(1);
  Step();
  shell->SetGroup(1);
  Step();
  fellow->SetGroup(Collider::kNoGroup);
  shell->SetGroup(Collider::kNoGroup);
  Step();
  EXPECT_THAT(log->entries, ElementsAre("enter", "exit", "enter"));
  EXPECT_THROW(shell->SetGroup(Collider::kGroupCount), std::out_of_range);
  EXPECT_EQ(shell->Group(), Collider::kNoGroup);
}

// A collider measured again on every step for its moves still reads its object's layer when that changes.
TEST_F(PhysicsTest, AMovingColliderTakesItsNewLayerFromTheNextStep) {
  Physics::SetLayersTouch(0, 5, false);
  const auto log = Listen(MakeTrigger({}));
  const auto box = MakeBox({}, Vector3::One);
  const auto moveAndStep = [&](int layer) {
    box->GetSceneObject()->SetLayer(layer);
    box->GetTransform()->Translate({0.01f, 0, 0});
    Step();
  };
  for (const int layer : {0, 5, 5, 0}) moveAndStep(layer);
  EXPECT_THAT(log->entries, ElementsAre("enter", "exit", "enter"));
  EXPECT_EQ(log->stays, 0);
}

}  // namespace
}  // namespace engine
