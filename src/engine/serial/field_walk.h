#pragma once

#include <functional>
#include <string_view>

#include "engine/serial/value_type.h"

namespace engine {

class Object;

/// Shows `visit` every number, bool, enumeration and text that an object stores, with its field's name, as content
/// would write them, through the records, containers and objects that it holds or points to; each object once.
void WalkFields(Object& root, const std::function<void(std::string_view name, ValueRef value)>& visit);

}  // namespace engine
