#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/maths.h"

namespace engine {

/// A bounding-volume tree of the bodies of one layer, in which each node holds the boxes of both its children: a walk
/// reads one cache line for two boxes, and a body's box lies in its parent rather than in a node of its own, so that a
/// crowded room's thousands of shells cost half the lines a step. Internal to this folder.
class BoxTree {
 public:
  struct Box {
    Vector3 min, max;

    bool Overlaps(const Box& other) const {
      return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
             min.z <= other.max.z && max.z >= other.min.z;
    }
    bool Contains(const Box& other) const {
      return min.x <= other.min.x && min.y <= other.min.y && min.z <= other.min.z && max.x >= other.max.x &&
             max.y >= other.max.y && max.z >= other.max.z;
    }
  };

  bool Empty() const { return _root == kNone; }
  /// Puts a body in with the box given, which must be finite.
  void Insert(int slot, const Box& box);
  /// The lowest node whose box its leaving did not change, if any.
  int Remove(int slot);
  /// The box of a body in the tree.
  const Box& BoxOf(int slot) const;
  /// Moves the body's box to one `margin` larger than `box` and stretched by `lead` on the side that it points to,
  /// unless its box still holds `box`: then it returns false and leaves the tree alone.
  bool Update(int slot, const Box& box, float margin, Vector3 lead = Vector3::Zero);
  /// Puts a few bodies back in from the root, each time along another path: the tree grows lopsided as they move.
  void Mend(int passes);
  /// How many bodies it holds.
  int Size() const { return Empty() ? 0 : static_cast<int>(_nodes.size() - _freeNodes.size()) + 1; }

  /// The slot of every body whose box, and each box above it, `reaches`.
  template <class Reaches, class Visit>
  void Walk(Reaches reaches, Visit visit);
  /// The slots of every two bodies whose boxes overlap, one of each tree, or of one tree when both are the same, each
  /// pair once.
  template <class Visit>
  static void WalkPairs(BoxTree& first, BoxTree& second, Visit visit);
  /// As `Walk`, for a search of the nearest: `enter` tells how far along it a box is entered (infinity if never), and
  /// the walk visits the nearer side first and passes over every box entered beyond `bound`, which `visit` may lower.
  template <class Enter, class Visit>
  void WalkNearest(Enter enter, const float& bound, Visit visit);

 private:
  /// A child is a node's index, or a body's slot as `~slot`.
  using Child = int32_t;
  static constexpr Child kNone = INT32_MIN;
  static bool IsBody(Child child) { return child < 0; }

  struct alignas(64) Node {
    Box boxes[2];
    Child children[2] = {kNone, kNone};
    int32_t parent = -1;
  };
  static_assert(sizeof(Node) == 64, "a node to a cache line");

  /// Where a body's box is: in which node, and on which side; a lone body is the root, in no node.
  struct Place {
    int32_t node = -1;
    int32_t side = 0;
  };

  struct Entry {
    Child first, second;
    const Box *firstBox, *secondBox;
  };

  static Box Union(const Box& a, const Box& b);
  void SetChild(int node, int side, Child child, const Box& box);
  /// Puts `child` where `node` was, in its parent or at the root.
  void Replace(int node, Child child, const Box& box);
  /// Works the boxes out again from `node` up, as long as they change: the lowest node whose box has not, if any.
  int Refit(int node);
  int NewNode();
  /// Puts a body in beside the nearest body below `from`, into a tree that is not empty.
  void InsertBelow(Child from, int slot, const Box& box);
  /// The box of a node or a body, kept in its parent.
  const Box& BoxHeld(Child child) const;

  std::vector<Node> _nodes;
  std::vector<int32_t> _freeNodes;
  std::vector<Place> _places;  // by slot
  Child _root = kNone;
  uint32_t _path = 0;  // the bits choose each mending pass's way down
  Box _rootBox;
  std::vector<Child> _stack;
  std::vector<Entry> _pairStack;
  std::vector<std::pair<Child, float>> _nearStack;
};

template <class Reaches, class Visit>
void BoxTree::Walk(Reaches reaches, Visit visit) {
  if (_root == kNone || !reaches(_rootBox)) return;
  if (IsBody(_root)) return visit(~_root);
  _stack.push_back(_root);
  while (!_stack.empty()) {
    const Node& node = _nodes[_stack.back()];
    _stack.pop_back();
    for (int side = 0; side < 2; ++side) {
      if (!reaches(node.boxes[side])) continue;
      const Child child = node.children[side];
      if (IsBody(child)) {
        visit(~child);
      } else {
        _stack.push_back(child);
      }
    }
  }
}

template <class Enter, class Visit>
void BoxTree::WalkNearest(Enter enter, const float& bound, Visit visit) {
  if (_root == kNone) return;
  _nearStack.emplace_back(_root, enter(_rootBox));
  while (!_nearStack.empty()) {
    const auto [child, entered] = _nearStack.back();
    _nearStack.pop_back();
    // Tested again, as something nearer may have been found since it was put on the stack.
    if (!(entered <= bound)) continue;
    if (IsBody(child)) {
      visit(~child);
      continue;
    }
    const Node& node = _nodes[child];
    const float enters[2] = {enter(node.boxes[0]), enter(node.boxes[1])};
    // The farther goes on the stack first, so that the nearer is walked first.
    const int nearer = enters[1] < enters[0] ? 1 : 0;
    for (const int side : {1 - nearer, nearer}) {
      if (enters[side] <= bound) _nearStack.emplace_back(node.children[side], enters[side]);
    }
  }
}

template <class Visit>
void BoxTree::WalkPairs(BoxTree& first, BoxTree& second, Visit visit) {
  if (first.Empty() || second.Empty()) return;
  std::vector<Entry>& stack = first._pairStack;
  const auto push = [&](Child one, const Box& oneBox, Child other, const Box& otherBox) {
    if (oneBox.Overlaps(otherBox)) stack.push_back({one, other, &oneBox, &otherBox});
  };
  const bool same = &first == &second;
  // Within one tree, an entry of a node with itself stands for the pairs within it.
  if (same) {
    if (IsBody(first._root)) return;
    stack.push_back({first._root, first._root, &first._rootBox, &first._rootBox});
  } else {
    push(first._root, first._rootBox, second._root, second._rootBox);
  }
  const std::vector<Node>&ones = first._nodes, &others = second._nodes;
  while (!stack.empty()) {
    const Entry entry = stack.back();
    stack.pop_back();
    const bool oneIsBody = IsBody(entry.first), otherIsBody = IsBody(entry.second);
    if (oneIsBody && otherIsBody) {
      visit(~entry.first, ~entry.second);
    } else if (same && entry.first == entry.second) {
      const Node& node = ones[entry.first];
      for (int side = 0; side < 2; ++side) {
        const Child child = node.children[side];
        if (!IsBody(child)) stack.push_back({child, child, &node.boxes[side], &node.boxes[side]});
      }
      push(node.children[0], node.boxes[0], node.children[1], node.boxes[1]);
    } else if (!oneIsBody && !otherIsBody) {
      const Node &one = ones[entry.first], &other = others[entry.second];
      for (int i = 0; i < 2; ++i) {
        if (!one.boxes[i].Overlaps(*entry.secondBox)) continue;
        for (int j = 0; j < 2; ++j) push(one.children[i], one.boxes[i], other.children[j], other.boxes[j]);
      }
    } else if (!oneIsBody) {
      const Node& one = ones[entry.first];
      for (int i = 0; i < 2; ++i) push(one.children[i], one.boxes[i], entry.second, *entry.secondBox);
    } else {
      const Node& other = others[entry.second];
      for (int j = 0; j < 2; ++j) push(entry.first, *entry.firstBox, other.children[j], other.boxes[j]);
    }
  }
}

}  // namespace engine
