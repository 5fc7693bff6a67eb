#pragma once

#include <string>
#include <vector>

namespace engine {

/// What a program says of the words on its command line that no option or argument took, in the order typed, as in
/// "The following arguments were not expected: --windw 720x1280". The command-line parser's own message names them
/// last first, so each program's `main` catches that error and tells its words through this instead.
std::string UnexpectedArguments(const std::vector<std::string>& words);

}  // namespace engine
