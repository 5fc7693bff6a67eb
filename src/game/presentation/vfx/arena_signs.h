#pragma once

#include <vector>

#include "engine/base/maths/geometry.h"
#include "engine/render/drawn_shape.h"
#include "game/prelude.h"

namespace torvane {

class GameSceneReferences;

/// The room's props that can stand between the camera and the signs, which lie on the ground at the height `ground`:
/// its obstacles, and its traps' cells, of which only what rises off that ground counts, as a patch of ice, mud or
/// quicksand lies flat under the signs. A saw stands at each of the places along its rail, a sign's step apart,
/// wherever it is at the moment.
std::vector<DrawnShape> SignProps(const GameSceneReferences& scene, float ground);

/// The share of a sign's disc, drawn in `sign`, that the props hide together from an eye at `eye`: the points over the
/// disc, a tenth of its width apart, whose line to the eye meets a prop.
float HiddenShare(const Bounds& sign, Vector3 eye, const std::vector<DrawnShape>& props);

}  // namespace torvane
