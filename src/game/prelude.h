#pragma once

// What nearly every game header needs. Forward-declare other engine classes inside `namespace engine`: a
// `class Button;` inside `torvane` would declare a second, unrelated class.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/action.h"
#include "engine/base/checked.h"
#include "engine/base/event.h"
#include "engine/base/maths.h"
#include "engine/base/per_app.h"
#include "engine/base/ref.h"
#include "engine/base/scope_guard.h"
#include "engine/base/type_registry.h"
#include "engine/inject/inject.h"

namespace engine {
class Component;
class Container;
class SceneObject;
class Transform;
}  // namespace engine

namespace torvane {
using namespace engine;
}  // namespace torvane
