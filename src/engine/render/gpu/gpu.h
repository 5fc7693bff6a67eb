#pragma once

// The engine's whole interface to OpenGL ES 3. These objects can be made at any time; they touch the GPU only when they
// are used, which must be while a frame is being drawn (see graphics.h).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/maths.h"

namespace engine {

/// Both blending modes expect the shader to output colour already multiplied by alpha. Under `Premultiplied`, a colour
/// with alpha 0 is added, so glows and ordinary transparency can share a draw call.
///
/// `Mark` and `Tint` lay one colour over a shape whose faces overlap, each pixel once. `Mark` writes only the shader's
/// alpha, one minus the opacity wanted. `Tint` then mixes the shader's colour, not multiplied, into the pixel by one
/// minus the alpha that it finds there, and leaves alpha 1, which leaves the pixel alone to the faces that come after.
enum class GpuBlend { Opaque, Premultiplied, Mark, Tint };
/// `OnlyHidden` draws only behind what is there already, and writes no depth.
enum class GpuDepth { Off, TestAndWrite, Test, OnlyHidden };
enum class GpuCull { None, Back, Front };

/// The fixed-function state of the next draw calls.
class Gpu {
 public:
  static void SetState(GpuBlend blend, GpuDepth depth = GpuDepth::Off, GpuCull cull = GpuCull::None);
  /// The depth, and the colour where one is given.
  static void Clear(std::optional<Color> color);
  /// Waits until all that was asked for has been drawn.
  static void Finish();
  /// Starts drawing what was asked for so far, without waiting for it. A software rasteriser sets up the triangles on
  /// the calling thread, and its own threads shade them only once they are handed over: so they can shade one part of
  /// a picture while the next is being set up.
  static void HandOver();
  /// Draw calls since the program started.
  static int64_t DrawCallCount();
  /// Programs linked since the program started: a link in the middle of a fight shows as a hitch.
  static int64_t LinkCount();
};

/// A vertex and a fragment shader in GLSL ES 3.00, without the version and precision lines. Attributes say their
/// `layout(location = N)`. A compile error throws from `Use`.
class GpuProgram {
 public:
  GpuProgram(std::string vertexSource, std::string fragmentSource);
  GpuProgram(const GpuProgram&) = delete;
  ~GpuProgram();

  void Use();
  /// These set uniforms of the program in use, and ignore names that it lacks. A sampler takes its texture unit.
  void Set(std::string_view name, int value);
  void Set(std::string_view name, float value);
  void Set(std::string_view name, Vector2 value);
  void Set(std::string_view name, Vector3 value);
  void Set(std::string_view name, Vector4 value);
  void Set(std::string_view name, Color value) { Set(name, value.ToVector4()); }
  void Set(std::string_view name, const Matrix4& value);
  void Set(std::string_view name, std::span<const Vector4> values);

 private:
  int Location(std::string_view name);

  std::string _vertexSource;
  std::string _fragmentSource;
  std::vector<std::pair<std::string, int>> _locations;
  unsigned _name = 0;
};

/// One field of a vertex struct. `Color` is a `Color::Packed`, seen as a vec4.
enum class GpuAttribute { Float, Float2, Float3, Float4, Color };

/// Indexed triangles. Vertices are a struct whose fields match the layout, which gives the locations 0, 1, 2...; those
/// of the instances follow. Setting the data anew every frame is fine.
class GpuMesh {
 public:
  explicit GpuMesh(std::vector<GpuAttribute> vertexLayout, std::vector<GpuAttribute> instanceLayout = {});
  GpuMesh(const GpuMesh&) = delete;
  ~GpuMesh();

  template <class Vertex>
  void SetVertices(const std::vector<Vertex>& vertices) {
    Upload(Vertices, std::as_bytes(std::span(vertices)));
  }
  template <class Instance>
  void SetInstances(std::span<const Instance> instances) {
    Upload(Instances, std::as_bytes(instances));
  }
  void SetIndices(const std::vector<uint32_t>& indices) { Upload(Indices, std::as_bytes(std::span(indices))); }
  void Draw(size_t firstIndex, size_t indexCount, size_t instanceCount = 1);

 private:
  enum Buffer { Vertices, Instances, Indices, BufferCount };

  void Bind();
  void Upload(Buffer buffer, std::span<const std::byte> bytes);

  std::vector<GpuAttribute> _layouts[2];
  unsigned _array = 0;
  unsigned _buffers[BufferCount] = {};
};

}  // namespace engine
