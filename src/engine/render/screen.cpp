/*
 * Holds the picture's size for each app and turns text into a size. Reading a text leaves the held
 * size alone.
 */
#include "engine/render/screen.h"

#include <charconv>

#include "engine/base/per_app.h"

namespace engine {
namespace {

struct ScreenState {
  Vector2Int size = Screen::DefaultSize;
};

PerApp<ScreenState> state;

std::optional<int> ParseSide(std::string_view text) {
  int side = 0;
  // The number must reach the end of the text, so "540px" is refused. Empty or overflowing text
  // leaves `side` at 0, which the lower limit refuses.
  const bool whole = std::from_chars(text.data(), text.data() + text.size(), side).ptr == text.data() + text.size();
  return whole && side >= Screen::SmallestSide && side <= Screen::LargestSide ? std::optional(side) : std::nullopt;
}

}  // namespace

Vector2Int Screen::Size() { return state->size; }
// Only a floor of 1 applies here, not the limits of `ParseSize`.
void Screen::SetSize(Vector2Int size) { state->size = {std::max(size.x, 1), std::max(size.y, 1)}; }

std::optional<Vector2Int> Screen::ParseSize(std::string_view text) {
  const size_t cross = text.find('x');
  if (cross == text.npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, cross)), height = ParseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return Vector2Int(*width, *height);
}

}  // namespace engine
