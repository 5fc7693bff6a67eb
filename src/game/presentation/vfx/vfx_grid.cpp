/*
 * Keeps a ring of icons above a followed target and turned to the main camera. Each fixed step
 * moves the grid first, then turns it, then spreads its active children around it in local space.
 */
#include "game/presentation/vfx/vfx_grid.h"

#include "engine/base/checked.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(VFXGrid);

void VFXGrid::Init(Ref<Transform> target, Ref<SkinnedMeshRenderer> mesh) {
  _target = std::move(target);
  _skinnedMeshRenderer = std::move(mesh);
}

void VFXGrid::FixedUpdate() {
  if (_target) {
    const float top = _skinnedMeshRenderer ? _skinnedMeshRenderer->GetBounds().Max().y : 0;
    GetTransform()->SetPosition(_target->Position() + _offset + Vector3::Up * top);
  }
  if (const Ref<Camera> camera = Camera::Main()) GetTransform()->LookAt(camera->GetTransform()->Position());
  ArrangeIcons();
}

void VFXGrid::ArrangeIcons() const {
  std::vector<Ref<Transform>> icons = GetTransform()->Children();
  // Hidden icons are dropped before the count is taken, so the shown ones share the whole circle
  // without gaps.
  std::erase_if(icons, [](const Ref<Transform>& icon) { return !icon->GetSceneObject()->ActiveSelf(); });
  for (int i = 0; i < Count(icons); ++i) {
    // Angle 0 is the top of the ring, so of two icons one sits at (0, 1) and the other at (0, -1).
    // A lone icon gets Pi, which puts it at the bottom.
    const float angle = icons.size() == 1 ? Pi : 2 * Pi * i / Count(icons);
    icons[i]->SetLocalPosition(Vector3{-std::sin(angle), std::cos(angle), 0} * kGridOffset);
  }
}

}  // namespace torvane
