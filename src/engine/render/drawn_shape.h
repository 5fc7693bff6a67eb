#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/maths/geometry.h"
#include "engine/base/maths/triangle_tree.h"
#include "engine/base/ref.h"

namespace engine {

class Renderer;

/// What renderers draw, as a line of sight meets it: the box round it, and the triangles of its meshes, each moved by
/// its renderer's transform, in a tree of boxes. A renderer without a mesh adds to the box alone.
struct DrawnShape {
  Bounds box;
  TriangleTree triangles;

  /// What the renderers draw whose boxes rise above `above`; none where nothing does.
  static std::optional<DrawnShape> Of(const std::vector<Ref<Renderer>>& renderers,
                                      float above = -std::numeric_limits<float>::infinity());
  /// Whether the segment from `from` to `to` passes through one of its triangles.
  bool Blocks(Vector3 from, Vector3 to) const;
  /// Moved by the matrix: its triangles' corners, and the box round its box.
  DrawnShape Transformed(const Matrix4& matrix) const;
};

}  // namespace engine
