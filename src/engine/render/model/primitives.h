#pragma once

#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

/// How to make one of the basic shapes. Each is centred on the origin, and its axis is Y.
struct PrimitiveOptions {
  Vector3 size = Vector3::One;
  /// Round the axis. At 0 it suits the size and `detail`.
  int sides = 0;
  float detail = 1;
  /// The width at the top, as a share of the usual.
  float taper = 1;
  /// Degrees by which the top leans over towards +Z.
  float bend = 0;
  /// A ring's thickness as a share of its width, or the depth of a box's bevel as a share of its least size.
  std::optional<float> edge;
  bool flat = false;
};

bool IsPrimitive(std::string_view name);
/// White, with normals. Throws `RangeError` for an unknown name.
MeshData MakePrimitive(std::string_view name, const PrimitiveOptions& options);

}  // namespace engine
