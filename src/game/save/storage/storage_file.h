#pragma once

#include <filesystem>
#include <functional>

#include "game/prelude.h"

namespace torvane {

/// The file behind one JSON storage: its path, its cipher, and what is logged when it cannot be read.
class StorageFile {
 public:
  /// Parses a JSON text into the record, or throws.
  using Parser = std::function<void(std::string_view json)>;

  /// `fileName` is relative to the data folder, and may have a subfolder.
  explicit StorageFile(std::string fileName);

  const std::string& FileName() const { return _fileName; }
  const std::filesystem::path& Path() const { return _path; }

  /// Reads the file and passes its text to `tryParse`. A file that it refuses is kept aside.
  bool TryLoad(const std::function<bool(std::string_view text)>& tryParse) const;
  void Write(std::string_view text) const;
  void Delete() const;

  bool TryParsePlain(std::string_view json, const Parser& parse) const;
  bool TryParseEncrypted(std::string_view text, const Parser& parse) const;

 private:
  std::string _fileName;
  std::filesystem::path _path;
};

/// Storage text under the game's password, and back. Decrypting throws `FormatError`.
std::string EncryptStorageText(std::string_view json);
std::string DecryptStorageText(std::string_view text);

/// Keeps a copy of a file that could not be read, before the next save replaces it, and moves a folder that stands in
/// its place aside, since no save could replace that. Never throws.
void KeepUnreadableFile(const std::filesystem::path& path);

}  // namespace torvane
