#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/maths/matrix.h"

namespace engine {

/// Triangles gathered in a tree of boxes, so that a segment is tried only against those that it passes near: it
/// crosses one of them as `SegmentCrossesTriangle` tells, and the boxes stand a hair wider than what they hold, so that
/// no rounding of theirs passes over a triangle that it crosses.
class TriangleTree {
 public:
  TriangleTree() = default;
  explicit TriangleTree(std::vector<std::array<Vector3, 3>> triangles);

  /// In the tree's order.
  const std::vector<std::array<Vector3, 3>>& Triangles() const { return _triangles; }
  bool CrossedBy(Vector3 from, Vector3 to) const;
  /// Moved by the matrix: each corner as `MultiplyPoint` moves it, in boxes round the boxes moved.
  TriangleTree Transformed(const Matrix4& matrix) const;

 private:
  /// A leaf holds `count` triangles from `first`; an inner node, none, its children being the next node and `first`.
  struct Node {
    Vector3 min, max;
    uint32_t first = 0, count = 0;
  };

  uint32_t Gather(uint32_t begin, uint32_t end);

  std::vector<std::array<Vector3, 3>> _triangles;
  std::vector<Node> _nodes;
};

}  // namespace engine
