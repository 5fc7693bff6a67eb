#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/base/maths/geometry.h"
#include "engine/render/drawn_shape.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Camera;
}  // namespace engine

namespace torvane {

class GameMultiCamera;
class GameSceneReferences;

/// The room's props that can stand between the camera and the signs, which lie on the ground at the height `ground`:
/// its obstacles, and its traps' cells, of which only what rises off that ground counts, as a patch of ice, mud or
/// quicksand lies flat under the signs. A saw stands at each of the places along its rail, a sign's step apart,
/// wherever it is at the moment.
std::vector<DrawnShape> SignProps(const GameSceneReferences& scene, float ground);

/// The share of a sign's disc, drawn in `sign`, that the props hide together from an eye at `eye`: the points over the
/// disc, a tenth of its width apart, whose line to the eye meets a prop.
float HiddenShare(const Bounds& sign, Vector3 eye, const std::vector<DrawnShape>& props);

/// Keeps the signs of the line where an arena's first wave waits in sight of the camera: a prop of the room that stands
/// on a sign, or before it, would hide it, and the line alone reads as a mark of the ground. The props are the fight's
/// cover, and its traps, where the room has them; a sign slides along the line instead, as little as it can, off what
/// would hide it, and stays where it has gone for as long as it shows there. What hides a sign is what the props hide
/// of it together, by the lines from its disc to the camera that meet them. The props stand still for the room, and a
/// saw runs to and fro along its rail, where it is taken to stand everywhere at once, so they are found once for each
/// showing of the line, and the signs only placed again from where the camera has moved.
class ArenaSigns : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Places the signs for the camera where it stands now.
  void PlaceInSight(const Camera& camera);

 private:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  /// How far from its place along the line sign `sign` stands in sight of `eye`; empty where it draws nothing, or
  /// shows well enough where it stands.
  std::optional<float> ShiftInSight(size_t sign, const Bounds& line, Vector3 eye) const;
  bool CrowdsAnother(size_t sign, float x, float width) const;

  Ref<Transform> _line;
  std::vector<Ref<Transform>> _signs;
  std::vector<Vector3> _homes;
  std::optional<std::pair<Vector3, Quaternion>> _placedFor;
  std::optional<std::vector<DrawnShape>> _props;
  InjectOptional<GameMultiCamera> _gameMultiCamera;
  InjectOptional<GameSceneReferences> _gameSceneReferences;
};

}  // namespace torvane
