#pragma once

// All the value types of game maths. Space is left-handed, Y up, +Z forward; angles are degrees unless a name says not.

#include "engine/base/maths/color.h"
#include "engine/base/maths/geometry.h"
#include "engine/base/maths/matrix.h"
#include "engine/base/maths/quaternion.h"
#include "engine/base/maths/scalar.h"
#include "engine/base/maths/vector.h"
