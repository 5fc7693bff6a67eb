#include "engine/render/renderer.h"

#include <algorithm>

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

}  // namespace

void Renderer::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _materials, visible, sortingOrder);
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
  // The gaps close here, at the start of a walk, once they are the majority, and never under a walk in hand.
  auto& [listed, count] = *renderers;
  if (listed.size() > 2 * count + 8) {
    std::erase_if(listed, [](const Ref<Renderer>& renderer) { return renderer.IsEmpty(); });
    for (size_t i = 0; i < listed.size(); ++i) listed[i]->_listed = i;
  }
  return listed;
}

bool Renderer::IsListed() const {
  const std::vector<Ref<Renderer>>& listed = renderers->listed;
  return _listed < listed.size() && listed[_listed].GetObject() == this;
}

void Renderer::OnEnable() {
  if (IsListed()) return;
  _listed = renderers->listed.size();
  renderers->listed.emplace_back(this);
  ++renderers->count;
}

void Renderer::OnDisable() {
  if (!IsListed()) return;
  renderers->listed[_listed] = nullptr;
  --renderers->count;
}

}  // namespace engine
