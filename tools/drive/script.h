#pragma once

#include <iosfwd>

#include "drive/driver.h"

namespace drive {

/// Carries out a script, a command a line, as it is read. `state` and `ui` write to `output`. The first command that
/// fails ends it with a `CommandError` that tells its line and the open screens.
void RunScript(Driver& driver, std::istream& script, std::ostream& output);

/// A line for each command, for `--help`.
std::string DescribeCommands();

}  // namespace drive
