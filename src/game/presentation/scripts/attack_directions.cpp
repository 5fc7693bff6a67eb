/*
 * Spreads markers evenly on a circle round an object and turns each to face away from it. The
 * markers may come from the saved data or be made on demand, and readers get the list as it
 * stands, so it can hold empty entries until the update has run.
 */
#include "engine/base/checked.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// Eight markers round a character, each facing outwards.
class AttackDirections : public Component {
 public:
  struct AttackDirection {
    // Together with the angle below this closes the circle: 8 * 45 = 360.
    static constexpr int directionsCount = 8;
    static constexpr float spaceBetweenShots = 0.5f;
    static constexpr float angleBetweenDirections = 45;

    void Describe(Archive& archive) {
      TORVANE_FIELDS(archive, multiShotCount, attackCircleRange, attackCircleHeight);
      TORVANE_OPTIONAL_FIELDS(archive, directions);
    }

    int multiShotCount = 1;
    float attackCircleRange = 0.5f;
    float attackCircleHeight = 0.5f;
    std::vector<Ref<Transform>> directions = std::vector<Ref<Transform>>(directionsCount);
  };

  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _attackDirection);
  }

  const std::vector<Ref<Transform>>& GetDirections() const { return _attackDirection.directions; }

  /// Makes the markers that are missing, and places all.
  void UpdateDirections() {
    // Binds by reference and in order of declaration, so adding or moving a field of the struct
    // means changing this line as well.
    auto& [multiShotCount, range, height, markers] = _attackDirection;
    if (markers.empty()) markers.resize(AttackDirection::directionsCount);
    const Ref<Transform> centre = GetTransform();
    for (int i = 0; i < Count(markers); ++i) {
      // Made as a child of the centre, so it follows the character between updates.
      if (!markers[i]) markers[i] = SceneObject::Create(fmt::format("direction {}", i + 1), centre)->GetTransform();
      // For i = 2 the centre's forward is turned by 90 degrees; with the default range and height
      // the marker then stands 0.5 out and 0.5 up.
      const Vector3 outwards = Quaternion::Euler(0, i * AttackDirection::angleBetweenDirections, 0) * centre->Forward();
      markers[i]->SetPosition(centre->Position() + outwards * range + Vector3::Up * height);
      markers[i]->SetForward(outwards);
    }
  }

 private:
  AttackDirection _attackDirection;
};
TORVANE_TYPE(AttackDirections);

}  // namespace torvane
