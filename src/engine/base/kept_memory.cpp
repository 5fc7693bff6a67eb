#include "engine/base/kept_memory.h"

#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <type_traits>

namespace engine {
namespace {

/// The sizes that blocks are rounded up to: close steps for the small ones, which are most of them, a quarter of a
/// power of two above. A larger block covers whole pages of its own anyway, and goes to the main heap.
constexpr std::array<uint32_t, 32> kClassSizes = {
    16,  32,  48,  64,  80,  96,  112, 128,  144,  160,  176,  192,  208,  224,  240,  256,
    320, 384, 448, 512, 640, 768, 896, 1024, 1280, 1536, 1792, 2048, 2560, 3072, 3584, 4096,
};
/// The first classes step evenly by this much, so that a small block's size tells its class without a search.
constexpr size_t kEvenStep = 16;
constexpr size_t kEvenClasses = 16;
static_assert(kClassSizes[kEvenClasses - 1] == kEvenStep * kEvenClasses, "the table steps evenly that far");
/// Each slab holds blocks of one size. Only the pages that have been handed out are ever touched.
constexpr size_t kSlabBytes = 64 * 1024;
/// Address space only, reserved once: the content's definitions, all parsed, take some 7 MB.
constexpr size_t kReservedBytes = 256 * 1024 * 1024;
constexpr size_t kSlabs = kReservedBytes / kSlabBytes;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* next = nullptr;
  char* end = nullptr;
};

class KeptHeap {
 public:
  void* Allocate(size_t size) {
    const int sizeClass = ClassOf(size);
    if (sizeClass < 0) return nullptr;
    const std::lock_guard lock(_mutex);
    if (!Reserve()) return nullptr;
    SizeClass& of = _classes[sizeClass];
    void* block = nullptr;
    if (of.free) {
      block = of.free;
      of.free = of.free->next;
    } else {
      if (of.next == of.end && !TakeSlab(sizeClass, of)) return nullptr;
      block = of.next;
      of.next += kClassSizes[sizeClass];
    }
    _inUse += kClassSizes[sizeClass];
    return block;
  }

  void Free(void* block) {
    const std::lock_guard lock(_mutex);
    const size_t slab =
        static_cast<size_t>(static_cast<char*>(block) - _base.load(std::memory_order_relaxed)) / kSlabBytes;
    SizeClass& of = _classes[_slabClasses[slab]];
    of.free = new (block) FreeBlock{of.free};
    _inUse -= kClassSizes[_slabClasses[slab]];
  }

  bool Holds(const void* block) const {
    const char* base = _base.load(std::memory_order_acquire);
    return base && block >= base && block < base + kReservedBytes;
  }

  size_t InUse() {
    const std::lock_guard lock(_mutex);
    return _inUse;
  }

 private:
  static int ClassOf(size_t size) {
    if (size <= kClassSizes[kEvenClasses - 1]) {
      return size == 0 ? 0 : static_cast<int>((size + kEvenStep - 1) / kEvenStep - 1);
    }
    for (size_t i = kEvenClasses; i < kClassSizes.size(); ++i) {
      if (size <= kClassSizes[i]) return static_cast<int>(i);
    }
    return -1;
  }

  bool Reserve() {
    if (_base.load(std::memory_order_relaxed)) return true;
    if (_failed) return false;
    void* region =
        mmap(nullptr, kReservedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) {
      _failed = true;
      return false;
    }
    _nextSlab = static_cast<char*>(region);
    _base.store(static_cast<char*>(region), std::memory_order_release);
    return true;
  }

  bool TakeSlab(int sizeClass, SizeClass& of) {
    char* base = _base.load(std::memory_order_relaxed);
    if (_nextSlab == base + kReservedBytes) return false;
    _slabClasses[static_cast<size_t>(_nextSlab - base) / kSlabBytes] = static_cast<uint8_t>(sizeClass);
    of.next = _nextSlab;
    of.end = _nextSlab + kSlabBytes / kClassSizes[sizeClass] * kClassSizes[sizeClass];
    _nextSlab += kSlabBytes;
    return true;
  }

  std::mutex _mutex;
  std::atomic<char*> _base = nullptr;
  char* _nextSlab = nullptr;
  bool _failed = false;
  size_t _inUse = 0;
  std::array<SizeClass, kClassSizes.size()> _classes{};
  std::array<uint8_t, kSlabs> _slabClasses{};
};

// Made before any code runs and never torn down, since blocks are freed until the very end.
constinit KeptHeap keptHeap;
static_assert(std::is_trivially_destructible_v<KeptHeap>);

thread_local int keptScopes = 0;

[[maybe_unused]] void* AllocateOrThrow(size_t size) {
  if (keptScopes > 0) {
    if (void* block = keptHeap.Allocate(size)) return block;
  }
  for (;;) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

[[maybe_unused]] void Release(void* block) noexcept {
  if (!block) return;
  if (keptHeap.Holds(block)) {
    keptHeap.Free(block);
  } else {
    std::free(block);
  }
}

}  // namespace

KeptMemoryScope::KeptMemoryScope() { ++keptScopes; }
KeptMemoryScope::~KeptMemoryScope() { --keptScopes; }

bool IsKeptMemory(const void* block) { return keptHeap.Holds(block); }
size_t KeptMemoryInUse() { return keptHeap.InUse(); }

}  // namespace engine

#if TORVANE_KEEPS_MEMORY
// Weak, so that a program which counts its own allocations may replace them; the array forms come to these.
[[gnu::weak]] void* operator new(size_t size) { return engine::AllocateOrThrow(size); }
[[gnu::weak]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return engine::AllocateOrThrow(size);
  } catch (...) {
    return nullptr;
  }
}
[[gnu::weak]] void operator delete(void* block) noexcept { engine::Release(block); }
[[gnu::weak]] void operator delete(void* block, size_t) noexcept { engine::Release(block); }
#endif
