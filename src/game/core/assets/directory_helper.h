#pragma once

#include <cstdint>
#include <filesystem>

namespace torvane::DirectoryHelper {

/// The bytes of all files under a folder. Throws when it cannot be read.
inline int64_t GetDirSize(const std::filesystem::path& directory) {
  int64_t size = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    if (entry.is_regular_file()) size += static_cast<int64_t>(entry.file_size());
  }
  return size;
}

inline int64_t GetDirSizeInMB(const std::filesystem::path& directory) {
  constexpr int64_t kBytesPerMegabyte = 1 << 20;
  return GetDirSize(directory) / kBytesPerMegabyte;
}

}  // namespace torvane::DirectoryHelper
