#include "engine/base/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const fs::path& path) {
  throw FileError(action, path, std::generic_category().message(errno));
}

/// The reason of each file's last write, for those whose last write failed. Writers may run on any thread.
class FailedWrites {
 public:
  /// The failure of a write of `path`, or of its removal, which `IsRepeated` when the last one failed for the same
  /// reason: a folder that has become read-only refuses both alike.
  FileError Failed(std::string_view action, const fs::path& path, const FileError& cause) {
    const std::lock_guard lock(_mutex);
    const auto [place, isFirst] = _reasons.try_emplace(path, cause.Reason());
    const bool repeated = !isFirst && place->second == cause.Reason();
    place->second = cause.Reason();
    return {action, path, cause.Reason(), repeated};
  }

  bool HasFailed(const fs::path& path) {
    const std::lock_guard lock(_mutex);
    return _reasons.contains(path);
  }

  void Succeeded(const fs::path& path) {
    {
      const std::lock_guard lock(_mutex);
      if (_reasons.empty() || _reasons.erase(path) == 0) return;
    }
    // Unlocked: a listener of the log may write a file.
    LogInfo("{} is written again", path.string());
  }

 private:
  std::mutex _mutex;
  std::map<fs::path, std::string> _reasons;
};

// Never destroyed, so that statics can write while the program exits.
FailedWrites& TheFailedWrites() {
  static FailedWrites& writes = *new FailedWrites;
  return writes;
}

/// Runs a write of `path`, telling `TheFailedWrites` how it went.
template <class F>
void Writing(const fs::path& path, F&& write) {
  try {
    write();
  } catch (const FileError& error) {
    throw TheFailedWrites().Failed("write", path, error);
  }
  TheFailedWrites().Succeeded(path);
}

/// An open descriptor whose failures throw `FileError`.
class File {
 public:
  File(const fs::path& path, int flags)
      : _path(path), _descriptor(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    if (_descriptor < 0) Fail("open", _path);
  }
  ~File() { close(_descriptor); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  std::string ReadAll() {
    std::string bytes;
    std::array<char, 65536> chunk;
    while (const ssize_t count = read(_descriptor, chunk.data(), chunk.size())) {
      if (count < 0 && errno != EINTR) Fail("read", _path);
      if (count > 0) bytes.append(chunk.data(), count);
    }
    return bytes;
  }

  std::string ReadPart(uint64_t offset, size_t size) {
    std::string bytes(size, '\0');
    size_t done = 0;
    while (done < size) {
      const ssize_t count = pread(_descriptor, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
      if (count < 0 && errno != EINTR) Fail("read", _path);
      if (count == 0) break;
      if (count > 0) done += count;
    }
    bytes.resize(done);
    return bytes;
  }

  void Write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
      if (count < 0 && errno != EINTR) Fail("write", _path);
      if (count > 0) bytes.remove_prefix(count);
    }
  }

  off_t Size() {
    struct stat status{};
    if (fstat(_descriptor, &status) != 0) Fail("read the size of", _path);
    return status.st_size;
  }

  /// Cuts the file back to `size`, as well as the system lets it.
  void TryTruncate(off_t size) { static_cast<void>(ftruncate(_descriptor, size)); }

  void FlushToDisk() {
    if (fsync(_descriptor) != 0) Fail("flush", _path);
  }

 private:
  fs::path _path;
  int _descriptor;
};

constexpr std::string_view kTemporarySuffix = ".tmp";

fs::path WithSuffix(fs::path path, std::string_view suffix) { return path += suffix; }

fs::path TemporaryOf(const fs::path& path) {
  return WithSuffix(path, fmt::format(".{}{}", gettid(), kTemporarySuffix));
}

fs::path AsideName(const fs::path& path, int number) {
  return WithSuffix(path, number == 1 ? ".unreadable" : fmt::format(".unreadable-{}", number));
}

/// Whether anything, a dangling link included, has the name.
bool IsTaken(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

void Rename(const fs::path& from, const fs::path& to) {
  if (rename(from.c_str(), to.c_str()) != 0) Fail("rename", from);
}

void LogMovedAside(const fs::path& path, std::string_view kind, std::string_view logTag) {
  const std::string aside = MoveFileAside(path).string();
  const std::string tag = logTag.empty() ? "" : fmt::format("{} ", logTag);
  LogWarning("{}{} is not a {}; it is now {}", tag, path.string(), kind, aside);
}

}  // namespace

/// `<name>.<thread>.tmp`, as `TemporaryOf` names it.
bool IsTemporaryName(std::string_view name) {
  if (!name.ends_with(kTemporarySuffix)) return false;
  name.remove_suffix(kTemporarySuffix.size());
  const size_t dot = name.rfind('.');
  if (dot == name.npos || dot == 0 || dot + 1 == name.size()) return false;
  return std::ranges::all_of(name.substr(dot + 1), IsAsciiDigit);
}

FileError::FileError(std::string_view action, const fs::path& path, std::string reason, bool repeated)
    : std::runtime_error(fmt::format("Could not {} {}: {}", action, path.string(), reason)),
      _reason(std::move(reason)),
      _repeated(repeated) {}

bool IsRepeatedWriteFailure(const std::exception& error) {
  const auto* file = dynamic_cast<const FileError*>(&error);
  return file && file->IsRepeated();
}

bool IsLastWriteFailed(const fs::path& path) { return TheFailedWrites().HasFailed(path); }

bool FileExists(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool IsNotAFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  return fs::exists(status) && !fs::is_regular_file(status);
}

void CreateFolder(const fs::path& path) {
  std::error_code error;
  if (path.empty() || fs::is_directory(path, error)) return;
  CreateFolder(path.parent_path());
  if (mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("create", path);
}

std::string ReadFile(const fs::path& path) { return File(path, O_RDONLY).ReadAll(); }

std::string ReadFilePart(const fs::path& path, uint64_t offset, size_t size) {
  return File(path, O_RDONLY).ReadPart(offset, size);
}

std::optional<std::string> TryReadFile(const fs::path& path) {
  try {
    return ReadFile(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  Writing(path, [&] {
    CreateFolder(path.parent_path());
    // Named by thread, so that two writers of one file cannot mix their bytes.
    const fs::path temporary = TemporaryOf(path);
    try {
      File file(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
      file.Write(bytes);
      file.FlushToDisk();
      Rename(temporary, path);
    } catch (const FileError&) {
      unlink(temporary.c_str());
      throw;
    }
  });
}

int RemoveUnfinishedWrites(const fs::path& folder) {
  int removed = 0;
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
       entry.increment(error)) {
    std::error_code unseen;
    if (entry->is_directory(unseen)) {
      if (fs::exists(entry->path() / kFolderLock, unseen)) entry.disable_recursion_pending();
    } else if (entry->is_regular_file(error) && IsTemporaryName(entry->path().filename().native()) &&
               unlink(entry->path().c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

void AppendToFile(const fs::path& path, std::string_view bytes) {
  Writing(path, [&] {
    CreateFolder(path.parent_path());
    File file(path, O_WRONLY | O_CREAT | O_APPEND);
    const off_t size = file.Size();
    try {
      file.Write(bytes);
    } catch (const FileError&) {
      // A disk that filled part-way through would leave the start of a line, which the next append would glue to its
      // own: the file keeps only whole appends.
      file.TryTruncate(size);
      throw;
    }
  });
}

void AppendToCappedFile(const fs::path& path, std::string_view bytes, uintmax_t maxSize) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (!error && size > 0 && size + bytes.size() > maxSize) Rename(path, WithSuffix(path, ".1"));
  AppendToFile(path, bytes);
}

fs::path MoveFileAside(const fs::path& path) {
  int number = 1;
  // A folder put aside before takes its name as a file does: renaming onto an empty one would replace it.
  while (IsTaken(AsideName(path, number))) ++number;
  Rename(path, AsideName(path, number));
  return AsideName(path, number);
}

void MoveAsideIfNotAFile(const fs::path& path, std::string_view logTag) {
  if (IsNotAFile(path)) LogMovedAside(path, "file", logTag);
}

void MoveAsideIfNotAFolder(const fs::path& path, std::string_view logTag) {
  if (FileExists(path)) LogMovedAside(path, "folder", logTag);
}

fs::path CopyFileAside(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  for (int number = 1;; ++number) {
    const fs::path copy = AsideName(path, number);
    if (!IsTaken(copy)) WriteFileAtomically(copy, bytes);
    if (TryReadFile(copy) == bytes) return copy;
  }
}

bool DeleteFile(const fs::path& path) {
  if (unlink(path.c_str()) == 0) {
    TheFailedWrites().Succeeded(path);
    return true;
  }
  // A file that was never there says nothing of the folder: a full disk that refused its write still refuses.
  if (errno == ENOENT) return false;
  const FileError cause("delete", path, std::generic_category().message(errno));
  throw TheFailedWrites().Failed("delete", path, cause);
}

}  // namespace engine
