/*
 * Carries JSON between an encrypted file and a parser: a failed read ends as a warning, a kept
 * file and false, while a failed write throws to the caller.
 */
#include "game/save/storage/json_load_helper.h"

#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

bool TryLoadEncryptedFile(const std::filesystem::path& path, const StorageFile::Parser& parse) {
  try {
    // An exception from `parse` is handled like a failed read or decryption, so a refused record
    // is kept aside too.
    parse(DecryptStorageText(ReadFile(path)));
    return true;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogWarning(
        Format("Can't load file at {0}, reason: {1}", path.string(), DescribeException(error)));
    KeepUnreadableFile(path);
    return false;
  }
}

void WriteEncryptedFile(const std::filesystem::path& path, std::string_view json) {
  WriteFileAtomically(path, EncryptStorageText(json));
}

}  // namespace torvane
