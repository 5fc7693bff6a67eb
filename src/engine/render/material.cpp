/*
 * Makes materials from a shader kind or from content, and edits their values and keywords. A name
 * leads through its shader to one cached material per kind. A material read from content starts
 * with that cached material's values, then lays its own entries over them, so its shader has to be
 * read first.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <map>

#include "engine/assets/assets.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"
#include "engine/render/texture.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

constexpr Vector4 kWholeTexture{1, 1, 0, 0};

constexpr std::pair<ShaderKind, Color> kDefaultTints[] = {
    {ShaderKind::Shadow, Color::Hex(0x101830).WithAlpha(0.3f)},
    {ShaderKind::Zone, Color::Hex(0xef4d4d)},
    {ShaderKind::Lane, Color::Hex(0xef4d4d)},
    {ShaderKind::Silhouette, Color::Hex(0x7fd4ff).WithAlpha(0.7f)},
};

PerApp<std::map<ShaderKind, Shared<Material>>> defaults;

Shared<Material> LoadDefault(std::string_view name) {
  const Shared<Shader> shader = Shader::Find(name);
  return shader ? Material::Default(shader->Kind()) : nullptr;
}

/// Where a texture's scale (x, y) and offset (z, w) are kept.
std::string TilingOf(std::string_view texture) { return fmt::format("{}_ST", texture); }

// The name decides before the node's shape does: `_ColorTex` is a texture, `_TintColor` a colour,
// `_Angle: 90` a float, and what is left a vector.
void ReadValue(MaterialPropertyBlock& values, const std::string& name, const YamlNode& node) {
  if (name.ends_with("Tex")) {
    values.SetTexture(name, node.As<Shared<Texture>>());
  } else if (name.find("Colo") != name.npos) {
    values.SetColor(name, node.As<Color>());
  } else if (node.IsScalar()) {
    values.SetFloat(name, node.As<float>());
  } else {
    values.SetVector(name, node.As<Vector4>());
  }
}

}  // namespace

TORVANE_TYPE(Material);
TORVANE_ASSET_LOADER(Material, LoadDefault);

Material::Material(ShaderKind kind) : shader(Shader::Get(kind)) {
  for (const auto& [tinted, tint] : kDefaultTints) {
    if (tinted == kind) SetColor("_TintColor", tint);
  }
}

// Made at the first request for its kind and shared from then on: a change to it reaches every
// holder, and the materials described later.
Shared<Material> Material::Default(ShaderKind kind) {
  Shared<Material>& material = (*defaults)[kind];
  if (!material) material = New<Material>(kind);
  return material;
}

Shared<Material> Material::Copy() const {
  const Shared<Material> copy = New<Material>();
  // Assigns only the property block; the name, shader and keywords follow one by one, as would any
  // field added to the class.
  static_cast<MaterialPropertyBlock&>(*copy) = *this;
  copy->SetName(Name());
  copy->shader = shader;
  copy->_keywords = _keywords;
  return copy;
}

void Material::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, shader);
  archive.Field("keywords", _keywords);
  if (!archive.Node() || !shader) return;

  // Replaces the whole block, so it must come before the entries are read.
  static_cast<MaterialPropertyBlock&>(*this) = *Default(shader->Kind());
  for (const auto& [name, node] : archive.Node()->Entries()) {
    if (!name.starts_with('_')) continue;
    // What lands here is dropped; `ReadValue` takes `node`.
    YamlNode claimed;
    archive.Field(name, claimed);
    ReadValue(*this, name, node);
  }
}

void Material::SetTextureScale(std::string_view texture, Vector2 scale) {
  const Vector4 tiling = GetVector(TilingOf(texture));
  SetVector(TilingOf(texture), {scale.x, scale.y, tiling.z, tiling.w});
}

void Material::SetTextureOffset(std::string_view texture, Vector2 offset) {
  const ShaderProperty property = TilingOf(texture);
  const Vector4* set = FindVector(property);
  // With no tiling set yet, the scale written beside the offset is 1, 1.
  const Vector4 tiling = set ? *set : kWholeTexture;
  SetVector(property, {tiling.x, tiling.y, offset.x, offset.y});
}

void Material::EnableKeyword(std::string_view keyword) {
  // Keeps each keyword in the list once.
  if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(_keywords, keyword); }

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::ranges::find(_keywords, keyword) != _keywords.end();
}

}  // namespace engine
