/*
 * Checks the poses of transforms in a tree, the order of their children and the signals they give
 * when moved. A world pose is worked out when it is read, and a move marks the poses below it as
 * out of date. A transform tells of a move just when a pose that was read gets marked, so tests
 * read poses before they count moves, and several moves without a read count once. Child order is
 * checked against a plain list that goes through the same changes.
 */
#include "engine/scene/transform.h"

#include <array>
#include <bit>
#include <string>
#include <utility>

#include "engine/base/per_app.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_test.h"

namespace engine {
namespace {

PerApp<std::string> story;

// Empties the string as it hands it over, so each comparison starts afresh.
std::string TakeStory() { return std::exchange(*story, {}); }

/// Takes the place of a plain transform, as a rectangle's does.
struct SubclassedTransform : Transform {};

TORVANE_TYPE(SubclassedTransform);

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPosesFollowTheirParents) {
  const Ref<Transform> parent = SceneObject::Create()->GetTransform();
  const Ref<Transform> child = SceneObject::Create("child", parent)->GetTransform();
  child->SetLocalPosition({0, 0, 1});
  // This read is also what lets the child hear the next move.
  EXPECT_EQ(child->Position(), Vector3(0, 0, 1));

  int moves = 0;
  child->Moved.Subscribe(kNoOwner, [&] { ++moves; });
  parent->SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  // The parent changed twice, but nothing read the child in between.
  EXPECT_EQ(moves, 1);
  // The child's (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0), and
  // shifted by the parent's (1, 0, 0).
  EXPECT_EQ(child->Position(), Vector3(3, 0, 0));

  // Changing parents keeps the world pose, so the local one takes up what the parent gave:
  // position (3, 0, 0) and scale 2. Going back restores (0, 0, 1).
  child->SetParent(nullptr);
  EXPECT_EQ(child->LocalPosition(), Vector3(3, 0, 0));
  EXPECT_EQ(child->LocalScale(), Vector3(2, 2, 2));
  child->SetParent(parent);
  EXPECT_EQ(child->LocalPosition(), Vector3(0, 0, 1));
  EXPECT_EQ(child->Forward(), Vector3::Right);
  // A transform cannot go under its own child, as the tree would become a loop.
  EXPECT_THROW(parent->SetParent(child), std::logic_error);
}

TEST_F(TransformTest, AMoveInTheWorldPlacesRootsChildrenAndRectanglesAlike) {
  const Ref<Transform> root = SceneObject::Create()->GetTransform();
  root->SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
  const Ref<Transform> child = SceneObject::Create("child", root)->GetTransform();
  // The root is turned by 90 degrees, yet moves along the world's z and not its own. The child, at
  // its parent's origin, goes along to (1, 0, 2) before its own move adds 2 in y.
  root->Translate({0, 0, 2}, Space::World);
  child->Translate({0, 2, 0}, Space::World);
  EXPECT_EQ(root->Position(), Vector3(1, 0, 2));
  EXPECT_EQ(child->Position(), Vector3(1, 2, 2));

  const Ref<RectTransform> rect = SceneObject::Create()->AddComponent<RectTransform>();
  rect->Translate({3, 4, 0}, Space::World);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(3, 4));

  // To the bit as moving to the world position read first, as a root and under turned, scaled and shifted parents.
  const struct {
    // When set, the object has no parent and the other three values are not used.
    bool root;
    Vector3 position, euler, scale;
  } kParents[] = {{true, {}, {}, {}},
                  {false, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                  {false, {0.1f, -3.7f, 12.3f}, {0, 0, 0}, {1, 1, 1}},
                  {false, {5.5f, 0.3f, -2.2f}, {10, 33, -71}, {1, 1, 1}},
                  {false, {-1, 2, 7.25f}, {-45, 120, 5}, {0.3f, 2, 1.7f}}};
  // Compares bits because 0 and -0 are equal as floats, and a tiny rounding difference has to show
  // as well.
  const auto bits = [](Vector3 position) { return std::bit_cast<std::array<uint32_t, 3>>(position); };
  for (const auto& each : kParents) {
    const Ref<Transform> parent = each.root ? nullptr : SceneObject::Create()->GetTransform();
    if (parent) {
      parent->SetLocalPosition(each.position);
      parent->SetLocalEulerAngles(each.euler);
      parent->SetLocalScale(each.scale);
    }
    const Ref<Transform> moved = SceneObject::Create("moved", parent)->GetTransform();
    const Ref<Transform> placed = SceneObject::Create("placed", parent)->GetTransform();
    for (const Ref<Transform>& twin : {moved, placed}) twin->SetLocalPosition({-0.0f, 0.7f, 3.1f});
    // The offsets add up on the same two twins, so a difference in one step would be carried into
    // the next. Zeros of either sign are among them and in the starting position.
    for (const Vector3 offset : {Vector3(0.013f, 0, -0.4f), Vector3(-0.0f, 0.25f, 0), Vector3(3, -1e-3f, 0.1f)}) {
      moved->Translate(offset, Space::World);
      placed->SetPosition(placed->Position() + offset);
      EXPECT_EQ(bits(moved->LocalPosition()), bits(placed->LocalPosition()));
    }
  }
}

TEST_F(TransformTest, AMovedParentMovesTheChildrenItHasNow) {
  const Ref<Transform> parent = SceneObject::Create("parent")->GetTransform();
  const auto child = [&](const char* name) {
    const Ref<Transform> made = SceneObject::Create(name, parent)->GetTransform();
    made->SetLocalPosition({0, 0, 1});
    return made;
  };
  const Ref<Transform> kept = child("kept");
  const Ref<Transform> left = child("left");
  const Ref<Transform> destroyed = child("destroyed");
  Ref<Transform> replaced = child("replaced");
  parent->SetPosition({1, 0, 0});  // every child's pose is read after this, so the next move marks them again
  for (const Ref<Transform>& each : {kept, left, destroyed, replaced}) EXPECT_EQ(each->Position(), Vector3(1, 0, 1));

  left->SetParent(nullptr);
  Destroy(destroyed->GetSceneObject());
  // The old reference would mean the transform that was replaced, so it is renewed.
  replaced = replaced->GetSceneObject()->AddComponent<SubclassedTransform>();
  const Ref<Transform> added = child("added");
  added->SetAsFirstSibling();
  // The new ones have to be read as well, or the move below would not be heard from them.
  for (const Ref<Transform>& each : {replaced, added}) EXPECT_EQ(each->Position(), Vector3(1, 0, 1));

  int moves = 0;
  for (const Ref<Transform>& each : {kept, left, replaced, added}) each->Moved.Subscribe(kNoOwner, [&] { ++moves; });
  parent->SetPosition({2, 0, 0});
  // Kept, replaced and added. The one that left is subscribed too, so reaching it by mistake would
  // make four.
  EXPECT_EQ(moves, 3);
  for (const Ref<Transform>& each : {kept, replaced, added}) EXPECT_EQ(each->Position(), Vector3(2, 0, 1));
  EXPECT_EQ(left->Position(), Vector3(1, 0, 1));
}

TEST_F(TransformTest, ATransformReplacedOrReorderedStillMovesAllItsChildren) {
  Ref<Transform> parent = SceneObject::Create("parent")->GetTransform();
  std::vector<Ref<Transform>> children;
  for (int i = 0; i < 7; ++i) {
    children.push_back(SceneObject::Create("child", parent)->GetTransform());
    children.back()->SetLocalPosition({0, 0, static_cast<float>(i)});
  }
  int moves = 0;
  // Reads all the children first, so that each can be marked, and resets the count just before the
  // move. Afterwards it reads them again to see that they followed.
  const auto moveTo = [&](float x) {
    for (const Ref<Transform>& each : children) EXPECT_EQ(each->Position().x, parent->Position().x);
    moves = 0;
    parent->SetPosition({x, 0, 0});
    for (const Ref<Transform>& each : children) EXPECT_EQ(each->Position().x, x);
  };

  children[5]->SetAsFirstSibling();
  children[0]->SetSiblingIndex(4);
  children[2] = children[2]->GetSceneObject()->AddComponent<SubclassedTransform>();
  // Subscribed after one child was replaced, so the listener is on the transform now in the tree.
  for (const Ref<Transform>& each : children) each->Moved.Subscribe(kNoOwner, [&] { ++moves; });
  moveTo(1);
  EXPECT_EQ(moves, 7);

  // The children pass to the new transform with their listeners, and all seven must still hear it
  // move.
  parent = parent->GetSceneObject()->AddComponent<SubclassedTransform>();
  moveTo(2);
  EXPECT_EQ(moves, 7);
  Destroy(children[6]->GetSceneObject());
  Destroy(children[1]->GetSceneObject());
  // The higher index goes first, so that index 1 still means the same child.
  children.erase(children.begin() + 6);
  children.erase(children.begin() + 1);
  moveTo(3);
  // The two destroyed children still have their listeners, so a count of five shows that the move
  // no longer reaches them.
  EXPECT_EQ(moves, 5);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderWhicheverOfThemLeavesOrMoves) {
  const Ref<Transform> parent = SceneObject::Create("parent")->GetTransform();
  const Ref<Transform> elsewhere = SceneObject::Create("elsewhere")->GetTransform();
  std::vector<Ref<Transform>> expected;
  for (int i = 0; i < 12; ++i) expected.push_back(SceneObject::Create(std::to_string(i), parent)->GetTransform());
  // Checks both directions, from index to child and from child to index, since either could be out
  // of step after a change. A wrong count ends the check before it reads past the end.
  const auto expectOrder = [&](const std::string& after) {
    SCOPED_TRACE(after);
    ASSERT_EQ(parent->ChildCount(), std::ssize(expected));
    for (int i = 0; i < std::ssize(expected); ++i) {
      EXPECT_EQ(parent->GetChild(i), expected[i]) << i;
      EXPECT_EQ(expected[i]->SiblingIndex(), i);
    }
  };
  // Takes a child out of the expected list and out of the tree, either by destroying it or by
  // moving it elsewhere. No frame runs in between, so even a destroyed child must leave the count
  // at once.
  const auto leave = [&](size_t index, bool destroyed = false) {
    const Ref<Transform> child = expected[index];
    expected.erase(expected.begin() + static_cast<ptrdiff_t>(index));
    destroyed ? Destroy(child->GetSceneObject()) : child->SetParent(elsewhere);
    return child;
  };
  // The target index counts places after the child has been taken out, in the list as in
  // SetSiblingIndex. Moving 0 to 5 among seven therefore puts it second to last.
  const auto move = [&](size_t from, size_t to) {
    const Ref<Transform> child = expected[from];
    expected.erase(expected.begin() + static_cast<ptrdiff_t>(from));
    expected.insert(expected.begin() + static_cast<ptrdiff_t>(to), child);
    child->SetSiblingIndex(static_cast<int>(to));
  };

  leave(0);
  leave(4);
  leave(expected.size() - 1);
  expectOrder("leaving from the front, the middle and the end");
  // The last ones were put there when every sibling before them was still in place.
  leave(6, /*destroyed=*/true);
  // Nine were left, named 1 2 3 4 6 7 8 9 10. The destroyed one was 8, and this takes 9 from
  // behind it.
  leave(expected.size() - 2);
  expectOrder("leaving from behind siblings that left");
  // From 1 2 3 4 6 7 10, the two moves give 10 2 3 4 6 1 7. Then 2 and 1 leave, and 10 3 4 6 7
  // remain.
  move(6, 1);
  move(0, 5);
  leave(1);
  leave(4);
  expectOrder("leaving after moving forwards and backwards");
  expected[2] = expected[2]->GetSceneObject()->AddComponent<SubclassedTransform>();
  leave(2);
  // The first to have left, named 0. It joins at the end and does not return to its old place.
  const Ref<Transform> back = elsewhere->GetChild(0);
  back->SetParent(parent);
  expected.push_back(back);
  leave(0);
  expectOrder("a replaced transform leaving, and one coming back");

  std::vector<Ref<Transform>> roots;
  for (int i = 0; i < 4; ++i) roots.push_back(SceneObject::Create("root " + std::to_string(i))->GetTransform());
  roots[1]->SetParent(parent);
  expected.push_back(roots[1]);
  expectOrder("a root joining");
  // Parent and elsewhere are roots as well, so places are compared with each other and not with
  // fixed numbers.
  EXPECT_LT(roots[0]->SiblingIndex(), roots[2]->SiblingIndex());
  EXPECT_EQ(roots[2]->SiblingIndex() + 1, roots[3]->SiblingIndex());
}

TEST_F(TransformTest, RootsKeepTheirOrderWhileManyLeaveAndComeBack) {
  // A scene of its own, so that its roots are just those made here.
  const Ref<Scene> scene = SceneManager::CreateScene("Crowd");
  SceneManager::SetActiveScene(scene);
  const Ref<Transform> holder = SceneObject::Create("holder")->GetTransform();
  // The holder has index 0 and is not to leave, as it cannot go under itself; the loops below stop
  // at index 1 or start there.
  std::vector<Ref<SceneObject>> expected = {holder->GetSceneObject()};
  for (int i = 0; i < 60; ++i) expected.push_back(SceneObject::Create(std::to_string(i)));
  const auto leave = [&](size_t index) {
    const Ref<SceneObject> root = expected.at(index);
    expected.erase(expected.begin() + static_cast<ptrdiff_t>(index));
    return root;
  };
  const auto expectOrder = [&](const std::string& after) {
    SCOPED_TRACE(after);
    const std::vector<Shared<SceneObject>>& roots = scene->RootObjects();
    ASSERT_EQ(roots.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(roots[i], expected[i]) << i;
      EXPECT_EQ(expected[i]->GetTransform()->SiblingIndex(), static_cast<int>(i));
    }
  };

  // Every third leaves for the holder, and the first of those comes back, round after round, and nothing reads the
  // roots in between: the gaps pile up until half the list is gaps, and are closed then.
  for (int round = 0; round < 4; ++round) {
    std::vector<Ref<SceneObject>> left;
    // Goes from the back, so a removal does not shift the indices still to come. The min keeps the
    // unsigned index from passing below zero. From 61 roots, 20 leave and one returns, making 42;
    // the next rounds end with 29, 20 and 14.
    for (size_t i = expected.size() - 1; i >= 1; i -= std::min<size_t>(i, 3)) {
      left.push_back(leave(i));
      left.back()->GetTransform()->SetParent(holder);
    }
    // The last one taken had the lowest index. As a root again, it goes to the end.
    left.back()->GetTransform()->SetParent(nullptr);
    expected.push_back(left.back());
  }
  expectOrder("rounds of leaving and coming back");
  for (int i = 0; i < 4; ++i) {
    const Ref<SceneObject> root = leave(1 + 2 * static_cast<size_t>(i));
    // Destroying and moving away take turns, so both kinds of gap lie in the same list.
    i % 2 == 0 ? Destroy(root) : root->GetTransform()->SetParent(holder);
  }
  Step();
  leave(expected.size() - 1)->GetTransform()->SetParent(holder);
  const Ref<SceneObject> back = SceneObject::Create("back");
  expected.push_back(back);
  expectOrder("destroyed ones, the last one leaving, and a new one");
  back->GetTransform()->SetSiblingIndex(0);
  // Erasing the last element leaves begin() valid, so it does not matter which argument is
  // evaluated first.
  expected.insert(expected.begin(), leave(expected.size() - 1));
  expectOrder("the new one put first");
}

TEST_F(TransformTest, AHolderThatKeepsNoOrderGivesALeaversPlaceToItsLastChild) {
  const Ref<Transform> holder = SceneObject::Create("holder")->GetTransform();
  // Without an order to keep, the last child fills the place of one that leaves, and the others
  // stay where they are.
  holder->SetKeepsChildOrder(false);
  std::vector<Ref<Transform>> children;
  for (int i = 0; i < 7; ++i) children.push_back(SceneObject::Create(std::to_string(i), holder)->GetTransform());
  const auto expectChildren = [&](std::vector<int> order) {
    ASSERT_EQ(holder->ChildCount(), std::ssize(order));
    for (int i = 0; i < std::ssize(order); ++i) {
      EXPECT_EQ(holder->GetChild(i), children[order[i]]) << i;
      EXPECT_EQ(children[order[i]]->SiblingIndex(), i);
    }
  };

  // From 0 1 2 3 4 5 6, child 6 takes the place of 1, giving 0 6 2 3 4 5. Then 5 takes the place
  // of 0, and 4 that of 5, which leaves 4 6 2 3.
  children[1]->SetParent(nullptr);
  Destroy(children[0]->GetSceneObject());
  children[5]->SetParent(nullptr);
  expectChildren({4, 6, 2, 3});
  // Whoever took a place still moves with the holder, among its first children or behind them.
  for (const int child : {4, 6, 2, 3}) children[child]->Position();
  holder->SetPosition({0, 0, 3});
  for (const int moved : {4, 6, 3}) EXPECT_EQ(children[moved]->Position(), Vector3(0, 0, 3)) << moved;
  // The last child leaves no gap to fill and comes back to the same place, so the order is
  // unchanged.
  children[3]->SetParent(nullptr);
  children[3]->SetParent(holder);
  expectChildren({4, 6, 2, 3});
}

TEST_F(TransformTest, AMoveReachesEveryPoseReadSinceTheLastOneAtAnyDepth) {
  const Ref<Transform> root = SceneObject::Create("root")->GetTransform();
  const Ref<Transform> unread = SceneObject::Create("unread", root)->GetTransform();
  const Ref<Transform> middle = SceneObject::Create("middle", root)->GetTransform();
  const Ref<Transform> leaf = SceneObject::Create("leaf", middle)->GetTransform();
  // Without this read, the first move below would not be heard and the count would be two.
  EXPECT_EQ(leaf->Position(), Vector3(0, 0, 0));
  int leafMoves = 0;
  leaf->Moved.Subscribe(kNoOwner, [&] { ++leafMoves; });

  // Reading the leaf alone brings the middle up to date too, and so both must be marked again.
  for (const float x : {1.0f, 2.0f, 3.0f}) {
    root->SetPosition({x, 0, 0});
    root->SetPosition({x, 1, 0});  // a second move before any read marks nothing new
    EXPECT_EQ(leaf->Position(), Vector3(x, 1, 0));
  }
  EXPECT_EQ(leafMoves, 3);
  EXPECT_EQ(middle->Position(), Vector3(3, 1, 0));
  // Never read before, it has missed no pose: its first read works out the current one.
  EXPECT_EQ(unread->Position(), Vector3(3, 1, 0));
}

TEST_F(TransformTest, AMoveNoteHearsBeforeTheEventAndGivesWayToItsEarlierListeners) {
  // The number is handed back at each call, and it also tells one note from another when a note is
  // dropped.
  const Transform::MoveNote note = [](int number) { *story += "note " + std::to_string(number) + " "; };
  const Ref<Transform> parent = SceneObject::Create("parent")->GetTransform();
  const Ref<Transform> child = SceneObject::Create("child", parent)->GetTransform();
  ASSERT_TRUE(child->TakeMoveNote(note, 7));
  // A transform holds one note at a time, so a second is refused and the first stays.
  EXPECT_FALSE(child->TakeMoveNote(note, 8));
  child->Moved.Subscribe(kNoOwner, [] { *story += "event "; });
  EXPECT_EQ(child->Position(), Vector3(0, 0, 0));
  parent->SetPosition({1, 0, 0});
  parent->SetPosition({2, 0, 0});  // not read in between: nothing new to hear
  EXPECT_EQ(TakeStory(), "note 7 event ");

  // The number does not match the note held, so nothing is dropped and 7 is heard again below.
  child->DropMoveNote(note, 8);
  EXPECT_EQ(child->Position(), Vector3(2, 0, 0));
  child->SetPosition({0, 0, 1});
  EXPECT_EQ(TakeStory(), "note 7 event ");
  child->DropMoveNote(note, 7);
  EXPECT_FALSE(child->TakeMoveNote(note, 9));  // the event's listener came first
  // Read so that the next move is told; otherwise the missing note would prove nothing.
  EXPECT_EQ(child->Position(), Vector3(0, 0, 1));
  child->SetPosition({0, 0, 2});
  EXPECT_EQ(TakeStory(), "event ");
}

TEST_F(TransformTest, AnUnkeptWorldMatrixIsTheKeptOneAndLeavesItsTreeToBeMarkedNoMore) {
  const Ref<Transform> root = SceneObject::Create("root")->GetTransform();
  const Ref<Transform> middle = SceneObject::Create("middle", root)->GetTransform();
  const Ref<Transform> leaf = SceneObject::Create("leaf", middle)->GetTransform();
  // Shifted, turned and scaled unevenly, so that parts combined in a wrong order would give a
  // different matrix.
  middle->SetLocalPosition({0.3f, 1.1f, -0.7f});
  middle->SetLocalEulerAngles({5, -40, 12});
  middle->SetLocalScale({1.2f, 0.9f, 1.2f});
  leaf->SetLocalPosition({0, 0.6f, 0.25f});
  leaf->SetLocalScale({0.8f, 1.3f, 0.8f});
  int leafMoves = 0;
  leaf->Moved.Subscribe(kNoOwner, [&] { ++leafMoves; });
  // Reading the position keeps the leaf's pose, which is why the first move in the loop is heard.
  EXPECT_EQ(leaf->Position(), leaf->UnkeptLocalToWorldMatrix().MultiplyPoint({}));

  // Read unkept after every move, the leaf is marked once, where kept it would be at each of them.
  Matrix4 unkept;
  for (const float x : {1.5f, -2.25f, 7.1f}) {
    root->SetPositionAndRotation({x, 0.2f * x, 3}, Quaternion::Euler(0, 17 * x, 0));
    unkept = leaf->UnkeptLocalToWorldMatrix();
  }
  EXPECT_EQ(leafMoves, 1);
  // The kept matrix has to equal the unkept one. Asking for it counts as a read, so the move that
  // follows is heard, and the count becomes two.
  EXPECT_EQ(leaf->LocalToWorldMatrix(), unkept);
  root->SetPosition({0, 0, 0});
  EXPECT_EQ(leafMoves, 2);

  // From a parent whose pose is kept, and from one whose pose is not.
  EXPECT_EQ(root->Position(), Vector3(0, 0, 0));
  // The root has just been read and has a kept pose, while the middle is out of date after this
  // turn. The unkept matrix has to take in the new angles all the same.
  middle->SetLocalEulerAngles({-3, 71, 8});
  unkept = leaf->UnkeptLocalToWorldMatrix();
  EXPECT_EQ(leaf->LocalToWorldMatrix(), unkept);
}

TEST_F(TransformTest, ARootsPoseIsItsLocalOneAndReadingItThatWayStillCountsAsARead) {
  const Ref<Transform> root = SceneObject::Create("root")->GetTransform();
  const Ref<Transform> child = SceneObject::Create("child", root)->GetTransform();
  child->SetLocalPosition({0, 0, 1});
  root->SetLocalPosition({0.1f, -3.7f, 12.3f});
  root->SetLocalEulerAngles({10, 33, -71});
  root->SetLocalScale({0.3f, 2, 1.7f});
  int moves = 0;
  // Subscribed after the pose is set, so the set-up does not count.
  root->Moved.Subscribe(kNoOwner, [&] { ++moves; });

  // Besides comparing, this reads the world pose, which lets the next move be heard.
  const auto expectWorldIsLocal = [&] {
    EXPECT_EQ(root->Position(), root->LocalPosition());
    EXPECT_EQ(root->Rotation(), root->LocalRotation());
    EXPECT_EQ(root->LossyScale(), root->LocalScale());
  };
  expectWorldIsLocal();
  // Translate itself must not count as a read, or the second call would be heard too.
  root->Translate({1, 0, 0}, Space::World);
  root->Translate({1, 0, 0}, Space::World);  // not read in between: nothing new to hear
  EXPECT_EQ(moves, 1);
  expectWorldIsLocal();
  root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(moves, 2);

  // Its matrix, and its children's poses below it, are worked out from the same pose when they are read.
  const Vector3 childAt = root->TransformPoint({0, 0, 1});
  EXPECT_EQ(root->LocalToWorldMatrix().Position(), root->Position());
  EXPECT_EQ(child->Position(), childAt);
  root->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(moves, 3);
  // The child was read just before the root moved, so an old pose would show here.
  EXPECT_NE(child->Position(), childAt);
  EXPECT_EQ(child->Position(), root->TransformPoint({0, 0, 1}));
}

}  // namespace
}  // namespace engine
