/*
 * Looks up a colour by splitting an opacity off the text's end, then trying the palette before the
 * colour notations.
 */
#include "engine/text/palette.h"

#include "engine/assets/content.h"

namespace engine {

std::optional<Color> FindColor(std::string_view text) {
  if (const size_t slash = text.rfind('/'); slash != std::string_view::npos) {
    std::optional<Color> color = FindColor(text.substr(0, slash));
    unsigned percent = 0;
    // The number must run to the end of the text: "night/60" sets 0.6, while "night/60x", "night/"
    // and "night/101" give no colour.
    const auto [end, error] = std::from_chars(text.data() + slash + 1, text.data() + text.size(), percent);
    if (!color || error != std::errc() || end != text.data() + text.size() || percent > 100) return std::nullopt;
    return color->WithAlpha(static_cast<float>(percent) / 100);
  }
  // Held in a local because the node found below lives in it.
  const YamlNode palette = Content::Definition("palette");
  const YamlNode* named = palette.Find(text);
  return Color::Parse(named ? named->Text() : text);
}

Color PaletteColor(std::string_view name) {
  const std::optional<Color> color = FindColor(name);
  if (!color) throw std::invalid_argument(fmt::format("There is no colour \"{}\"", name));
  return *color;
}

}  // namespace engine
