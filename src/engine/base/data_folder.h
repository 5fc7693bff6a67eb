#pragma once

#include <filesystem>
#include <string_view>

#include "engine/base/files.h"

namespace engine {

/// The folder of the player's files: owner-only, and locked against a second running copy for as long as this object
/// lives. Opening it deletes the temporary files of writes that a killed copy cut short. A folder of other files that
/// no copy has used before, or that everyone shares, keeps its permissions and is not cleared. A folder in the lock's
/// place, which would keep every copy out, is put aside as the files' are (`MoveFileAside`). The newest living one is
/// the process's current folder.
class DataFolder {
 public:
  /// Creates and locks `root`. Throws `FileError` when it cannot, when another copy holds it, or when it takes no new
  /// file (read-only), which no lock that it holds already changes.
  explicit DataFolder(const std::filesystem::path& root);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  /// `$XDG_DATA_HOME/<application>`, or `~/.local/share/<application>`.
  static std::filesystem::path DefaultRoot(std::string_view application);

  /// Throws `FileError` when no folder is open.
  static const DataFolder& Current();

  const std::filesystem::path& Root() const { return _root; }
  /// The path of `name`, which may have folders and a leading slash. Throws `FileError` if it would lead outside.
  std::filesystem::path PathOf(std::string_view name) const;

 private:
  std::filesystem::path _root;
  int _lock = -1;
};

/// The path of `name` in the current data folder.
inline std::filesystem::path PersistentPath(std::string_view name) { return DataFolder::Current().PathOf(name); }

/// A fresh folder under the system's temporary one, removed with all that it holds when this object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace engine
