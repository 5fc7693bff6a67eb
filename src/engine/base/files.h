#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Whole-file operations. What they create is for the owner only, missing folders included.
namespace engine {

/// A file operation that failed; the message names the file and the reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  /// "Could not ACTION PATH: REASON".
  FileError(std::string_view action, const std::filesystem::path& path, std::string reason, bool repeated = false);

  /// What the system said, where it refused ("No space left on device").
  const std::string& Reason() const { return _reason; }
  /// Whether the file's last write had failed for the same reason. A full disk refuses every save alike, so a log
  /// leaves such a failure out: the first was told.
  bool IsRepeated() const { return _repeated; }

 private:
  std::string _reason;
  bool _repeated = false;
};

/// Whether this is a `FileError` that `IsRepeated`.
bool IsRepeatedWriteFailure(const std::exception& error);

/// Whether the file's last write, or its removal, failed: what it holds is older than what was last written to it.
bool IsLastWriteFailed(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);
/// Whether something other than a file, such as a folder, stands at the path: nothing reads it as the file, and every
/// write of the file fails on it until it is moved aside.
bool IsNotAFile(const std::filesystem::path& path);

/// Creates a folder and its missing parents. Throws `FileError`.
void CreateFolder(const std::filesystem::path& path);

/// The file's bytes. Throws `FileError`.
std::string ReadFile(const std::filesystem::path& path);
/// `size` of the file's bytes from `offset` on, fewer where the file ends before. Throws `FileError`.
std::string ReadFilePart(const std::filesystem::path& path, uint64_t offset, size_t size);
/// The file's bytes, or nothing when it is missing or unreadable.
std::optional<std::string> TryReadFile(const std::filesystem::path& path);

/// The one way to write a file: temporary file, flush to disk, rename. On failure it throws `FileError`, which names
/// the file, and the previous file is still whole. The first write that works after failures logs that it does.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
/// Whether a file's name is that of the temporary that `WriteFileAtomically` writes, and renames into place at once.
bool IsTemporaryName(std::string_view name);

/// The file whose lock keeps a folder, and what lies below it, to one running copy: a data folder's.
inline constexpr std::string_view kFolderLock = ".lock";

/// Deletes what writes cut short left in the folder and below it: a temporary file of `WriteFileAtomically` that was
/// never renamed, since its process was killed first. Call it only where no other process writes. A folder below that
/// holds a `kFolderLock` is another copy's, which may be writing there now, and is left to it. Returns how many.
int RemoveUnfinishedWrites(const std::filesystem::path& folder);

/// Appends to a journal; one that fails, on a disk that fills part-way, leaves none of its bytes. Throws `FileError`,
/// which repeats and recovers as `WriteFileAtomically`'s does.
void AppendToFile(const std::filesystem::path& path, std::string_view bytes);
/// Appends to a log. A file that would pass `maxSize` first becomes `<name>.1`, in place of the previous one.
void AppendToCappedFile(const std::filesystem::path& path, std::string_view bytes, uintmax_t maxSize);

/// Renames a file that could not be read, or a folder in its place, to `<name>.unreadable` (then `.unreadable-2`, and
/// so on: an earlier one is never replaced). Returns the new path. Throws `FileError`.
std::filesystem::path MoveFileAside(const std::filesystem::path& path);
/// Moves a folder, or anything else that is not a file, out of a file's place, with a warning (after the caller's log
/// tag, if it gives one): every write of the file would fail on it for good. Throws `FileError`.
void MoveAsideIfNotAFile(const std::filesystem::path& path, std::string_view logTag = {});
/// Moves a file out of a folder's place, with a warning (after the caller's log tag, if it gives one): nothing could be
/// written inside the folder while it stands there. Throws `FileError`.
void MoveAsideIfNotAFolder(const std::filesystem::path& path, std::string_view logTag = {});

/// Keeps a copy under the name that `MoveFileAside` would choose, unless an earlier copy holds the same bytes.
std::filesystem::path CopyFileAside(const std::filesystem::path& path);

/// Returns whether there was a file. Throws `FileError` when it cannot be removed, which repeats and recovers with the
/// file's writes: a removal refused as the last write was is not told again, and one that succeeds after them is.
bool DeleteFile(const std::filesystem::path& path);

}  // namespace engine
