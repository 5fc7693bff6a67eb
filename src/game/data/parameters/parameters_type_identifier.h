#pragma once

#include <string_view>

/// Says in which of a collection's three lists a parameter belongs. Names are compared without regard to case.
namespace torvane::ParametersTypeIdentifier {

bool IsFloat(std::string_view name);
bool IsString(std::string_view name);
bool IsInt(std::string_view name);
/// The spelling under which the tables of monsters and items are read for a parameter of that name in any case; empty
/// for a name that is not known. A parameter is stored as it is written, so one written in another case is never found.
std::string_view KnownSpelling(std::string_view name);

}  // namespace torvane::ParametersTypeIdentifier
