/*
 * Wraps OpenGL ES programs, indexed meshes and fixed-function state. Constructors only store
 * sources and layouts; the first Use links a program, and the first Upload or Draw makes a mesh's
 * buffers. For a draw, the caller sets the state, calls Use, then Set for the uniforms, then the
 * mesh's Draw. State, program and bindings live in the current context, so each stays as it is
 * until something replaces it.
 */
#include "engine/render/gpu/gpu.h"

#include <GLES3/gl3.h>

#include "engine/base/scope_guard.h"

namespace engine {
namespace {

/// How much of a compiler's or a linker's complaint a failure tells.
constexpr GLsizei kLogBytes = 2048;

// Neither counter is ever reset, so the cost of a stretch of work is the difference between two
// readings.
int64_t drawCalls = 0;
int64_t links = 0;

void Enable(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

void AttachShader(GLuint program, GLenum stage, const std::string& source) {
  const char* texts[] = {"#version 300 es\nprecision highp float;\n", source.c_str()};
  const GLuint shader = glCreateShader(stage);
  // Once attached, it lives as long as the program.
  const ScopeGuard release([shader] { glDeleteShader(shader); });
  glShaderSource(shader, 2, texts, nullptr);
  glCompileShader(shader);

  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[kLogBytes] = {};
    glGetShaderInfoLog(shader, kLogBytes, nullptr, log);
    throw std::runtime_error(fmt::format("A shader does not compile: {}", log));
  }
  glAttachShader(program, shader);
}

GLuint Link(const std::string& vertexSource, const std::string& fragmentSource) {
  GLuint program = glCreateProgram();
  // Holds the program by reference: success swaps the name for 0, which glDeleteProgram ignores,
  // while a throw from either shader or from below still finds the real name and deletes it.
  const ScopeGuard dropIfFailed([&] { glDeleteProgram(program); });
  AttachShader(program, GL_VERTEX_SHADER, vertexSource);
  AttachShader(program, GL_FRAGMENT_SHADER, fragmentSource);
  glLinkProgram(program);
  ++links;

  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) return std::exchange(program, 0);
  char log[kLogBytes] = {};
  glGetProgramInfoLog(program, kLogBytes, nullptr, log);
  throw std::runtime_error(fmt::format("A shader does not link: {}", log));
}

/// A colour is four bytes, which the shader reads as shares of 255; the rest are floats.
int ComponentCount(GpuAttribute attribute) {
  // The enum's order is the count less one: Float2 is 1 and gives 2, Float4 is 3 and gives 4. A
  // new value put among the floats would break this.
  return attribute == GpuAttribute::Color ? 4 : static_cast<int>(attribute) + 1;
}
int ByteCount(GpuAttribute attribute) {
  return attribute == GpuAttribute::Color ? 4 : ComponentCount(attribute) * static_cast<int>(sizeof(float));
}

}  // namespace

void Gpu::SetState(GpuBlend blend, GpuDepth depth, GpuCull cull) {
  Enable(GL_BLEND, blend == GpuBlend::Premultiplied || blend == GpuBlend::Tint);
  if (blend == GpuBlend::Tint) {
    // Where Mark left alpha 0.7 for an opacity of 0.3, the pixel becomes 0.3 of the shader's
    // colour and 0.7 of its own. The shader's alpha replaces the old one; once that is 1, a second
    // face adds 0 of its colour and keeps all that is there.
    glBlendFuncSeparate(GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, GL_ONE, GL_ZERO);
  } else {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  const bool colours = blend != GpuBlend::Mark;
  glColorMask(colours, colours, colours, GL_TRUE);
  Enable(GL_DEPTH_TEST, depth != GpuDepth::Off);
  glDepthFunc(depth == GpuDepth::OnlyHidden ? GL_GREATER : GL_LEQUAL);
  // With the test off, GL writes no depth whatever the mask says, so TestAndWrite is the one mode
  // that leaves depth behind.
  glDepthMask(depth == GpuDepth::TestAndWrite);
  Enable(GL_CULL_FACE, cull != GpuCull::None);
  glFrontFace(GL_CW);
  glCullFace(cull == GpuCull::Front ? GL_FRONT : GL_BACK);
}

void Gpu::Clear(std::optional<Color> color) {
  // Multiplied by alpha, as the blending expects of what is in the picture: red 1 at alpha 0.5 is
  // stored as 0.5.
  if (color) glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
  // glClear obeys the write masks, so after a Mark or a depth mode that does not write, part of
  // the picture would survive. The next SetState sets both masks again.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
}

void Gpu::Finish() { glFinish(); }
void Gpu::HandOver() { glFlush(); }
int64_t Gpu::DrawCallCount() { return drawCalls; }
int64_t Gpu::LinkCount() { return links; }

GpuProgram::GpuProgram(std::string vertexSource, std::string fragmentSource)
    : _vertexSource(std::move(vertexSource)), _fragmentSource(std::move(fragmentSource)) {}

GpuProgram::~GpuProgram() {
  // A program that was never used has no name, and its end makes no GL call, so it needs no
  // context.
  if (_name) glDeleteProgram(_name);
}

void GpuProgram::Use() {
  // If linking throws, the name stays 0 and the next Use tries again from the kept sources.
  if (!_name) _name = Link(_vertexSource, _fragmentSource);
  glUseProgram(_name);
}

int GpuProgram::Location(std::string_view name) {
  for (const auto& [known, location] : _locations) {
    if (known == name) return location;
  }
  // A name that the program lacks gives -1, which is remembered too and which glUniform ignores.
  // The copy into a string ends the name with a null, which a string_view need not have. Locations
  // belong to the linked program, so Use must have come first.
  return _locations.emplace_back(name, glGetUniformLocation(_name, std::string(name).c_str())).second;
}

void GpuProgram::Set(std::string_view name, int value) { glUniform1i(Location(name), value); }
void GpuProgram::Set(std::string_view name, float value) { glUniform1f(Location(name), value); }
void GpuProgram::Set(std::string_view name, Vector2 value) { glUniform2fv(Location(name), 1, &value.x); }
void GpuProgram::Set(std::string_view name, Vector3 value) { glUniform3fv(Location(name), 1, &value.x); }
void GpuProgram::Set(std::string_view name, Vector4 value) { glUniform4fv(Location(name), 1, &value.x); }

void GpuProgram::Set(std::string_view name, const Matrix4& value) {
  // Sent without transposing, so the matrix's data must lie column by column.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, value.Data());
}

void GpuProgram::Set(std::string_view name, std::span<const Vector4> values) {
  // An empty span has no first element to point at, and leaves the uniform as it was.
  if (!values.empty()) glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), &values[0].x);
}

GpuMesh::GpuMesh(std::vector<GpuAttribute> vertexLayout, std::vector<GpuAttribute> instanceLayout)
    : _layouts{std::move(vertexLayout), std::move(instanceLayout)} {}

GpuMesh::~GpuMesh() {
  if (!_array) return;
  glDeleteVertexArrays(1, &_array);
  glDeleteBuffers(BufferCount, _buffers);
}

void GpuMesh::Bind() {
  // The vertex array remembers the index buffer and every attribute's buffer, stride and offset,
  // so all below is done once per mesh. Later uploads refill the same buffers and leave it valid.
  if (_array) return glBindVertexArray(_array);
  glGenVertexArrays(1, &_array);
  glGenBuffers(BufferCount, _buffers);
  glBindVertexArray(_array);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffers[Indices]);

  GLuint location = 0;
  for (const Buffer buffer : {Vertices, Instances}) {
    glBindBuffer(GL_ARRAY_BUFFER, _buffers[buffer]);
    int stride = 0;
    // The stride is needed before the first pointer is set. A layout of Float3, Color, Float2
    // gives 12 + 4 + 8 = 24 bytes, with offsets 0, 12 and 16, so the struct must have no padding.
    // Its locations are 0, 1 and 2, and the instances go on from 3.
    for (const GpuAttribute attribute : _layouts[buffer]) stride += ByteCount(attribute);
    uintptr_t offset = 0;
    for (const GpuAttribute attribute : _layouts[buffer]) {
      const bool packed = attribute == GpuAttribute::Color;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, ComponentCount(attribute), packed ? GL_UNSIGNED_BYTE : GL_FLOAT, packed, stride,
                            reinterpret_cast<void*>(offset));
      // A divisor of 1 moves the attribute on once per instance, 0 once per vertex.
      glVertexAttribDivisor(location++, buffer == Instances);
      offset += ByteCount(attribute);
    }
  }
}

void GpuMesh::Upload(Buffer buffer, std::span<const std::byte> bytes) {
  // Binding an index buffer changes the vertex array that is bound, so this mesh's own must be
  // bound first, or another mesh would lose its indices.
  Bind();
  const GLenum target = buffer == Indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
  glBindBuffer(target, _buffers[buffer]);
  glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_DYNAMIC_DRAW);
}

void GpuMesh::Draw(size_t firstIndex, size_t indexCount, size_t instanceCount) {
  if (indexCount == 0 || instanceCount == 0) return;
  Bind();
  // GL takes the start as a byte offset into the index buffer: index 6 is byte 24.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(instanceCount));
  ++drawCalls;
}

}  // namespace engine
