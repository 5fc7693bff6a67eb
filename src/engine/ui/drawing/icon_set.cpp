#include "engine/ui/drawing/icon_set.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"

namespace engine {
namespace {

// The files are indented with tabs, one level deeper for each object.
constexpr std::string_view kEntryStart = "\n\t\t\"";
constexpr std::string_view kEntryEnd = "\n\t\t}";
constexpr std::string_view kNameEnd = "\": {";
constexpr std::string_view kDefaultWidth = "\n\t\"width\": ";
constexpr std::string_view kCurrentColor = "currentColor";
/// Aliases lead to their parents this deep at the most: a longer chain goes round in a circle.
constexpr int kMaxAliasDepth = 16;

}  // namespace

IconSet::IconSet(std::filesystem::path file) : _file(std::move(file)) {
  // The text goes once its entries are found: kept, the two sets that the game uses would hold some 15 MB for the few
  // of their thousands of icons that it shows.
  const std::string whole = ReadFile(_file);
  const std::string_view text = whole;
  for (size_t at = text.find(kEntryStart); at != std::string_view::npos; at = text.find(kEntryStart, at)) {
    at += kEntryStart.size();
    const size_t nameEnd = text.find('"', at);
    if (nameEnd == std::string_view::npos) break;
    if (!text.substr(nameEnd).starts_with(kNameEnd)) continue;
    const size_t open = nameEnd + kNameEnd.size() - 1;
    const size_t end = text.find(kEntryEnd, open);
    // A file cut short inside an entry has no default width after it either, and is refused below.
    if (end == std::string_view::npos) break;
    const size_t close = end + kEntryEnd.size();
    _entries.emplace(text.substr(at, nameEnd - at), Span{open, close - open});
    at = close;
  }
  const size_t width = text.rfind(kDefaultWidth);
  if (_entries.empty() || width == std::string_view::npos) throw FileError(_file.string() + " is not an icon set");
  std::from_chars(text.data() + width + kDefaultWidth.size(), text.data() + text.size(), _side);
}

std::optional<std::string> IconSet::Svg(std::string_view name) const {
  bool mirrored = false;
  nlohmann::json icon;
  int depth = 0;
  for (std::string key(name); !icon.contains("body"); key = icon.value("parent", "")) {
    const auto entry = _entries.find(key);
    if (entry == _entries.end() || ++depth > kMaxAliasDepth) return std::nullopt;
    icon = nlohmann::json::parse(ReadFilePart(_file, entry->second.offset, entry->second.size));
    mirrored ^= icon.value("hFlip", false);
  }
  std::string body = icon["body"];
  for (size_t at = 0; (at = body.find(kCurrentColor, at)) != std::string::npos;) {
    body.replace(at, kCurrentColor.size(), "#fff");
  }
  const int width = icon.value("width", _side);
  if (mirrored) body = fmt::format(R"svg(<g transform="translate({} 0) scale(-1 1)">{}</g>)svg", width, body);
  return fmt::format(R"(<svg width="{0}" height="{1}" viewBox="0 0 {0} {1}">{2}</svg>)", width,
                     icon.value("height", _side), body);
}

}  // namespace engine
