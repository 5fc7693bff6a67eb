#include "engine/base/system_memory.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/base/kept_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReturnFreeMemoryToSystem() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

namespace {

/// The line of a mapping's figures that tells how much of it is resident, in kB.
constexpr std::string_view kResident = "Rss:";
constexpr size_t kBytesPerKilobyte = 1024;

/// Adds each mapping's `Rss` in /proc/self/smaps to the part of the reading that its kind belongs to.
void ReadResident(MemoryReading& reading) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  size_t* part = nullptr;
  while (std::getline(smaps, line)) {
    if (line.empty()) continue;
    // A mapping's first line is its range, then its permissions, offset, device, inode and path; the lines after it
    // name a figure each and end with a colon.
    const size_t firstSpace = line.find(' ');
    if (firstSpace != std::string::npos && line[firstSpace - 1] != ':') {
      std::istringstream fields(line);
      std::string range, permissions, offset, device, inode, path;
      fields >> range >> permissions >> offset >> device >> inode;
      std::getline(fields >> std::ws, path);
      if (path == "[heap]")
        part = &reading.residentHeap;
      else if (inode != "0")
        part = &reading.residentFiles;
      else
        part = &reading.residentAnonymous;
      continue;
    }
    if (part != nullptr && line.starts_with(kResident)) {
      const size_t bytes = std::stoul(line.substr(kResident.size())) * kBytesPerKilobyte;
      *part += bytes;
      reading.resident += bytes;
    }
  }
}

}  // namespace

MemoryReading ReadMemory() {
  MemoryReading reading;
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  reading.heapSpan = info.arena;
  reading.heapInUse = info.uordblks;
  reading.heapFree = info.fordblks;
  reading.heapMapped = info.hblkhd;
#endif
  reading.keptInUse = KeptMemoryInUse();
  ReadResident(reading);
  return reading;
}

}  // namespace engine
