#pragma once

#include <sys/resource.h>

#include <csignal>

namespace engine {

/// While it lives, no file can grow beyond `freeBytes`: writes stop part-way and fail, as on a full disk.
class FullDisk {
 public:
  explicit FullDisk(rlim_t freeBytes) : _previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &_previousLimit);
    const rlimit limit{freeBytes, _previousLimit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &_previousLimit);
    std::signal(SIGXFSZ, _previousHandler);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit _previousLimit{};
  void (*_previousHandler)(int);
};

}  // namespace engine
