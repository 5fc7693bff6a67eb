#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// A list that holds up to `N` elements inside itself and more in a block of its own: for lists that are nearly always
/// short and of which there are many, such as an object's components or an event's listeners, each of which would
/// otherwise be a small block of the heap. The elements lie in one row either way, so it reads as a plain array.
template <class T, size_t N>
class InlineList {
 public:
  InlineList() = default;
  InlineList(const InlineList& other) { *this = other; }
  InlineList& operator=(const InlineList& other) {
    if (this == &other) return *this;
    Shrink(0);
    reserve(other.size());
    for (const T& item : other) push_back(item);
    return *this;
  }

  const T* begin() const { return IsInline() ? _inline.data() : _more.data(); }
  const T* end() const { return begin() + _size; }
  T* begin() { return IsInline() ? _inline.data() : _more.data(); }
  T* end() { return begin() + _size; }
  const T& operator[](size_t index) const { return begin()[index]; }
  T& operator[](size_t index) { return begin()[index]; }
  const T& front() const { return *begin(); }
  T& front() { return *begin(); }
  const T& back() const { return end()[-1]; }
  T& back() { return end()[-1]; }
  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  size_t capacity() const { return IsInline() ? N : _more.capacity(); }

  /// Room for `count` in all, made at once where that is more than fits inside.
  void reserve(size_t count) {
    if (count > N) _more.reserve(count);
  }
  void push_back(T item) {
    if (_size < N) {
      _inline[_size++] = std::move(item);
      return;
    }
    if (_size == N) {
      _more.reserve(2 * N);
      for (T& moved : _inline) _more.push_back(std::exchange(moved, {}));
    }
    _more.push_back(std::move(item));
    ++_size;
  }
  void erase(const T* at) {
    T* const first = begin() + (at - begin());
    std::move(first + 1, end(), first);
    Shrink(_size - 1);
  }
  template <class Predicate>
  void erase_if(Predicate predicate) {
    Shrink(static_cast<size_t>(std::remove_if(begin(), end(), predicate) - begin()));
  }

 private:
  bool IsInline() const { return _size <= N; }

  // Back inside once the elements fit again, keeping the outside block for the next time they grow.
  void Shrink(size_t count) {
    if (count >= _size) return;
    if (IsInline()) {
      for (size_t i = count; i < _size; ++i) _inline[i] = {};
    } else if (count <= N) {
      for (size_t i = 0; i < count; ++i) _inline[i] = std::move(_more[i]);
      _more.clear();
    } else {
      _more.resize(count);
    }
    _size = count;
  }

  size_t _size = 0;
  std::array<T, N> _inline;
  /// All of them, once there are more than fit inside.
  std::vector<T> _more;
};

}  // namespace engine
