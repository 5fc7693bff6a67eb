#pragma once

#include "engine/render/shader.h"

namespace engine {

class GpuProgram;

/// What, beside its kind, picks the program that draws a mesh.
struct ProgramVariant {
  ShaderKind kind = ShaderKind::Toon;
  bool skinned = false;
  bool dissolving = false;
  bool textured = false;
  /// Whether some copy flashes, or wears frost, poison or an elite's colours: without, the lit looks leave that out.
  bool statuses = false;

  auto operator<=>(const ProgramVariant&) const = default;
};

/// The GPU programs of the cameras, each compiled on first use. They must be cheap on a software rasteriser, so all
/// that can be is worked out per vertex.
class Programs {
 public:
  static constexpr int kMaxBones = 32;
  /// The rows of bone matrices, three a bone, that one draw call of skinned meshes takes: as many copies of a mesh as
  /// fit share a call. With the scene's other values this stays within the 256 vectors that any GPU gives.
  static constexpr int kBoneRows = 240;
  static_assert(3 * kMaxBones <= kBoneRows, "a call takes at least one copy of a model with all its bones");

  static GpuProgram& ForMesh(ProgramVariant variant);
  /// Sprites, lines, trails and particles.
  static GpuProgram& ForQuads();
  /// Copies the texture of unit 0 over the whole target, smoothing its jagged edges.
  static GpuProgram& ForSmoothing();

  static void RequestWarmUp(ShaderKind kind);
  /// Only while drawing.
  static void WarmUpRequested();
};

}  // namespace engine
