#include "engine/animation/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// Shortens a camera's confining box by how much of the room's length the window shows. So a tall window rests on the
/// whole room, and a wide one follows the hero to both ends.
class ConfinerInset : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _virtualCamera, _nearInset, _farInset);
  }

 private:
  void LateUpdate() override {
    const float length = GetTransform()->LocalScale().z;
    if (length <= 0) return;
    const float view = std::tan(_virtualCamera->fieldOfView * Deg2Rad / 2) / length;
    BoxCollider& box = *_virtualCamera->confiner;
    box.SetCenter({0, 0, (_nearInset - _farInset) * view / 2});
    box.SetSize({box.Size().x, box.Size().y, std::max(1 - (_nearInset + _farInset) * view, 0.0f)});
  }

  Ref<VirtualCamera> _virtualCamera;
  /// In units, for a vertical field of view of 90 degrees.
  float _nearInset = 0;
  float _farInset = 0;
};
TORVANE_TYPE(ConfinerInset);

}  // namespace torvane
