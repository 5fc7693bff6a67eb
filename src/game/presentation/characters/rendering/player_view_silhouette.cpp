/*
 * Manages two sets of renderers, the hero's normal ones and their silhouette doubles. Wear items
 * add to both sets. ApplySilhouetteMaterial then paints the doubles and saves the normal
 * materials, so items have to be added before it to be included. After that the normal set can be
 * repainted and reset from what was saved.
 */
#include "game/presentation/characters/rendering/player_view_silhouette.h"

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/wear/wear_item.h"

namespace torvane {

namespace {

using Renderers = std::vector<Ref<Renderer>>;

// Fills every slot and keeps their number: a renderer with three materials gets the given one
// three times.
void Paint(const Renderers& renderers, const Shared<Material>& material) {
  for (const Ref<Renderer>& renderer : renderers) {
    if (renderer) renderer->SetMaterials(std::vector(renderer->SharedMaterials().size(), material));
  }
}

void Show(const Renderers& renderers, bool shown) {
  for (const Ref<Renderer>& renderer : renderers) {
    if (renderer) renderer->SetEnabled(shown);
  }
}

// An empty list counts as complete, so an item may supply renderers for just one of the sets.
bool IsComplete(const Renderers& renderers) {
  return std::ranges::all_of(renderers, [](const Ref<Renderer>& renderer) { return static_cast<bool>(renderer); });
}

}  // namespace

TORVANE_TYPE(PlayerViewSilhouette);

void PlayerViewSilhouette::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, DefaultRenderers, SilhouetteRenderers, _materialSilhouette);
}

void PlayerViewSilhouette::AddWearItemToSilhouette(const Ref<WearItem>& item) {
  const SilhouetteRenderersInfo& info = item->SilhouetteInfo;
  // Both lists are checked before either is copied, so an item is added whole or not at all.
  if (!IsComplete(info.DefaultRenderers) || !IsComplete(info.SilhouetteRenderers)) {
    LogWarning("Failed build Silhouette on: {}", item->Name());
    return;
  }
  std::ranges::copy(info.DefaultRenderers, std::back_inserter(DefaultRenderers));
  std::ranges::copy(info.SilhouetteRenderers, std::back_inserter(SilhouetteRenderers));
}

Shared<Material> PlayerViewSilhouette::SilhouetteMaterial() const {
  return _materialSilhouette ? _materialSilhouette : Material::Default(ShaderKind::Silhouette);
}

void PlayerViewSilhouette::ApplySilhouetteMaterial() {
  Paint(SilhouetteRenderers, SilhouetteMaterial());
  for (const Ref<Renderer>& renderer : DefaultRenderers) {
    if (!renderer) continue;
    // Drawn after his silhouette, so that it shows only where the scene hides him, never where he hides himself.
    renderer->outlined = true;
    // Saves whatever is on the renderer now, so this has to happen before
    // ApplyMaterialToDefaultRenderers paints over the normal look.
    _defaultRendererMaterials.emplace_back(renderer, renderer->Materials());
  }
}

void PlayerViewSilhouette::ApplyMaterialToDefaultRenderers(const Shared<Material>& material) {
  Paint(DefaultRenderers, material);
}

void PlayerViewSilhouette::ResetDefaultRenderersMaterials() {
  // The saved list is kept, so a reset can follow each repaint. With nothing saved, this does
  // nothing.
  for (const auto& [renderer, materials] : _defaultRendererMaterials) {
    if (renderer) renderer->SetMaterials(materials);
  }
}

void PlayerViewSilhouette::SetVisibility(bool isVisibleDefault, bool isVisibleSilhouette) {
  Show(DefaultRenderers, isVisibleDefault);
  Show(SilhouetteRenderers, isVisibleSilhouette);
}

}  // namespace torvane
