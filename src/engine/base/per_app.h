#pragma once

namespace engine {
namespace detail {

void RememberPerApp(void* holder, void (*reset)(void* holder));

}  // namespace detail

/// Static state that starts afresh with each `Application`: made on first use, destroyed (latest first) when the
/// application ends. Every mutable static of the engine and the game is one: `PerApp<Registry> registry;` in a `.cpp`,
/// or `static inline PerApp<Event<int>> Changed;` in a class.
template <class T>
class PerApp {
 public:
  constexpr PerApp() = default;
  PerApp(const PerApp&) = delete;
  PerApp& operator=(const PerApp&) = delete;

  T& operator*() {
    if (!_value) [[unlikely]] {
      _value = new T();
      detail::RememberPerApp(this, &Reset);
    }
    return *_value;
  }
  T* operator->() { return &**this; }

  /// Null before the first use. Destructors that unregister something use this.
  T* Peek() const { return _value; }

 private:
  static void Reset(void* holder) {
    T*& slot = static_cast<PerApp*>(holder)->_value;
    const T* value = slot;
    slot = nullptr;
    delete value;
  }

  T* _value = nullptr;
};

/// Destroys every `PerApp` value, and frees the objects that only they owned.
void ResetPerAppState();

}  // namespace engine
