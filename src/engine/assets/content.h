#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/yaml.h"

namespace engine {

/// The files under `content/`, and the definitions in them. Paths are relative to that folder.
///
/// A definition is a YAML file, whose key is its path without ".yaml", or one top-level entry of a `*.set.yaml` file,
/// whose key is the file's folder and the entry's name. Each is parsed when it is first asked for.
class Content {
 public:
  /// The `content` folder beside the program or above it. The variable TORVANE_CONTENT overrides that.
  static const std::filesystem::path& Folder();
  /// `content.built` beside that folder (beside the link, if it is one): what the build makes of the content, such as
  /// packed forms. Its files join those of the content folder, and take the place of any of the same path.
  static std::filesystem::path BuiltFolder();

  static bool HasFile(std::string_view path);
  /// Throws ContentError for a path that the content lacks, and FileError for a file that cannot be read.
  static std::string ReadText(std::string_view path);
  /// The sorted paths, at any depth under a folder, that end with `suffix`.
  static std::vector<std::string> Files(std::string_view folder, std::string_view suffix = {});

  static bool Has(std::string_view key);
  /// Throws ContentError.
  static YamlNode Definition(std::string_view key);
  /// The sorted keys at any depth under a folder; all of them for an empty one.
  static std::vector<std::string> Keys(std::string_view folder = {});
  /// The key of the one definition with this name at any depth under a folder, or an empty text.
  static std::string FindByName(std::string_view folder, std::string_view name);
  /// What a key or a bare name means inside the definition `from`: a neighbour first, then anything under the same top
  /// folder. Empty when it names nothing.
  static std::string Resolve(std::string_view keyOrName, std::string_view from);
  /// The last part of a key.
  static std::string_view NameOf(std::string_view key) { return key.substr(key.rfind('/') + 1); }

  /// Adds or replaces a file, in memory, until the application ends.
  static void AddFile(std::string_view path, std::string text);
};

}  // namespace engine
