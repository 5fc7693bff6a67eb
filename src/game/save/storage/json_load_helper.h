#pragma once

#include <type_traits>

#include "game/save/storage/i_version.h"
#include "game/save/storage/json_storage_base.h"

namespace torvane {

/// Reads and decrypts a file, and passes its JSON to `parse`. Any failure is logged as a warning and gives false.
bool TryLoadEncryptedFile(const std::filesystem::path& path, const StorageFile::Parser& parse);
void WriteEncryptedFile(const std::filesystem::path& path, std::string_view json);

/// The encrypted file of one feature's state, an `Object`, with the save version stamped into it.
template <class T>
class JsonLoadHelper {
 public:
  explicit JsonLoadHelper(std::filesystem::path path) : _path(std::move(path)) {}

  std::string ToJson(const Ref<T>& record, int version) const {
    if constexpr (std::is_base_of_v<IVersion, T>) record->SetVersion(version);
    return engine::ToJson(Shared<T>(record), kPlainJson.Pretty());
  }

  /// Throws `FileError`.
  void Save(const Ref<T>& record, int version) const { WriteEncryptedFile(_path, ToJson(record, version)); }

  /// Empty when the file is missing or unreadable. A record of any version is accepted.
  Shared<T> Load(int /*version*/) const {
    Shared<T> record;
    TryLoadEncryptedFile(_path, [&](std::string_view json) { record = ParseStoredRecord<Shared<T>>(json); });
    return record;
  }

 private:
  std::filesystem::path _path;
};

}  // namespace torvane
