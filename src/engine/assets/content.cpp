#include "engine/assets/content.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/base/files.h"
#include "engine/base/kept_memory.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kYamlSuffix = ".yaml";
constexpr std::string_view kSetSuffix = ".set.yaml";

/// Where a definition stands. An entry of a set keeps its own lines, so that it is parsed alone.
struct Source {
  std::string file;
  int firstLine = 0;
  std::string entryText;
  std::optional<YamlNode> parsed;
};

std::string_view FolderOf(std::string_view path) { return path.substr(0, path.rfind('/') + 1); }

std::string AsPrefix(std::string_view folder) {
  return folder.empty() || folder.ends_with('/') ? std::string(folder) : std::string(folder) + '/';
}

/// A build may write the content's folders while a program reads them, as it packs the rooms again while tests run: a
/// file that it is writing is a temporary, which is renamed into place, maybe before it could be read.
bool IsWholeFile(const fs::directory_entry& entry) {
  return entry.is_regular_file() && !IsTemporaryName(entry.path().filename().native());
}

struct Index {
  Index() {
    for (auto entry = fs::recursive_directory_iterator(Content::Folder()); entry != end(entry); ++entry) {
      if (entry->path().filename() == "node_modules") {
        entry.disable_recursion_pending();
      } else if (IsWholeFile(*entry)) {
        files.try_emplace(entry->path().native().substr(Content::Folder().native().size() + 1));
      }
    }
    // What the build made is small, so it is read at once and stands in for a written file of the same path.
    if (const fs::path built = Content::BuiltFolder(); fs::is_directory(built)) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built)) {
        if (IsWholeFile(entry)) files[entry.path().native().substr(built.native().size() + 1)] = ReadFile(entry);
      }
    }
    for (const auto& [path, text] : files) {
      AddDefinitions(path, !path.ends_with(kSetSuffix) ? "" : text ? *text : ReadFile(Content::Folder() / path));
    }
  }

  void AddDefinitions(const std::string& path, std::string_view text) {
    if (path.ends_with(kSetSuffix)) {
      AddSet(path, SkipByteOrderMark(text));
    } else if (path.ends_with(kYamlSuffix)) {
      Add(path.substr(0, path.size() - kYamlSuffix.size()), {.file = path});
    }
  }

  /// An entry begins at each line that begins with a name.
  void AddSet(const std::string& path, std::string_view text) {
    Source* entry = nullptr;
    int number = 0;
    for (const std::string& line : Split(text, '\n')) {
      ++number;
      if (!line.empty() && std::string_view(" \t\r#-]}").find(line[0]) == line.npos) {
        const std::string name = Trim(line.substr(0, line.find(':')), " \"'");
        entry = Add(std::string(FolderOf(path)) + name, {.file = path, .firstLine = number});
      }
      if (entry) entry->entryText += line + '\n';
    }
  }

  Source* Add(const std::string& key, const Source& source) {
    std::vector<Source>& sources = definitions[key];
    if (sources.empty()) keysByName.emplace(Content::NameOf(key), key);
    return &sources.emplace_back(source);
  }

  /// What a file defined goes with it, and a key that another file defines as well is that one's alone again.
  void RemoveDefinitions(std::string_view path) {
    for (auto entry = definitions.begin(); entry != definitions.end();) {
      std::erase_if(entry->second, [&](const Source& source) { return source.file == path; });
      entry = entry->second.empty() ? definitions.erase(entry) : std::next(entry);
    }
    std::erase_if(keysByName, [&](const auto& entry) { return !definitions.contains(entry.second); });
  }

  /// Only files added in memory have their text here.
  std::map<std::string, std::optional<std::string>, std::less<>> files;
  /// Each key's sources, in the order found. A second one is a mistake, told whenever the key is asked for.
  std::map<std::string, std::vector<Source>, std::less<>> definitions;
  std::multimap<std::string, std::string, std::less<>> keysByName;
};

PerApp<Index> contentIndex;

template <class Map>
std::vector<std::string> KeysUnder(const Map& map, std::string_view folder, std::string_view suffix) {
  const std::string prefix = AsPrefix(folder);
  std::vector<std::string> keys;
  for (auto entry = map.lower_bound(prefix); entry != map.end() && entry->first.starts_with(prefix); ++entry) {
    if (entry->first.ends_with(suffix)) keys.push_back(entry->first);
  }
  return keys;
}

/// As it was found: the program's `content` is often a link into the sources, and what the build made stands beside
/// the link.
fs::path LocateFolder() {
  if (const char* chosen = std::getenv("TORVANE_CONTENT")) return fs::absolute(chosen).lexically_normal();
  const fs::path programFolder = fs::canonical("/proc/self/exe").parent_path();
  for (fs::path folder = programFolder; folder.has_relative_path(); folder = folder.parent_path()) {
    if (fs::is_directory(folder / "content")) return folder / "content";
  }
  throw ContentError(fmt::format("There is no content folder in or above {}", programFolder.string()));
}

const fs::path& FoundFolder() {
  static const fs::path folder = LocateFolder();
  return folder;
}

YamlNode ParseSource(const Source& source) {
  if (source.firstLine == 0) return YamlNode::Parse(Content::ReadText(source.file), source.file);
  const YamlNode entry = YamlNode::Parse(source.entryText, source.file, source.firstLine);
  if (entry.Entries().size() != 1) entry.Fail("expected a name and its definition");
  return entry.Entries().front().value;
}

}  // namespace

const fs::path& Content::Folder() {
  static const fs::path folder = fs::canonical(FoundFolder());
  return folder;
}

fs::path Content::BuiltFolder() { return fs::path(FoundFolder()) += ".built"; }

bool Content::HasFile(std::string_view path) { return contentIndex->files.contains(path); }

std::string Content::ReadText(std::string_view path) {
  const auto file = contentIndex->files.find(path);
  if (file == contentIndex->files.end()) throw ContentError(fmt::format("{}: there is no such file", path));
  return file->second ? *file->second : ReadFile(Folder() / path);
}

std::vector<std::string> Content::Files(std::string_view folder, std::string_view suffix) {
  return KeysUnder(contentIndex->files, folder, suffix);
}

bool Content::Has(std::string_view key) { return contentIndex->definitions.contains(key); }

YamlNode Content::Definition(std::string_view key) {
  const auto found = contentIndex->definitions.find(key);
  if (found == contentIndex->definitions.end()) throw ContentError(fmt::format("'{}' names nothing in content", key));
  Source& source = found->second.front();
  if (found->second.size() > 1) {
    const Source& clash = found->second[1];
    throw ContentError(
        fmt::format("{}:{}: '{}' is also defined in {}", clash.file, std::max(clash.firstLine, 1), key, source.file));
  }
  if (!source.parsed) {
    // Kept for as long as the game runs, and often first asked for in the middle of a room.
    const KeptMemoryScope kept;
    source.parsed = ParseSource(source);
  }
  return *source.parsed;
}

std::vector<std::string> Content::Keys(std::string_view folder) {
  return KeysUnder(contentIndex->definitions, folder, {});
}

std::string Content::FindByName(std::string_view folder, std::string_view name) {
  const std::string prefix = AsPrefix(folder);
  std::string found;
  for (auto [entry, last] = contentIndex->keysByName.equal_range(name); entry != last; ++entry) {
    if (!entry->second.starts_with(prefix)) continue;
    if (!found.empty()) throw ContentError(fmt::format("'{}' names both {} and {}", name, found, entry->second));
    found = entry->second;
  }
  return found;
}

std::string Content::Resolve(std::string_view keyOrName, std::string_view from) {
  if (std::string neighbour = fmt::format("{}{}", FolderOf(from), keyOrName); Has(neighbour)) return neighbour;
  if (Has(keyOrName)) return std::string(keyOrName);
  return FindByName(from.substr(0, from.find('/')), keyOrName);
}

void Content::AddFile(std::string_view path, std::string text) {
  Index& index = *contentIndex;
  index.RemoveDefinitions(path);
  index.AddDefinitions(std::string(path), text);
  index.files[std::string(path)] = std::move(text);
}

}  // namespace engine
