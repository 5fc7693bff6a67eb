#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace torvane {

class WearItem;

/// Draws the hero's outline where something hides him.
class PlayerViewSilhouette : public Component {
 public:
  void Describe(Archive& archive) override;

  void AddWearItemToSilhouette(const Ref<WearItem>& item);
  /// Also remembers his normal look, for `ResetDefaultRenderersMaterials`.
  void ApplySilhouetteMaterial();
  void ApplyMaterialToDefaultRenderers(const Shared<Material>& material);
  void ResetDefaultRenderersMaterials();
  void SetVisibility(bool isVisibleDefault, bool isVisibleSilhouette);
  /// What the silhouette renderers are drawn with.
  Shared<Material> SilhouetteMaterial() const;

  std::vector<Ref<Renderer>> DefaultRenderers;
  std::vector<Ref<Renderer>> SilhouetteRenderers;

 private:
  Shared<Material> _materialSilhouette;
  std::vector<std::pair<Ref<Renderer>, std::vector<Shared<Material>>>> _defaultRendererMaterials;
};

}  // namespace torvane
