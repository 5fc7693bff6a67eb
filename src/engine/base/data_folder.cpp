#include "engine/base/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/base/files.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::mutex openFoldersMutex;
std::vector<const DataFolder*> openFolders;

std::string LastError() { return std::generic_category().message(errno); }

/// The folder that an environment variable names, if it is an absolute one.
std::optional<fs::path> FolderFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !fs::path(value).is_absolute()) return std::nullopt;
  return value;
}

/// What the lock of a folder known to be a data folder holds: one that a copy made, or found empty.
constexpr std::string_view kDataFolderMark = "data folder\n";

bool IsMarkedAsDataFolder(const fs::path& folder) { return TryReadFile(folder / kFolderLock) == kDataFolderMark; }

/// Returns the descriptor that holds the lock. The system releases it however the process ends.
int Lock(const fs::path& folder) {
  const int descriptor = open((folder / kFolderLock).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor < 0)
    throw FileError(fmt::format("Could not use the data folder {}: {}", folder.string(), LastError()));
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    throw FileError(fmt::format("The data folder {} is in use by another running copy", folder.string()));
  }
  return descriptor;
}

/// Every write makes a temporary file, so a folder that takes no new file can keep nothing: a lock made in it before it
/// became read-only proves nothing. A full disk is let through, since the game plays on over failed saves.
void RequireNewFiles(const fs::path& folder) {
  const fs::path probe = folder / fmt::format("{}.{}.tmp", kFolderLock, getpid());
  const int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (descriptor >= 0) {
    close(descriptor);
    unlink(probe.c_str());
  } else if (errno == EACCES || errno == EPERM || errno == EROFS) {
    throw FileError(fmt::format("Could not use the data folder {}: {}", folder.string(), LastError()));
  }
}

}  // namespace

DataFolder::DataFolder(const fs::path& root) : _root(fs::absolute(root).lexically_normal()) {
  // No copy makes a folder in the lock's place, and every copy would be kept out by it, for good: as a folder in the
  // place of any other file of ours, it goes aside.
  MoveAsideIfNotAFile(_root / kFolderLock);
  // A folder that held other files when a copy first used it is the player's own, named with --data-dir (his home, a
  // folder of documents): its files are not ours to delete, nor its permissions ours to change.
  std::error_code unseen;
  const bool isMarked = IsMarkedAsDataFolder(_root);
  const bool isOurs = isMarked || !fs::exists(_root, unseen) || fs::is_empty(_root, unseen);
  CreateFolder(_root);
  _lock = Lock(_root);
  try {
    RequireNewFiles(_root);
  } catch (...) {
    close(_lock);
    throw;
  }
  // A disk too full for the mark leaves the folder unmarked, which costs only the next launch's clearing.
  if (isOurs && !isMarked) static_cast<void>(pwrite(_lock, kDataFolderMark.data(), kDataFolderMark.size(), 0));
  // Nor is a folder that everyone shares, such as /tmp.
  if (isOurs && (fs::status(_root).permissions() & fs::perms::sticky_bit) == fs::perms::none) {
    chmod(_root.c_str(), S_IRWXU);
    // The lock says that no other copy is writing here, so a temporary file is what a killed one left half written.
    // Its save is still the one before it; the next write would choose a name of its own and leave it for ever.
    RemoveUnfinishedWrites(_root);
  }

  const std::lock_guard lock(openFoldersMutex);
  openFolders.push_back(this);
}

DataFolder::~DataFolder() {
  close(_lock);
  const std::lock_guard lock(openFoldersMutex);
  std::erase(openFolders, this);
}

fs::path DataFolder::DefaultRoot(std::string_view application) {
  if (const auto dataHome = FolderFromEnvironment("XDG_DATA_HOME")) return *dataHome / application;
  if (const auto home = FolderFromEnvironment("HOME")) return *home / ".local/share" / application;
  throw FileError("There is no place for the data folder: neither XDG_DATA_HOME nor HOME is set");
}

const DataFolder& DataFolder::Current() {
  const std::lock_guard lock(openFoldersMutex);
  if (openFolders.empty()) throw FileError("No data folder is open");
  return *openFolders.back();
}

fs::path DataFolder::PathOf(std::string_view name) const {
  const fs::path relative = TrimStart(name, "/");
  if (std::ranges::find(relative, "..") != relative.end() || name.find('\0') != name.npos) {
    throw FileError(fmt::format("\"{}\" leads outside the data folder", name));
  }
  return _root / relative;
}

TemporaryFolder::TemporaryFolder() {
  std::string name = fs::temp_directory_path() / "torvane-XXXXXX";
  if (!mkdtemp(name.data())) throw FileError(fmt::format("Could not create {}: {}", name, LastError()));
  _path = name;
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::remove_all(_path, ignored);
}

}  // namespace engine
