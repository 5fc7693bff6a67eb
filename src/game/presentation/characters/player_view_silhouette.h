/*
 * Declares a component that holds two separate renderer lists, one for the normal look and one for
 * the silhouette, with calls to extend them, change materials and set their visibility
 * independently.
 */
#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Renderer;
}

namespace torvane {

class WearItem;

/// Draws the hero's outline where something hides him.
class PlayerViewSilhouette : public Component {
 public:
  void Describe(Archive& archive) override;

  void AddWearItemToSilhouette(const Ref<WearItem>& item);
  void ApplySilhouetteMaterial();
  void ResetDefaultRenderersMaterials();
  void SetVisibility(bool defaultVisible, bool silhouetteVisible);

  std::vector<Ref<Renderer>> DefaultRenderers;
  std::vector<Ref<Renderer>> SilhouetteRenderers;
};

}  // namespace torvane
