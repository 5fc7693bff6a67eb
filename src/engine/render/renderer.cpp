#include "engine/render/renderer.h"

#include <algorithm>
#include <utility>

#include "engine/base/per_app.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

/// Enabled renderers in order, with an empty handle where one has been disabled.
struct Listing {
  std::vector<Ref<Renderer>> listed;
  size_t count = 0;
};

PerApp<Listing> renderers;

/// So many gaps are never worth closing up, however few renderers are listed.
constexpr size_t kFewGaps = 8;

/// Closes the gaps once they fill more than `most` places in the list for each renderer, and tells each renderer its
/// new place. Never under a walk in hand: only where the span may move anyway.
void CloseGaps(Listing& listing, const auto& place, size_t most) {
  if (listing.listed.size() <= (most + 1) * listing.count + kFewGaps) return;
  std::erase_if(listing.listed, [](const Ref<Renderer>& renderer) { return renderer.IsEmpty(); });
  for (size_t i = 0; i < listing.listed.size(); ++i) place(*listing.listed[i], i);
}

}  // namespace

void Renderer::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _materials, visible, sortingOrder, outlined);
  if (!archive.Has("material")) return;
  _materials.resize(1);
  archive.Field("material", _materials.front());
}

Bounds Renderer::GetBounds() const { return {GetTransform()->Position(), Vector3::Zero}; }

const std::vector<Shared<Material>>& Renderer::Materials() {
  for (Shared<Material>& material : _materials) {
    if (!material || std::find(_ownMaterials.begin(), _ownMaterials.end(), material) != _ownMaterials.end()) continue;
    material = material->Copy();
    std::erase(_ownMaterials, nullptr);
    _ownMaterials.push_back(material);
  }
  return _materials;
}

void Renderer::SetMaterials(std::vector<Shared<Material>> materials) { _materials = std::move(materials); }

void Renderer::SetMaterial(Shared<Material> material) {
  if (_materials.empty()) _materials.emplace_back();
  _materials.front() = std::move(material);
}

std::span<const Ref<Renderer>> Renderer::All() {
  // A walk reads at most one gap for each renderer. Frames that are stepped but not drawn, as the driver's between its
  // pictures, walk none, and the list would grow with every renderer switched on, so an enabling closes the gaps too,
  // but only once they are many more: each closing writes every renderer's place, a line of its own for each, and a
  // fight switches its shells' views off and on by the hundred a step.
  CloseGaps(*renderers, [](Renderer& renderer, size_t at) { renderer._listed = at; }, 1);
  return renderers->listed;
}

bool Renderer::IsListed() const {
  // Switched off, it forgets its place, so that switching it on again reads nothing of the list.
  if (_listed == kUnlisted) return false;
  const std::vector<Ref<Renderer>>& listed = renderers->listed;
  return _listed < listed.size() && listed[_listed] == this;
}

void Renderer::OnEnable() {
  if (IsListed()) return;
  Listing& listing = *renderers;
  CloseGaps(listing, [](Renderer& renderer, size_t at) { renderer._listed = at; }, 7);
  _listed = listing.listed.size();
  listing.listed.emplace_back(this);
  ++listing.count;
}

void Renderer::OnDisable() {
  if (!IsListed()) return;
  renderers->listed[std::exchange(_listed, kUnlisted)] = nullptr;
  --renderers->count;
}

}  // namespace engine
