/*
 * Runs small scenes through the engine's frame loop and checks which callbacks come, in what
 * order, and what becomes of objects that are switched, copied, destroyed or loaded. The
 * components defined here append a word to one shared string for what happens to them. A test
 * acts, usually runs a frame with Step, and compares the string through TakeStory, which also
 * empties it. Words written while a test sets itself up would spoil the next comparison, so they
 * are taken and dropped first.
 */
#include "engine/scene/scene.h"

#include <string>
#include <utility>

#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/serial/archive.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_test.h"

namespace engine {
namespace {

PerApp<std::string> story;

// Reading leaves an empty string behind, so a comparison sees just what was written since the last
// call.
std::string TakeStory() { return std::exchange(*story, {}); }

// Writes one word with a trailing space for each callback, so expected strings end in a space too.
// The three references are listed in Describe and reach a copy; the event is not listed, and a
// copy starts without its listeners.
struct Narrator : Component {
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, inside, outside, destroysOnAwake);
  }

  void Awake() override {
    *story += "awake ";
    // The word is written first, so it stands even if this destroys the narrator's own object. In
    // most tests the reference is empty, and then nothing may happen here.
    Destroy(destroysOnAwake);
  }
  void OnEnable() override { *story += "enable "; }
  void Start() override { *story += "start "; }
  void FixedUpdate() override { *story += "fixed "; }
  void Update() override {
    *story += "update ";
    // Comes after the word, so a listener that throws still leaves "update " in the story.
    updated.Raise();
  }
  void LateUpdate() override { *story += "late "; }
  void OnDisable() override { *story += "disable "; }
  void OnDestroy() override { *story += "destroy "; }
  void OnApplicationPause(bool) override { *story += "pause "; }
  void OnApplicationQuit() override { *story += "quit "; }

  Ref<Transform> inside;
  Ref<Transform> outside;
  Ref<SceneObject> destroysOnAwake;
  Event<> updated;
};

// Adds nothing to its base. Adding it to an object replaces the object's transform, and its type
// then shows whether a copy kept the replacement.
struct FancyTransform : Transform {};

// Tells when its object comes on or goes off, by name.
struct Lamp : Component {
  void OnEnable() override { *story += GetSceneObject()->name + "+ "; }
  void OnDisable() override { *story += GetSceneObject()->name + "- "; }
};

TORVANE_TYPE(Narrator);
TORVANE_TYPE(FancyTransform);
TORVANE_TYPE(Lamp);

using SceneTest = EngineTest;

TEST_F(SceneTest, CallbacksComeInOrder) {
  const Ref<SceneObject> parent = SceneObject::Create();
  parent->SetActive(false);
  // The parent is already off when the narrator is added, so not even Awake may run until the
  // parent comes on.
  SceneObject::Create("child", parent->GetTransform())->AddComponent<Narrator>();
  Step();
  EXPECT_EQ(TakeStory(), "");
  EXPECT_FALSE(SceneManager::FindObjectOfType<Narrator>());

  parent->SetActive(true);
  Step();
  EXPECT_EQ(TakeStory(), "awake enable start fixed update late ");
  // Off and on between two frames: both words are written at once, and neither Awake nor Start
  // comes a second time.
  parent->SetActive(false);
  parent->SetActive(true);
  // With time standing still the fixed step is left out, while Update and LateUpdate still run.
  Time::SetTimeScale(0);
  Step();
  EXPECT_EQ(TakeStory(), "disable enable update late ");
  App().Quit();
  // Destroying tells OnDisable at once, but OnDestroy waits for the end of the next frame, hence
  // the two separate comparisons.
  Destroy(parent);
  EXPECT_EQ(TakeStory(), "pause quit disable ");
  Step();
  EXPECT_EQ(TakeStory(), "destroy ");
}

TEST_F(SceneTest, SwitchingAnObjectReachesTheDescendantsThatItHasNow) {
  const Ref<SceneObject> root = SceneObject::Create("root");
  const Ref<SceneObject> leaf = SceneObject::Create("leaf", root->GetTransform());
  const Ref<SceneObject> middle = SceneObject::Create("middle", root->GetTransform());
  const Ref<SceneObject> deep = SceneObject::Create("deep", middle->GetTransform());
  for (const Ref<SceneObject>& each : {root, leaf, middle, deep}) each->AddComponent<Lamp>();
  // Drops the words that the lamps wrote as they were added.
  TakeStory();
  root->SetActive(false);
  EXPECT_EQ(TakeStory(), "root- leaf- middle- deep- ");
  root->SetActive(true);
  EXPECT_EQ(TakeStory(), "root+ leaf+ middle+ deep+ ");

  // A leaf that has gained a child, and a middle that has lost its own and gained another, then had its transform
  // replaced with its children.
  deep->GetTransform()->SetParent(leaf->GetTransform());
  // The tree is now root with leaf (holding deep) and middle (holding late). A walk goes parent
  // first, then down each child in sibling order, which gives the string expected below.
  SceneObject::Create("late", middle->GetTransform())->AddComponent<Lamp>();
  middle->AddComponent<FancyTransform>();
  TakeStory();
  root->SetActive(false);
  EXPECT_EQ(TakeStory(), "root- leaf- deep- middle- late- ");

  // A child that is off keeps its own children off as its parent comes on, until it comes on itself.
  leaf->SetActive(false);
  // The leaf was switched off while the root was off, so it had nothing to tell. Now neither it
  // nor deep may come on.
  root->SetActive(true);
  EXPECT_EQ(TakeStory(), "root+ middle+ late+ ");
  leaf->SetActive(true);
  EXPECT_EQ(TakeStory(), "leaf+ deep+ ");

  // A copy, as the pools make, with the same tree; and the leaf again once its child has gone.
  const Ref<SceneObject> copy = Instantiate(root);
  // The copies have the same names as their originals, so the same string is expected of them.
  TakeStory();
  copy->SetActive(false);
  EXPECT_EQ(TakeStory(), "root- leaf- deep- middle- late- ");
  // Deep becomes a root and stays on, so it is missing from the last string.
  deep->GetTransform()->SetParent(nullptr);
  TakeStory();
  root->SetActive(false);
  EXPECT_EQ(TakeStory(), "root- leaf- middle- late- ");
}

// Start and the fixed step run for both narrators before the first Update. That Update destroys
// the second, so the second's never comes, and neither narrator gets as far as LateUpdate. The
// error must not stop the frame, or the closing "destroy destroy " would be missing.
TEST_F(SceneTest, AnUpdateMayDestroyOthersOrFail) {
  const Ref<Narrator> first = SceneObject::Create("first")->AddComponent<Narrator>();
  const Ref<Narrator> second = SceneObject::Create()->AddComponent<Narrator>();
  const int objectsBefore = Object::LiveCount();
  first->updated.Subscribe(first, [&] {
    Destroy(second->GetSceneObject());
    Destroy(first);
    throw std::runtime_error("slipped");
  });
  // The report adds the class of the component and the name of its object to the message.
  ExpectError("slipped (in Narrator of 'first')");
  TakeStory();
  Step();
  EXPECT_EQ(TakeStory(), "start start fixed fixed update disable disable destroy destroy ");
  // Gone are the second object with its transform and narrator, and the first narrator; the first
  // object and its transform stay.
  EXPECT_EQ(Object::LiveCount(), objectsBefore - 4);
}

TEST_F(SceneTest, TheFrameLoopKeepsItsOrderAsComponentsLeaveAndComeBack) {
  struct Numbered : Component {
    void Update() override { *story += std::to_string(number) + " "; }
    int number = 0;
  };
  std::vector<Ref<Numbered>> counted;
  std::string all;
  for (int i = 0; i < 12; ++i) {
    counted.push_back(SceneObject::Create()->AddComponent<Numbered>());
    counted.back()->number = i;
    all += std::to_string(i) + " ";
  }
  Step();
  EXPECT_EQ(TakeStory(), all);

  // The gaps stay open until they are a quarter of the list.
  counted[1]->SetEnabled(false);
  counted[4]->SetEnabled(false);
  Step();
  EXPECT_EQ(TakeStory(), "0 2 3 5 6 7 8 9 10 11 ");
  // One that comes back joins at the end and does not take its old place, so 1 is now called after
  // 11.
  counted[1]->SetEnabled(true);
  counted[7]->SetEnabled(false);
  Step();
  EXPECT_EQ(TakeStory(), "0 2 3 5 6 8 9 10 11 1 ");
  // Of the 13 places used so far, 12 and one for the return of 1, those of 1, 4, 7 and now 9 are
  // empty. Three of 13 were under a quarter and four are over it, so the list closes up, which
  // must not change the order.
  counted[9]->SetEnabled(false);
  Step();
  EXPECT_EQ(TakeStory(), "0 2 3 5 6 8 10 11 1 ");
  // Those moved up by the closing still leave from their own places.
  counted[11]->SetEnabled(false);
  Destroy(counted[10]->GetSceneObject());
  // Joins behind 1, which came back earlier.
  counted[4]->SetEnabled(true);
  Step();
  EXPECT_EQ(TakeStory(), "0 2 3 5 6 8 1 4 ");
}

TEST_F(SceneTest, AnObjectsComponentsVersionChangesWithItsListAlone) {
  const Ref<SceneObject> object = SceneObject::Create("object");
  const Ref<SceneObject> other = SceneObject::Create("other");
  // Versions differ between objects as well, even if both hold nothing but a transform.
  EXPECT_NE(object->ComponentsVersion(), other->ComponentsVersion());

  const uint64_t bare = object->ComponentsVersion();
  const Ref<Narrator> narrator = object->AddComponent<Narrator>();
  const uint64_t narrated = object->ComponentsVersion();
  EXPECT_NE(narrated, bare);
  // Neither moving, switching nor destroying changes the list yet, so the version must hold
  // through all of them.
  object->GetTransform()->SetPosition({1, 0, 0});
  object->SetActive(false);
  object->SetActive(true);
  Destroy(narrator);
  EXPECT_EQ(object->ComponentsVersion(), narrated);  // a destroyed component stays listed until the frame ends
  Step();
  EXPECT_NE(object->ComponentsVersion(), narrated);
  // The list is back to the transform alone, but the version does not go back with it, so an old
  // version cannot be taken for the current one.
  EXPECT_NE(object->ComponentsVersion(), bare);
  TakeStory();
}

TEST_F(SceneTest, ACopyRefersIntoItselfAndLeavesListenersBehind) {
  const Ref<Transform> stage = SceneObject::Create("stage")->GetTransform();
  const Ref<SceneObject> original = SceneObject::Create("original", stage);
  SceneObject::Create("arm", original->GetTransform())->AddComponent<FancyTransform>()->SetLocalPosition({1, 2, 3});
  original->AddComponent<FancyTransform>();
  const Ref<Narrator> narrator = original->AddComponent<Narrator>();
  // Found after both transforms were replaced, so the reference is to the arm's present transform.
  // It lies inside the copied tree and must point to the copy's own arm; the stage lies outside
  // and stays shared.
  narrator->inside = stage->Find("original/arm");
  narrator->outside = stage;
  narrator->updated.Subscribe(kNoOwner, [] {});

  // Copying a component copies its whole object and returns the matching component of the copy.
  const Ref<Narrator> copy = Instantiate(narrator, stage);
  copy->GetTransform()->SetAsFirstSibling();

  EXPECT_TRUE(stage->GetChild(0) == copy->GetTransform());
  EXPECT_TRUE(copy->inside->Parent() == copy->GetTransform());
  EXPECT_TRUE(copy->inside.Is<FancyTransform>());
  EXPECT_EQ(copy->inside->LocalPosition(), Vector3(1, 2, 3));
  EXPECT_TRUE(copy->outside == stage);
  EXPECT_FALSE(copy->updated.HasListeners());
}

TEST_F(SceneTest, ACopyMakesEachObjectAsItWillStayWithNothingToThrowAway) {
  const Shared<SceneObject> prefab = New<SceneObject>();
  prefab->AddComponent<RectTransform>()->SetSizeDelta({30, 40});
  prefab->AddComponent<Narrator>();
  for (const char* name : {"icon", "caption"}) {
    SceneObject::Create(name, prefab->GetTransform())->AddComponent<RectTransform>()->SetSizeDelta({10, 20});
  }
  SceneObject::Create("plain", prefab->GetTransform()->Find("icon"))->GetTransform()->SetLocalPosition({1, 2, 3});
  const Ref<Transform> stage = SceneObject::Create("stage")->GetTransform();

  const int before = Object::LiveCount();
  const Ref<SceneObject> copy = Instantiate(prefab, stage);

  // Four objects, four transforms and the narrator, and no plain transform made and replaced on the way.
  EXPECT_EQ(Object::LiveCount() - before, 9);
  // The rectangle and the narrator: the rectangle takes the plain transform's place and is not
  // listed beside it.
  EXPECT_EQ(copy->Components().size(), 2u);
  EXPECT_EQ(RectTransform::Of(*copy)->SizeDelta(), Vector2(30, 40));
  const Ref<Transform> caption = copy->GetTransform()->Find("caption");
  ASSERT_TRUE(caption.Is<RectTransform>());
  EXPECT_EQ(caption.As<RectTransform>()->SizeDelta(), Vector2(10, 20));
  const Ref<Transform> plain = copy->GetTransform()->Find("icon/plain");
  EXPECT_FALSE(plain.Is<RectTransform>());
  EXPECT_EQ(plain->LocalPosition(), Vector3(1, 2, 3));
  EXPECT_TRUE(plain->Parent()->Parent() == copy->GetTransform());
  Step();
  // One set of words, from the copy; the narrator on the prefab never woke.
  EXPECT_EQ(TakeStory(), "awake enable start fixed update late ");
}

TEST_F(SceneTest, ACopyMayDestroyItselfAsItWakes) {
  const Shared<SceneObject> prefab = New<SceneObject>();
  // The reference points into the copied tree, so in the copy it means the copy itself, and the
  // prefab survives.
  prefab->AddComponent<Narrator>()->destroysOnAwake = prefab;
  SceneObject::Create("child", prefab->GetTransform())->AddComponent<Narrator>();

  EXPECT_FALSE(Instantiate(prefab));
  Step();
  // Destroyed during Awake, the copy is never enabled and so has no "disable " to tell. Its child
  // does not wake at all and adds no words.
  EXPECT_EQ(TakeStory(), "awake destroy ");
  EXPECT_TRUE(prefab);
}

// One walk for several classes finds what a walk for each finds, in the same order: a component of two of them is in
// both lists, and what is switched off is left out unless asked for.
TEST_F(SceneTest, OneWalkForSeveralClassesFindsWhatAWalkForEachFinds) {
  const Ref<SceneObject> root = SceneObject::Create("root");
  root->AddComponent<Lamp>();
  const Ref<SceneObject> off = SceneObject::Create("off", root->GetTransform());
  off->AddComponent<Narrator>();
  off->AddComponent<Lamp>();
  off->SetActive(false);
  SceneObject::Create("on", root->GetTransform())->AddComponent<Narrator>();
  const Ref<SceneObject> kept = SceneObject::Create("kept");
  kept->AddComponent<Lamp>();
  // Objects kept across loads are walked too: this lamp is one of the two found without the
  // inactive ones.
  SceneManager::DontDestroyOnLoad(kept);
  SceneObject::Create("bare", kept->GetTransform());

  for (const bool includeInactive : {false, true}) {
    const auto [lamps, narrators, components] =
        SceneManager::FindObjectsOfTypes<Lamp, Narrator, Component>(includeInactive);
    EXPECT_EQ(lamps, SceneManager::FindObjectsOfType<Lamp>(includeInactive));
    EXPECT_EQ(narrators, SceneManager::FindObjectsOfType<Narrator>(includeInactive));
    EXPECT_EQ(components, SceneManager::FindObjectsOfType<Component>(includeInactive));
    EXPECT_EQ(lamps.size(), includeInactive ? 3u : 2u);
    EXPECT_EQ(narrators.size(), includeInactive ? 2u : 1u);
  }
}

TEST_F(SceneTest, ObjectsGoWithTheirScene) {
  const Shared<SceneObject> source = New<SceneObject>();
  SceneObject::Create("hero", source->GetTransform());
  SceneManager::LoadScene("Boot", source, LoadSceneMode::Single);
  const Ref<Scene> extra = SceneManager::LoadScene("Extra", source, LoadSceneMode::Additive);
  const Ref<SceneObject> moved = SceneObject::Create();
  const Ref<SceneObject> kept = SceneObject::Create();
  // Both scenes now hold a hero. This must be the one in Boot, since it outlives the unloading of
  // Extra.
  const Ref<SceneObject> hero = SceneObject::Find("hero");
  SceneManager::MoveToScene(moved, extra);
  SceneManager::DontDestroyOnLoad(kept);

  Await(SceneManager::UnloadSceneAsync(extra));
  EXPECT_TRUE(hero && !moved);
  // Loading Boot again replaces the scene of that name: the old hero goes, the kept object stays,
  // and a new hero can be found.
  SceneManager::LoadScene("Boot", source, LoadSceneMode::Single);
  EXPECT_TRUE(kept && !hero);
  EXPECT_TRUE(SceneObject::Find("hero"));
}

}  // namespace
}  // namespace engine
