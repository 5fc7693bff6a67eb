#include "engine/scene/component.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// Destroys its object a while after its first frame.
class SelfDestroyer : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _timeToDestroy);
  }

 private:
  void Start() override { Destroy(GetSceneObject(), _timeToDestroy); }

  float _timeToDestroy = 1;
};
TORVANE_TYPE(SelfDestroyer);

}  // namespace torvane
