/*
 * Reads colours from names or hex digits and writes them back as packed bytes or hex text. Both
 * ways out round through ToByte, so they agree on every channel.
 */
#include "engine/base/maths/color.h"

#include <charconv>

namespace engine {
namespace {

constexpr std::pair<std::string_view, Color> kNames[] = {
    {"white", Color::White},
    {"black", Color::Black},
    {"clear", Color::Clear},
    {"grey", Color::Gray},
    {"gray", Color::Gray},
    {"red", Color::Red},
    {"green", Color::Green},
    {"blue", Color::Blue},
    {"yellow", Color::Yellow},
    {"cyan", Color::Cyan},
    {"orange", Color::Hex(0xff8000)},
    {"purple", Color::Hex(0xa020f0)},
    {"magenta", Color::Magenta},
};

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. NaN fails the comparison and becomes 0, as
// converting it to an integer would be undefined.
uint32_t ToByte(float channel) { return channel > 0 ? static_cast<uint32_t>(Clamp01(channel) * 255 + 0.5f) : 0; }

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  for (const auto& [name, color] : kNames) {
    if (name == text) return color;
  }
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

  const size_t digits = text.size() <= 4 ? 1 : 2;
  // Alpha stays 255 when the text has only three channels.
  unsigned bytes[4] = {255, 255, 255, 255};
  for (size_t i = 0; i * digits < text.size(); ++i) {
    const char* first = text.data() + i * digits;
    // Parsing stops at the first character that is not a hex digit, so "1g" ends early and is
    // refused.
    if (std::from_chars(first, first + digits, bytes[i], 16).ptr != first + digits) return std::nullopt;
    // Doubles the digit: 8 becomes 0x88.
    if (digits == 1) bytes[i] *= 0x11;
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

uint32_t Color::Packed() const { return ToByte(r) | ToByte(g) << 8 | ToByte(b) << 16 | ToByte(a) << 24; }
std::string Color::ToHexRgb() const { return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b)); }
std::string Color::ToHexRgba() const { return fmt::format("{}{:02X}", ToHexRgb(), ToByte(a)); }

}  // namespace engine
