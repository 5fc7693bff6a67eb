#include "game/presentation/vfx/arena_signs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/room/game_scene_references.h"
#include "game/battle/room/obstacles/obstacle_prefabs_config.h"
#include "game/battle/traps/rail_parts.h"
#include "game/battle/traps/trap_chainsaw_controller.h"
#include "game/battle/traps/trap_entity_view.h"
#include "game/presentation/camera/game_multi_camera.h"

namespace torvane {
namespace {

/// How far a sign may go from its place, either way, and in what steps, in world units.
constexpr float kFarthestShift = 3;
constexpr float kShiftStep = 0.5f;
/// Props that hide less of a sign than this, together, leave it readable.
constexpr float kHidingShare = 0.15f;
/// Where no spot shows a sign clear, it leaves where it stands, or passes a spot nearer its own, only for one that
/// shows more of it by this share.
constexpr float kClearerToMove = 0.05f;
/// A trap's cell that rises no more than this above the signs' ground lies flat on it, under the signs, as a patch of
/// ice or mud does, and hides none of them.
constexpr float kFlatOnTheGround = 0.1f;
/// More than rounding moves a point of a sign, or a line to the camera, in a room's world units.
constexpr float kRoundingMargin = 0.01f;
/// The points over a sign's disc lie this many steps apart from its middle to its rim, either way.
constexpr int kDiscSteps = 5;

/// Empty where nothing is drawn.
std::optional<Bounds> BoundsOf(const std::vector<Ref<Renderer>>& renderers) {
  if (renderers.empty()) return std::nullopt;
  Bounds bounds = renderers.front()->GetBounds();
  for (const Ref<Renderer>& renderer : renderers) bounds.Encapsulate(renderer->GetBounds());
  return bounds;
}

/// Each saw as it would stand along its rail, from one end to the other, a sign's step apart.
void AddTheSawsRuns(const TrapChainsawController& rails, std::vector<DrawnShape>& props) {
  for (const TrapChainsawController::Rail& rail : rails.Rails()) {
    const int steps = std::max(1, static_cast<int>(std::ceil(rail.Distance() / kShiftStep)));
    for (const Ref<ChainsawContainer>& saw : rail.Saws) {
      const std::optional<DrawnShape> drawn = DrawnShape::Of(saw->GetComponentsInChildren<Renderer>());
      if (!drawn) continue;
      for (int step = 0; step <= steps; ++step) {
        const Vector3 there = Vector3::Lerp(rail.StartPosition, rail.EndPosition, static_cast<float>(step) / steps);
        props.push_back(drawn->Transformed(Matrix4::Translate(there - saw->GetTransform()->Position())));
      }
    }
  }
}

}  // namespace

std::vector<DrawnShape> SignProps(const GameSceneReferences& scene, float ground) {
  std::vector<DrawnShape> props;
  // An obstacle's blob shadow lies under it, outside its look, and hides nothing.
  for (const Ref<ObstacleTypeComponent>& obstacle : scene.LevelRoot->GetComponentsInChildren<ObstacleTypeComponent>()) {
    const Ref<Transform> look = obstacle->GetTransform()->FindDescendant("look");
    const Ref<Transform> drawn = look ? look : obstacle->GetTransform();
    if (auto prop = DrawnShape::Of(drawn->GetComponentsInChildren<Renderer>())) props.push_back(std::move(*prop));
  }
  // The traps are the room's own, made anew for it, where the obstacles are laid among the fixed objects.
  for (const Ref<TrapEntityView>& trap : scene.RootForTempObjects->GetComponentsInChildren<TrapEntityView>()) {
    for (const Ref<Transform>& cell : trap->GetCells()) {
      // The saws, wherever they stand at the moment, are taken along their runs below.
      if (!cell->GetComponentsInChildren<ChainsawContainer>().empty()) continue;
      if (auto prop = DrawnShape::Of(cell->GetComponentsInChildren<Renderer>(), ground + kFlatOnTheGround))
        props.push_back(std::move(*prop));
    }
    if (const Ref<TrapChainsawController> rails = trap->GetComponent<TrapChainsawController>())
      AddTheSawsRuns(*rails, props);
  }
  return props;
}

float HiddenShare(const Bounds& sign, Vector3 eye, const std::vector<DrawnShape>& props) {
  const float radius = sign.extents.x;
  if (radius <= 0) return 0;
  // Each point's line to the eye lies within the sign's radius of its middle's: a prop whose box, grown by as much, the
  // middle's line misses hides none of the sign.
  std::vector<const DrawnShape*> near;
  for (const DrawnShape& prop : props) {
    Bounds reach = prop.box;
    reach.Expand(2 * (radius + kRoundingMargin));
    if (reach.Crosses(sign.center, eye)) near.push_back(&prop);
  }
  int points = 0, hidden = 0;
  // Counted in whole steps, so that both rims lie on the grid whatever the radius.
  for (int column = -kDiscSteps; column <= kDiscSteps; ++column) {
    for (int row = -kDiscSteps; row <= kDiscSteps; ++row) {
      if (column * column + row * row > kDiscSteps * kDiscSteps) continue;
      const Vector3 point =
          sign.center + Vector3{static_cast<float>(column), 0, static_cast<float>(row)} * (radius / kDiscSteps);
      ++points;
      hidden += std::ranges::any_of(near, [&](const DrawnShape* prop) { return prop->Blocks(point, eye); }) ? 1 : 0;
    }
  }
  return static_cast<float>(hidden) / points;
}

TORVANE_TYPE(ArenaSigns);

void ArenaSigns::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _line, _signs);
}

void ArenaSigns::Awake() {
  for (const Ref<Transform>& sign : _signs) _homes.push_back(sign->LocalPosition());
}

void ArenaSigns::OnEnable() {
  for (size_t i = 0; i < _signs.size(); ++i) _signs[i]->SetLocalPosition(_homes[i]);
  _placedFor.reset();
  _props.reset();
}

// The camera settles on the room in its late update, and a squat window's scrolls along it: the signs are placed again
// whenever it has moved.
void ArenaSigns::LateUpdate() {
  const Ref<Camera> camera = _gameMultiCamera ? _gameMultiCamera->GameCamera() : nullptr;
  if (!camera || !_gameSceneReferences || !_gameSceneReferences->LevelRoot || !_gameSceneReferences->RootForTempObjects)
    return;
  const Transform& eye = *camera->GetTransform();
  const std::pair pose(eye.Position(), eye.Rotation());
  if (_placedFor == pose) return;
  _placedFor = pose;
  PlaceInSight(*camera);
}

void ArenaSigns::PlaceInSight(const Camera& camera) {
  const std::optional<Bounds> line = BoundsOf(_line->GetComponentsInChildren<Renderer>());
  if (!line) return;
  // Found at the first placing, once the room that the line is shown in has been built around it.
  if (!_props) _props = SignProps(*_gameSceneReferences, _line->Position().y);
  const Vector3 eye = camera.GetTransform()->Position();
  for (size_t i = 0; i < _signs.size(); ++i) {
    if (const std::optional<float> to = ShiftInSight(i, *line, eye))
      _signs[i]->SetLocalPosition(_homes[i] + Vector3::Right * *to);
  }
}

std::optional<float> ArenaSigns::ShiftInSight(size_t sign, const Bounds& line, Vector3 eye) const {
  const std::optional<Bounds> drawn = BoundsOf(_signs[sign]->GetComponentsInChildren<Renderer>());
  if (!drawn) return std::nullopt;
  const Bounds& bounds = *drawn;
  const Vector3 along = GetTransform()->Right();
  const float shift = Vector3::Dot(_signs[sign]->LocalPosition() - _homes[sign], Vector3::Right);
  const float reach = line.extents.x - bounds.extents.x;
  // How much of the sign the props would hide there, or nothing where it could not stand.
  const auto cover = [&](float to) -> std::optional<float> {
    const float x = _homes[sign].x + to;
    if (std::abs(x - _line->LocalPosition().x) > reach || CrowdsAnother(sign, x, 2 * bounds.extents.x))
      return std::nullopt;
    Bounds moved = bounds;
    moved.center += along * (to - shift);
    return HiddenShare(moved, eye, *_props);
  };
  const std::optional<float> here = cover(shift);
  if (here.value_or(1) <= kHidingShare) return std::nullopt;
  // The spot nearest its own that shows it; where none does, the one that shows the most of it, and it keeps to
  // where it stands, or to its own spot, over one that shows barely more, so as not to flit as the camera moves.
  float to = here ? shift : 0;
  float least = here ? *here : cover(0).value_or(1);
  // Each spot is measured once: the measure is a line to the camera from each point of the disc.
  const auto tryAt = [&](float side) {
    if (side == to || least <= kHidingShare) return;
    const std::optional<float> there = cover(side);
    if (there && (*there <= kHidingShare || *there < least - kClearerToMove)) {
      to = side;
      least = *there;
    }
  };
  tryAt(0);
  for (float step = kShiftStep; least > kHidingShare && step <= kFarthestShift; step += kShiftStep) {
    tryAt(step);
    tryAt(-step);
  }
  return to;
}

bool ArenaSigns::CrowdsAnother(size_t sign, float x, float width) const {
  for (size_t other = 0; other < _signs.size(); ++other) {
    if (other != sign && std::abs(_signs[other]->LocalPosition().x - x) < width) return true;
  }
  return false;
}

}  // namespace torvane
