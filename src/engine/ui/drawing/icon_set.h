#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// An Iconify collection. Its file has thousands of icons in several megabytes, of which a game shows few, so only the
/// entries that are asked for are parsed.
class IconSet {
 public:
  explicit IconSet(const std::filesystem::path& file);
  IconSet(const IconSet&) = delete;

  /// A whole SVG document, with white for the current colour.
  std::optional<std::string> Svg(std::string_view name) const;

 private:
  std::string _text;
  std::unordered_map<std::string_view, std::string_view> _entries;
  int _side = 0;
};

}  // namespace engine
