#pragma once

#include <functional>
#include <iosfwd>

#include "drive/driver.h"

namespace drive {

/// Ends the game as closing its window does, and starts it again on the same files.
using Relauncher = std::function<void()>;

/// Carries out a script, a command a line, as it is read. `state` and `ui` write to `output`. The first command that
/// fails ends it with a `CommandError` that tells its line and the open screens; a game that asks to quit itself, with
/// a `GameQuit` that tells the line. Without a `relaunch`, the command of that name fails.
void RunScript(Driver& driver, std::istream& script, std::ostream& output, const Relauncher& relaunch = {});

/// A line for each command, for `--help`.
std::string DescribeCommands();

}  // namespace drive
