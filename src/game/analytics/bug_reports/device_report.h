#pragma once

#include <cstdint>
#include <string>

namespace torvane {

/// The head of a bug report: who is playing, and on what.
std::string CreateDeviceInfo(const std::string& username, int versionCode);

/// "3 GB", "1.5 KB", "12 B".
std::string GetBytesReadable(int64_t bytes);

}  // namespace torvane
