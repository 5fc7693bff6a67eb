/*
 * Words a program's command-line complaints and reads its window size, leaving it to the caller to
 * exit or catch.
 */
#include "engine/app/command_line.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/strings.h"
#include "engine/render/screen.h"

namespace engine {

int Refuse(std::string_view program, std::string_view reason, int status) {
  fmt::print(stderr, "{}: {}\n", program, reason);
  return status;
}

std::string UnexpectedArguments(const std::vector<std::string>& words) {
  // One word gives "argument was", two give "arguments were".
  return fmt::format("The following argument{} not expected: {}", words.size() > 1 ? "s were" : " was",
                     Join(" ", words));
}

Vector2Int WindowSizeOption(std::string_view text) {
  return WindowSizeOption(text, {Screen::SmallestSide, Screen::SmallestSide});
}

Vector2Int WindowSizeOption(std::string_view text, Vector2Int least) {
  const std::optional<Vector2Int> size = Screen::ParseSize(text);
  // Both sides must reach `least`: where that is 540x960, 720x900 is refused for its height. Only
  // the lower bound is tested here, after `ParseSize` has accepted the text.
  if (size && size->x >= least.x && size->y >= least.y) return *size;
  throw std::invalid_argument(fmt::format("--window takes a size like 540x960, from {}x{} to {}x{} pixels, not {}",
                                          least.x, least.y, Screen::LargestSide, Screen::LargestSide, text));
}

}  // namespace engine
