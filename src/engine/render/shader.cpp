/*
 * Gives shader values and looks their identities. Property names become numbers once, and a block
 * then finds its entries by comparing those numbers in a linear search. Shaders are made on first
 * request and kept per app, as are the global values, while the property numbers are shared by the
 * whole process.
 */
#include "engine/render/shader.h"

#include <map>

#include "engine/assets/assets.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"
#include "engine/render/pipeline/programs.h"

namespace engine {
namespace {

PerApp<std::map<ShaderKind, Shared<Shader>>> shaders;
PerApp<MaterialPropertyBlock> globals;

TORVANE_ASSET_LOADER(Shader, Shader::Find);

}  // namespace

ShaderProperty::ShaderProperty(std::string_view name) {
  // For the whole process: code keeps these numbers in constants.
  static std::map<std::string, int, std::less<>> ids;
  const auto known = ids.find(name);
  // Numbers count up from 1 in the order in which names are first seen, so they can differ between
  // runs and no name gets 0.
  id = known != ids.end() ? known->second : ids.emplace(name, static_cast<int>(ids.size()) + 1).first->second;
}

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(ShaderProperty property) const {
  for (const Entry& entry : _entries) {
    if (entry.id == property.id) return &entry;
  }
  return nullptr;
}

MaterialPropertyBlock::Entry& MaterialPropertyBlock::Edit(ShaderProperty property) {
  const Entry* entry = Find(property);
  // The offset of the found entry leads back to it for writing. Adding one may move the rest, so
  // pointers from `FindVector` and references from here last only until a new property is set.
  return entry ? _entries[entry - _entries.data()] : _entries.emplace_back(property.id);
}

const Vector4* MaterialPropertyBlock::FindVector(ShaderProperty property) const {
  const Entry* entry = Find(property);
  return entry ? &entry->value : nullptr;
}

Vector4 MaterialPropertyBlock::GetVector(ShaderProperty property) const {
  const Vector4* value = FindVector(property);
  return value ? *value : Vector4::Zero;
}

Color MaterialPropertyBlock::GetColor(ShaderProperty property) const {
  const Vector4* value = FindVector(property);
  return value ? Color(value->x, value->y, value->z, value->w) : Color::White;
}

Shared<Texture> MaterialPropertyBlock::GetTexture(ShaderProperty property) const {
  const Entry* entry = Find(property);
  return entry ? entry->texture : nullptr;
}

Shared<Shader> Shader::Get(ShaderKind kind) {
  // A reference into the map, so the new shader is stored there and later calls return the same
  // object.
  Shared<Shader>& shader = (*shaders)[kind];
  if (!shader) shader = New<Shader>(kind);
  return shader;
}

Shared<Shader> Shader::Find(std::string_view name) {
  for (const ShaderKind kind : EnumValues<ShaderKind>()) {
    if (EqualsIgnoreCase(EnumName(kind), name)) return Get(kind);
  }
  return nullptr;
}

void Shader::WarmUp() const { Programs::RequestWarmUp(_kind); }
MaterialPropertyBlock& Shader::Globals() { return *globals; }

// Values that only one side has are skipped, and what this block already held for them stays.
// Textures are not blended. From 4 to 8 at 0.25 gives 5.
void MaterialPropertyBlock::Lerp(const MaterialPropertyBlock& from, const MaterialPropertyBlock& to, float t) {
  for (const Entry& start : from._entries) {
    if (const Vector4* end = to.FindVector(start.id)) SetVector(start.id, Vector4::Lerp(start.value, *end, t));
  }
}

}  // namespace engine
