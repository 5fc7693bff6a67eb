/*
 * Reads, writes and parses the text of one storage file, and keeps aside what cannot be read.
 * `TryLoad` hands the raw text to a callback, which can decode it with `TryParseEncrypted` or
 * `TryParsePlain`. Those two turn parse failures into a log entry and false, and `TryLoad` answers
 * that false by keeping the file. Writing and deleting pass their errors on.
 */
#include "game/save/storage/storage_file.h"

#include "engine/base/data_folder.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/core/logging/log_facade.h"
#include "game/save/storage/saver_encripting.h"
#include "game/save/storage/storage_settings.h"

namespace torvane {

// `_path` is built from the member, as the parameter has been moved from by then; `_fileName` must
// therefore stay declared before `_path`.
StorageFile::StorageFile(std::string fileName) : _fileName(std::move(fileName)), _path(PersistentPath(_fileName)) {
  if (IsBlank(_fileName)) FirebaseAnalyticsWrapper::LogError("Incorrect storage file name");
}

bool StorageFile::TryLoad(const std::function<bool(std::string_view text)>& tryParse) const {
  if (IsNotAFile(_path)) {
    KeepUnreadableFile(_path);
    return false;
  }
  if (!FileExists(_path)) {
    FirebaseAnalyticsWrapper::LogWarning("No storage found on path: " + _path.string());
    return false;
  }
  try {
    // A refusal by `tryParse` returns false without an exception and falls through to the keeping
    // below. Of the exceptions only `FileError` is caught here, so a callback has to handle its
    // own parse errors.
    if (tryParse(ReadFile(_path))) return true;
  } catch (const FileError& error) {
    // The file can disappear between the check above and the read. That counts as a missing
    // storage, a warning, and not as a failed load.
    if (FileExists(_path)) {
      FirebaseAnalyticsWrapper::LogError(
          Format("Failed to load storage on path: {0}, message: {1}", _path.string(), error.what()));
    } else {
      FirebaseAnalyticsWrapper::LogWarning(
          Format("No storage found on path: {0}, message: {1}", _path.string(), error.what()));
    }
  }
  KeepUnreadableFile(_path);
  return false;
}

void StorageFile::Write(std::string_view text) const { WriteFileAtomically(_path, text); }

void StorageFile::Delete() const { DeleteFile(_path); }

bool StorageFile::TryParsePlain(std::string_view json, const Parser& parse) const {
  try {
    parse(SkipByteOrderMark(json));
    return true;
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(
        Format("Could not parse unencrypted storage on path: {0}, message: {1}", _fileName, DescribeException(error)));
    return false;
  }
}

// Only decryption can reach this handler, since `TryParsePlain` catches what `parse` throws.
// Either failure gives false, which lets a caller try the same text as plain JSON next.
bool StorageFile::TryParseEncrypted(std::string_view text, const Parser& parse) const {
  try {
    return TryParsePlain(DecryptStorageText(text), parse);
  } catch (const FormatError& error) {
    FirebaseAnalyticsWrapper::LogError(
        Format("Could not parse encrypted storage on path: {0}, message: {1}", _fileName, DescribeException(error)));
    return false;
  }
}

std::string EncryptStorageText(std::string_view json) {
  return SaverEncripting::Encrypt(json, StorageSettings::Password());
}

std::string DecryptStorageText(std::string_view text) {
  return SaverEncripting::Decrypt(text, StorageSettings::Password());
}

void KeepUnreadableFile(const std::filesystem::path& path) {
  // A folder in the file's place would refuse every write of it, and the progress that a write would keep.
  if (IsNotAFile(path)) {
    Guarded([&] {
      FirebaseAnalyticsWrapper::LogWarning(
          Format("{0} is not a file; it is now {1}", path.string(), MoveFileAside(path).string()));
    });
    return;
  }
  if (!FileExists(path)) return;
  // The player's only way back to what the file held is the copy, so the log says where it is.
  const auto told = [&](const std::filesystem::path& aside) {
    FirebaseAnalyticsWrapper::LogWarning(
        Format("{0} could not be read; it is kept as {1}", path.string(), aside.string()));
  };
  try {
    // Copying comes first because it leaves the original in place.
    told(CopyFileAside(path));
  } catch (const FileError&) {
    // Renaming needs neither free space nor the right to read.
    Guarded([&] { told(MoveFileAside(path)); });
  }
}

}  // namespace torvane
