#pragma once

#include <string_view>

/// Says in which of a collection's three lists a parameter belongs. Names are compared without regard to case.
namespace torvane::ParametersTypeIdentifier {

bool IsFloat(std::string_view name);
bool IsString(std::string_view name);
bool IsInt(std::string_view name);

}  // namespace torvane::ParametersTypeIdentifier
