#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/type_registry.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class DrawList;

/// Anything that cameras draw. Its bounds feed gameplay, so they are right whether or not a frame is ever drawn.
class Renderer : public Component {
 public:
  void Describe(Archive& archive) override;

  /// In world space.
  virtual Bounds GetBounds() const;

  /// The materials that it draws with, which other renderers may be using too. Each draws the whole mesh once.
  const std::vector<Shared<Material>>& SharedMaterials() const { return _materials; }
  Shared<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
  /// Its own materials: the first call replaces the shared ones by copies. That does not stop it being instanced.
  const std::vector<Shared<Material>>& Materials();
  Shared<Material> GetMaterial() { return Materials().empty() ? nullptr : _materials.front(); }
  void SetMaterials(std::vector<Shared<Material>> materials);
  /// Replaces the first.
  void SetMaterial(Shared<Material> material);

  const MaterialPropertyBlock& GetPropertyBlock() const { return _overrides; }
  /// Replaces the values that override those of all its materials.
  void SetPropertyBlock(MaterialPropertyBlock block) { _overrides = std::move(block); }

  /// Adds what it looks like to one camera's picture.
  virtual void Submit(DrawList& list) = 0;
  /// Those that are active and enabled, in the order in which they were enabled, side by side so that a camera's walk
  /// over them reads one line for several. A renderer disabled since the last call leaves an empty handle. Enabling
  /// one may move them, so the span lasts only until then.
  static std::span<const Ref<Renderer>> All();

  /// Hides it without stopping it: hidden particles go on moving.
  bool visible = true;
  /// Among see-through things of a kind, the higher is drawn later.
  int sortingOrder = 0;
  /// Drawn after the silhouettes, so that its own surfaces never hide its silhouette: it shows only where the rest of
  /// the scene hides it.
  bool outlined = false;

 protected:
  explicit Renderer(ShaderKind defaultLook) : _materials{Material::Default(defaultLook)} {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsListed() const;

  std::vector<Shared<Material>> _materials;
  /// The copies made for this renderer, which need no copying when they are put back.
  std::vector<Ref<Material>> _ownMaterials;
  MaterialPropertyBlock _overrides;
  static constexpr size_t kUnlisted = SIZE_MAX;

  /// Its place in `All()` while it is enabled.
  size_t _listed = kUnlisted;
};

}  // namespace engine
