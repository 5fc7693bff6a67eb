#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// An Iconify collection. Its file has thousands of icons in several megabytes, of which a game shows few, so it keeps
/// only where each entry lies in the file, and reads and parses an entry as it is asked for.
class IconSet {
 public:
  explicit IconSet(std::filesystem::path file);
  IconSet(const IconSet&) = delete;

  /// A whole SVG document, with white for the current colour.
  std::optional<std::string> Svg(std::string_view name) const;

 private:
  /// Where an entry's object lies in the file.
  struct Span {
    uint64_t offset = 0;
    size_t size = 0;
  };

  std::filesystem::path _file;
  std::unordered_map<std::string, Span> _entries;
  int _side = 0;
};

}  // namespace engine
