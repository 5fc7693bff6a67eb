#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/strings.h"
#include "engine/ui/text.h"

namespace engine {

/// The words on a text's last line as it lies now, as the characters drawn on the lowest baseline: a glyph tells which
/// of the text's characters it draws, and these have one byte each.
inline std::string LastLineOf(Text& words) {
  const std::string characters = words.PlainText();
  const std::vector<PlacedGlyph>& glyphs = words.Layout().glyphs;
  if (glyphs.empty()) return {};
  const float lowest = std::ranges::min(glyphs, {}, [](const PlacedGlyph& glyph) { return glyph.pen.y; }).pen.y;
  std::string last;
  for (const PlacedGlyph& glyph : glyphs)
    if (glyph.typeface && glyph.pen.y == lowest) last += characters.at(static_cast<size_t>(glyph.character));
  return Trim(last);
}

}  // namespace engine
