#pragma once

#include "engine/assets/asset.h"
#include "engine/render/shader.h"

namespace engine {

/// A shader and its values. In content: a shader's name for its plain material (`toon`), the key of a `type: Material`
/// asset, or in place: `{shader: zone, _TintColor: red, _Angle: 90}`.
class Material : public Asset, public MaterialPropertyBlock {
 public:
  explicit Material(ShaderKind kind = ShaderKind::Toon);

  /// The shared material that has a shader's default values.
  static Shared<Material> Default(ShaderKind kind);
  Shared<Material> Copy() const;
  void Describe(Archive& archive) override;
  bool IsSharedByCopies() const override { return true; }

  /// "_Color".
  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(Color color) { SetColor("_Color", color); }
  void SetTextureScale(std::string_view texture, Vector2 scale);
  void SetTextureOffset(std::string_view texture, Vector2 offset);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  Shared<Shader> shader;

 private:
  std::vector<std::string> _keywords;
};

}  // namespace engine
