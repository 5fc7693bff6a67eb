#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/maths.h"
#include "engine/base/ref.h"
#include "engine/serial/clone.h"

namespace engine {

class Texture;

/// A value that shaders read, by its name ("_Color"), kept as a number.
struct ShaderProperty {
  int id = 0;

  ShaderProperty(int id) : id(id) {}
  ShaderProperty(std::string_view name);
  ShaderProperty(const char* name) : ShaderProperty(std::string_view(name)) {}
  ShaderProperty(const std::string& name) : ShaderProperty(std::string_view(name)) {}
};

/// Shader values by name. On a renderer, they override those of its materials.
class MaterialPropertyBlock {
 public:
  void SetFloat(ShaderProperty property, float value) { SetVector(property, {value, 0, 0, 0}); }
  void SetColor(ShaderProperty property, Color value) { SetVector(property, value.ToVector4()); }
  void SetVector(ShaderProperty property, Vector4 value) { Edit(property).value = value; }
  void SetTexture(ShaderProperty property, Shared<Texture> texture) { Edit(property).texture = std::move(texture); }

  bool HasProperty(ShaderProperty property) const { return FindVector(property); }
  float GetFloat(ShaderProperty property) const { return GetVector(property).x; }
  /// White if it was never set; the other getters give zero.
  Color GetColor(ShaderProperty property) const;
  Vector4 GetVector(ShaderProperty property) const;
  Shared<Texture> GetTexture(ShaderProperty property) const;
  const Vector4* FindVector(ShaderProperty property) const;

  bool IsEmpty() const { return _entries.empty(); }
  void Clear() { _entries.clear(); }
  /// Takes the blend of every value that both others have.
  void Lerp(const MaterialPropertyBlock& from, const MaterialPropertyBlock& to, float t);

 private:
  struct Entry {
    int id;
    Vector4 value;
    Shared<Texture> texture;
  };

  const Entry* Find(ShaderProperty property) const;
  Entry& Edit(ShaderProperty property);

  std::vector<Entry> _entries;
};

/// The looks that a material can have, in the order in which they are drawn. docs/engine/render.md lists their values.
enum class ShaderKind { Toon, Unlit, Water, Silhouette, Shadow, Zone, Lane, Fade, Transparent, Additive, Gauge };
TORVANE_ENUM(ShaderKind, Toon, Unlit, Water, Silhouette, Shadow, Zone, Lane, Fade, Transparent, Additive, Gauge);

/// One of the built-in looks. There is one object per kind, so handles of them can be compared.
class Shader : public Object, public Unclonable {
 public:
  explicit Shader(ShaderKind kind) : _kind(kind) {}

  static Shared<Shader> Get(ShaderKind kind);
  /// By the kind's name in any case; empty if there is none. Content names shaders in the same way.
  static Shared<Shader> Find(std::string_view name);
  ShaderKind Kind() const { return _kind; }
  std::string Name() const { return EnumName(_kind); }
  /// Has it compiled at the start of the next drawn frame, and not in the middle of a fight: a lit look also as skinned
  /// models take it, plain and dissolving, and as a rigid one takes it to dissolve.
  void WarmUp() const;

  /// The values that hold for everything that is drawn.
  static MaterialPropertyBlock& Globals();
  static void SetGlobalFloat(ShaderProperty property, float value) { Globals().SetFloat(property, value); }
  static void SetGlobalColor(ShaderProperty property, Color value) { Globals().SetColor(property, value); }
  static float GetGlobalFloat(ShaderProperty property) { return Globals().GetFloat(property); }

 private:
  ShaderKind _kind;
};

}  // namespace engine
