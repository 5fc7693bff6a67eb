/*
 * Builds a binary tree of boxes over triangles and asks it whether a segment crosses one of them.
 * Gather reorders the triangles in place, so that each leaf owns a consecutive run, and writes a
 * node before its children. CrossedBy walks the nodes with a stack of its own and tests the
 * triangles only in leaves whose box the segment meets. Transformed moves corners and boxes but
 * keeps the order of both arrays, since the indices in the nodes are copied as they are.
 */
#include "engine/base/maths/triangle_tree.h"

#include <algorithm>

#include "engine/base/maths/geometry.h"

namespace engine {
namespace {

/// A leaf holds no more triangles than this.
constexpr uint32_t kTrianglesInALeaf = 4;
/// How much wider than what it holds a box stands, for each unit of its farthest corner's distance from the origin
/// along an axis, and at the least.
constexpr float kHairPerUnit = 1e-5f, kLeastHair = 1e-4f;

// The margin follows the farthest coordinate, as float rounding does: a box that reaches 1000 gets
// 0.01, one within 10 of the origin 1e-4.
Vector3 Hair(Vector3 min, Vector3 max) {
  const Vector3 reach = Vector3::Max(Vector3::Abs(min), Vector3::Abs(max));
  return Vector3::One * std::max(kLeastHair, kHairPerUnit * std::max({reach.x, reach.y, reach.z}));
}

/// Whether the segment from `from`, `delta` long, meets the box, its faces included. `inverse` holds 1 / `delta` on
/// each axis along which it moves.
bool Meets(Vector3 min, Vector3 max, Vector3 from, Vector3 delta, Vector3 inverse) {
  // The part of the segment inside the box so far, as fractions of its length; each axis can only
  // narrow it.
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 3; ++axis) {
    // Without movement on this axis the segment is between the two faces all along or not at all,
    // and `inverse` holds no usable value.
    if (delta[axis] == 0) {
      if (from[axis] < min[axis] || from[axis] > max[axis]) return false;
      continue;
    }
    float near = (min[axis] - from[axis]) * inverse[axis], far = (max[axis] - from[axis]) * inverse[axis];
    // Moving down an axis meets the upper face first: from 5 by -10 against 0..2 gives 0.5 and
    // 0.3, swapped to 0.3..0.5.
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  return true;
}

Vector3 Middle(const std::array<Vector3, 3>& triangle) { return (triangle[0] + triangle[1] + triangle[2]) / 3; }

}  // namespace

TriangleTree::TriangleTree(std::vector<std::array<Vector3, 3>> triangles) : _triangles(std::move(triangles)) {
  if (_triangles.empty()) return;
  _nodes.reserve(2 * _triangles.size() / kTrianglesInALeaf + 1);
  Gather(0, static_cast<uint32_t>(_triangles.size()));
}

// Makes the node for the triangles from `begin` up to `end`, with all below it, and returns its
// index. The range must not be empty, as its first triangle starts the boxes.
uint32_t TriangleTree::Gather(uint32_t begin, uint32_t end) {
  const uint32_t index = static_cast<uint32_t>(_nodes.size());
  _nodes.emplace_back();
  Vector3 min = _triangles[begin][0], max = min, middleMin = Middle(_triangles[begin]), middleMax = middleMin;
  for (uint32_t i = begin; i < end; ++i) {
    for (const Vector3& corner : _triangles[i]) {
      min = Vector3::Min(min, corner);
      max = Vector3::Max(max, corner);
    }
    middleMin = Vector3::Min(middleMin, Middle(_triangles[i]));
    middleMax = Vector3::Max(middleMax, Middle(_triangles[i]));
  }
  const Vector3 hair = Hair(min, max);
  _nodes[index].min = min - hair;
  _nodes[index].max = max + hair;
  if (end - begin <= kTrianglesInALeaf) {
    _nodes[index].first = begin;
    _nodes[index].count = end - begin;
    return index;
  }
  // Halved across the longest side of the box round their middles.
  const Vector3 spread = middleMax - middleMin;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
  // Split by count, not by position, so the recursion ends even if all the middles coincide: 10
  // become 5 and 5, then 2 and 3.
  const uint32_t half = begin + (end - begin) / 2;
  std::nth_element(_triangles.begin() + begin, _triangles.begin() + half, _triangles.begin() + end,
                   [axis](const auto& a, const auto& b) { return Middle(a)[axis] < Middle(b)[axis]; });
  // Must come first: its node then lands at `index + 1`, where CrossedBy looks for it without a
  // stored index.
  Gather(begin, half);
  // The right side is evaluated before `_nodes[index]`, which matters because Gather may move the
  // nodes as the vector grows. `count` stays 0 and marks an inner node.
  _nodes[index].first = Gather(half, end);
  return index;
}

bool TriangleTree::CrossedBy(Vector3 from, Vector3 to) const {
  if (_nodes.empty()) return false;
  const Vector3 delta = to - from;
  Vector3 inverse;
  for (int axis = 0; axis < 3; ++axis) inverse[axis] = delta[axis] == 0 ? 0 : 1 / delta[axis];
  // A halving tree of 2^62 triangles is not as deep.
  std::array<uint32_t, 64> waiting;
  // An inner node replaces its own entry by two, so about one node per level is left waiting.
  size_t count = 0;
  waiting[count++] = 0;
  while (count > 0) {
    const uint32_t index = waiting[--count];
    const Node& node = _nodes[index];
    if (!Meets(node.min, node.max, from, delta, inverse)) continue;
    if (node.count > 0) {
      for (uint32_t i = node.first; i < node.first + node.count; ++i)
        if (SegmentCrossesTriangle(_triangles[i], from, to)) return true;
      continue;
    }
    waiting[count++] = node.first;
    waiting[count++] = index + 1;
  }
  return false;
}

TriangleTree TriangleTree::Transformed(const Matrix4& matrix) const {
  TriangleTree moved;
  moved._triangles.reserve(_triangles.size());
  for (const std::array<Vector3, 3>& triangle : _triangles) {
    moved._triangles.push_back(
        {matrix.MultiplyPoint(triangle[0]), matrix.MultiplyPoint(triangle[1]), matrix.MultiplyPoint(triangle[2])});
  }
  moved._nodes.reserve(_nodes.size());
  for (const Node& node : _nodes) {
    const Bounds box = Bounds::MinMax(node.min, node.max).Transformed(matrix);
    // Widened again, since the multiplication rounds anew and the box may now lie farther from the
    // origin.
    const Vector3 hair = Hair(box.Min(), box.Max());
    moved._nodes.push_back({box.Min() - hair, box.Max() + hair, node.first, node.count});
  }
  return moved;
}

}  // namespace engine
