/*
 * Gathers what renderers draw into one world-space box and one triangle tree, then tests a line of
 * sight against the box first, so that a segment which misses the box costs no walk through the
 * triangles.
 */
#include "engine/render/drawn_shape.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"

namespace engine {

std::optional<DrawnShape> DrawnShape::Of(const std::vector<Ref<Renderer>>& renderers, float above) {
  std::optional<Bounds> box;
  std::vector<std::array<Vector3, 3>> triangles;
  for (const Ref<Renderer>& renderer : renderers) {
    const Bounds drawn = renderer->GetBounds();
    // A top exactly at the limit is left out: with `above` at 0.5, a box that reaches up to 0.5
    // adds neither its bounds nor its triangles.
    if (drawn.Max().y <= above) continue;
    if (!box)
      box = drawn;
    else
      box->Encapsulate(drawn);
    const Shared<Mesh> mesh = MeshOf(*renderer);
    if (!mesh) continue;
    const std::vector<std::array<Vector3, 3>> its =
        mesh->Data().Triangles(renderer->GetTransform()->LocalToWorldMatrix());
    triangles.insert(triangles.end(), its.begin(), its.end());
  }
  if (!box) return std::nullopt;
  return DrawnShape{*box, TriangleTree(std::move(triangles))};
}

bool DrawnShape::Blocks(Vector3 from, Vector3 to) const {
  return box.Crosses(from, to) && triangles.CrossedBy(from, to);
}

DrawnShape DrawnShape::Transformed(const Matrix4& matrix) const {
  return {box.Transformed(matrix), triangles.Transformed(matrix)};
}

}  // namespace engine
