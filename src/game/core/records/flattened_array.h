/*
 * Keeps a two-dimensional table in a single vector, where x picks the row and y the place within
 * it; access by coordinates goes through the flat index.
 */
#pragma once

#include "engine/serial/archive.h"
#include "game/prelude.h"

namespace torvane {

/// A table stored row after row in one list. Only the flat index is checked.
template <class T>
class FlattenedArray {
 public:
  FlattenedArray() = default;
  FlattenedArray(int x, int y) : _yDimension(y) {
    if (x < 0 || y < 0) throw RangeError("A table can't have a negative size");
    // The cast comes before the multiplication, so the product is computed as size_t and not as
    // int.
    _array2D.resize(static_cast<size_t>(x) * y);
  }

  void Describe(Archive& archive) { TORVANE_FIELDS(archive, _array2D, _yDimension); }

  // With rows of 4, (2, 1) is flat index 1 + 2 * 4 = 9.
  const T& GetElementAtPosition(int x, int y) const { return (*this)[y + x * _yDimension]; }
  void SetElementAtPosition(T element, int x, int y) { (*this)(x, y) = std::move(element); }
  const T& operator()(int x, int y) const { return GetElementAtPosition(x, y); }
  T& operator()(int x, int y) { return (*this)[y + x * _yDimension]; }
  // A negative index turns into a huge size_t, so at() throws for it as it does past the end.
  const T& operator[](int i) const { return _array2D.at(i); }
  T& operator[](int i) { return _array2D.at(i); }

  int Length() const { return static_cast<int>(_array2D.size()); }
  FlattenedArray Clone() const { return *this; }

 private:
  std::vector<T> _array2D;
  int _yDimension = 0;
};

}  // namespace torvane
