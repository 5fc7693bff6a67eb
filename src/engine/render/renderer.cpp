#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/base/per_app.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

PerApp<OrderedSet<Ref<Renderer>>> renderers;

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

const OrderedSet<Ref<Renderer>>& Renderer::All() { return *renderers; }
void Renderer::OnEnable() { renderers->insert(this); }
void Renderer::OnDisable() { renderers->erase(this); }

}  // namespace engine
