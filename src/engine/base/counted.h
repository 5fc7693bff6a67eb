#pragma once

#include <cstdint>
#include <utility>

namespace engine::detail {

/// Base of the engine's small shared blocks (closures, task states), which are freed as soon as nothing holds them.
struct Counted {
  Counted() = default;
  Counted(const Counted&) = delete;
  virtual ~Counted() = default;

  uint32_t holders = 0;
};

/// Holds a `Counted`. `T` need be complete only where it is read.
template <class T>
class CountedPtr {
 public:
  constexpr CountedPtr() = default;
  explicit CountedPtr(T* block) : _block(block) { Hold(); }
  CountedPtr(const CountedPtr& other) : _block(other._block) { Hold(); }
  CountedPtr(CountedPtr&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
  CountedPtr& operator=(CountedPtr other) noexcept {
    std::swap(_block, other._block);
    return *this;
  }
  ~CountedPtr() {
    if (_block && --_block->holders == 0) delete _block;
  }

  explicit operator bool() const { return _block != nullptr; }
  bool operator==(const CountedPtr&) const = default;
  T* Get() const { return static_cast<T*>(_block); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

 private:
  void Hold() {
    if (_block) ++_block->holders;
  }

  Counted* _block = nullptr;
};

}  // namespace engine::detail
