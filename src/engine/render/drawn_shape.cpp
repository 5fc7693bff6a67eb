#include "engine/render/drawn_shape.h"

#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"

namespace engine {

std::optional<DrawnShape> DrawnShape::Of(const std::vector<Ref<Renderer>>& renderers, float above) {
  std::optional<DrawnShape> shape;
  for (const Ref<Renderer>& renderer : renderers) {
    const Bounds box = renderer->GetBounds();
    if (box.Max().y <= above) continue;
    if (!shape)
      shape = DrawnShape{box};
    else
      shape->box.Encapsulate(box);
    const Shared<Mesh> mesh = MeshOf(*renderer);
    if (!mesh) continue;
    const std::vector<std::array<Vector3, 3>> triangles =
        mesh->Data().Triangles(renderer->GetTransform()->LocalToWorldMatrix());
    shape->triangles.insert(shape->triangles.end(), triangles.begin(), triangles.end());
  }
  return shape;
}

bool DrawnShape::Blocks(Vector3 from, Vector3 to) const {
  return box.Crosses(from, to) && std::ranges::any_of(triangles, [&](const std::array<Vector3, 3>& triangle) {
           return SegmentCrossesTriangle(triangle, from, to);
         });
}

DrawnShape DrawnShape::Transformed(const Matrix4& matrix) const {
  DrawnShape moved{box.Transformed(matrix)};
  moved.triangles.reserve(triangles.size());
  for (const std::array<Vector3, 3>& triangle : triangles) {
    moved.triangles.push_back(
        {matrix.MultiplyPoint(triangle[0]), matrix.MultiplyPoint(triangle[1]), matrix.MultiplyPoint(triangle[2])});
  }
  return moved;
}

}  // namespace engine
