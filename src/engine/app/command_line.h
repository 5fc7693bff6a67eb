#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Vector2Int;

/// The statuses with which a program ends when it fails, and when its command line asks for what it cannot do.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadUsage = 2;

/// Tells why on standard error after the program's name, as in "torvane-drive: cannot read x.play", and gives back
/// the status to end with.
int Refuse(std::string_view program, std::string_view reason, int status);

/// What a program says of the words on its command line that no option or argument took, in the order typed, as in
/// "The following arguments were not expected: --windw 720x1280". The command-line parser's own message names them
/// last first, so each program's `main` catches that error and tells its words through this instead.
std::string UnexpectedArguments(const std::vector<std::string>& words);

/// The size that a program's `--window` names, as in "540x960". One that `Screen::ParseSize` refuses throws
/// `std::invalid_argument`, which tells the sizes that it takes; so does one narrower or lower than `least`, for a
/// program whose window could not be so small.
Vector2Int WindowSizeOption(std::string_view text);
Vector2Int WindowSizeOption(std::string_view text, Vector2Int least);

}  // namespace engine
