#include "engine/physics/box_tree.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool SameBox(const BoxTree::Box& a, const BoxTree::Box& b) {
  return a.min.x == b.min.x && a.min.y == b.min.y && a.min.z == b.min.z && a.max.x == b.max.x && a.max.y == b.max.y &&
         a.max.z == b.max.z;
}

/// How far apart two boxes lie, as the tree's own choice of where a body goes needs it: cheap, and good enough.
float Distance(const BoxTree::Box& a, const BoxTree::Box& b) {
  return std::abs(a.min.x + a.max.x - b.min.x - b.max.x) + std::abs(a.min.y + a.max.y - b.min.y - b.max.y) +
         std::abs(a.min.z + a.max.z - b.min.z - b.max.z);
}

}  // namespace

BoxTree::Box BoxTree::Union(const Box& a, const Box& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

int BoxTree::NewNode() {
  if (!_freeNodes.empty()) {
    const int node = _freeNodes.back();
    _freeNodes.pop_back();
    _nodes[node] = {};
    return node;
  }
  _nodes.emplace_back();
  return static_cast<int>(_nodes.size()) - 1;
}

void BoxTree::SetChild(int node, int side, Child child, const Box& box) {
  _nodes[node].children[side] = child;
  _nodes[node].boxes[side] = box;
  if (IsBody(child)) {
    _places[~child] = {node, side};
  } else {
    _nodes[child].parent = node;
  }
}

void BoxTree::Replace(int node, Child child, const Box& box) {
  const int parent = _nodes[node].parent;
  if (parent >= 0) return SetChild(parent, _nodes[parent].children[0] == node ? 0 : 1, child, box);
  _root = child;
  _rootBox = box;
  if (IsBody(child)) {
    _places[~child] = {};
  } else {
    _nodes[child].parent = -1;
  }
}

int BoxTree::Refit(int node) {
  while (node >= 0) {
    const Node& at = _nodes[node];
    const int parent = at.parent;
    Box& held = parent < 0 ? _rootBox : _nodes[parent].boxes[_nodes[parent].children[0] == node ? 0 : 1];
    const Box box = Union(at.boxes[0], at.boxes[1]);
    // Exactly: a box a little too small would hide what lies at its edge. Above a box that has not changed, nothing
    // does.
    if (SameBox(held, box)) return node;
    held = box;
    node = parent;
  }
  return -1;
}

void BoxTree::Insert(int slot, const Box& box) {
  if (_places.size() <= static_cast<size_t>(slot)) _places.resize(slot + 1);
  if (_root == kNone) {
    _root = ~slot;
    _rootBox = box;
    _places[slot] = {};
    return;
  }
  InsertBelow(_root, slot, box);
}

void BoxTree::InsertBelow(Child from, int slot, const Box& box) {
  // Down to the nearest body, beside which it goes.
  Child sibling = from;
  Box siblingBox = BoxHeld(from);
  while (!IsBody(sibling)) {
    const Node& node = _nodes[sibling];
    const int side = Distance(node.boxes[1], box) < Distance(node.boxes[0], box) ? 1 : 0;
    sibling = node.children[side];
    siblingBox = node.boxes[side];
  }
  const int node = NewNode();
  const Place place = _places[~sibling];
  _nodes[node].parent = place.node;
  if (place.node >= 0) {
    SetChild(place.node, place.side, node, Union(siblingBox, box));
  } else {
    _root = node;
  }
  SetChild(node, 0, sibling, siblingBox);
  SetChild(node, 1, ~slot, box);
  if (place.node >= 0) {
    Refit(place.node);
  } else {
    _rootBox = Union(siblingBox, box);
  }
}

int BoxTree::Remove(int slot) {
  const Place place = _places[slot];
  if (place.node < 0) {
    _root = kNone;
    return -1;
  }
  const Node& node = _nodes[place.node];
  const Child sibling = node.children[1 - place.side];
  const Box siblingBox = node.boxes[1 - place.side];
  const int parent = node.parent;
  Replace(place.node, sibling, siblingBox);
  _freeNodes.push_back(place.node);
  return parent < 0 ? -1 : Refit(parent);
}

void BoxTree::Mend(int passes) {
  for (; passes > 0 && _root != kNone && !IsBody(_root); --passes) {
    // Down a path that changes with each pass, to a body that goes back in from the root.
    Child at = _root;
    for (unsigned bit = 0; !IsBody(at); bit = (bit + 1) % 32) at = _nodes[at].children[(_path >> bit) & 1];
    ++_path;
    const int slot = ~at;
    const Box box = BoxOf(slot);
    Remove(slot);
    Insert(slot, box);
  }
}
const BoxTree::Box& BoxTree::BoxOf(int slot) const {
  const Place place = _places[slot];
  return place.node < 0 ? _rootBox : _nodes[place.node].boxes[place.side];
}

const BoxTree::Box& BoxTree::BoxHeld(Child child) const {
  if (IsBody(child)) return BoxOf(~child);
  const int parent = _nodes[child].parent;
  return parent < 0 ? _rootBox : _nodes[parent].boxes[_nodes[parent].children[0] == child ? 0 : 1];
}

bool BoxTree::Update(int slot, const Box& box, float margin, Vector3 lead) {
  if (BoxOf(slot).Contains(box)) return false;
  Box grown{box.min - Vector3::One * margin, box.max + Vector3::One * margin};
  for (int axis = 0; axis < 3; ++axis) (lead[axis] < 0 ? grown.min : grown.max)[axis] += lead[axis];
  // Most bodies have moved only a little: one goes back in from above the lowest box that its leaving did not change.
  const int kept = Remove(slot);
  const int from = kept < 0 ? -1 : _nodes[kept].parent;
  if (from < 0 || _root == kNone) {
    Insert(slot, grown);
  } else {
    InsertBelow(from, slot, grown);
  }
  return true;
}

}  // namespace engine
