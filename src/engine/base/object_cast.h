#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/base/object.h"

namespace engine {

namespace detail {

/// Where `T` lies inside objects of one class, or that it does not.
struct CastEntry {
  static constexpr int32_t kNone = INT32_MIN;
  const void* vtable = nullptr;
  int32_t offset = kNone;
};

/// The classes a cast has met lately, keyed by the vtable of their `Object` part.
template <class T>
class CastCache {
 public:
  static constexpr int kBits = 6;

  static CastEntry& Slot(const void* vtable) {
    thread_local std::array<CastEntry, size_t{1} << kBits> entries;
    // Vtables lie close together at multiples of eight: a multiplicative hash spreads them over the whole table.
    const uint64_t hash = reinterpret_cast<uintptr_t>(vtable) * 0x9E3779B97F4A7C15ull;
    return entries[hash >> (64 - kBits)];
  }
};

}  // namespace detail

/// `dynamic_cast<T*>(object)`, remembered per class. A class's layout fixes where each of its bases lies, so one real
/// cast answers every later one for objects of that class, where the runtime walks the class tree and compares names
/// on each call; the crowded step asks the same few questions of the same few classes thousands of times. The key is
/// the vtable that the `Object` part points at, which also tells a base under construction from the finished class
/// when virtual bases move it.
template <class T>
T* ObjectCast(Object* object) {
  using Plain = std::remove_cv_t<T>;
  static_assert(std::is_polymorphic_v<Object>);
  if (!object) return nullptr;
  if constexpr (std::is_base_of_v<Plain, Object>) {
    return object;
  } else {
    const void* vtable = *reinterpret_cast<const void* const*>(object);
    detail::CastEntry& entry = detail::CastCache<Plain>::Slot(vtable);
    if (entry.vtable != vtable) {
      Plain* cast = dynamic_cast<Plain*>(object);
      entry.vtable = vtable;
      entry.offset = cast ? static_cast<int32_t>(reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object))
                          : detail::CastEntry::kNone;
      return cast;
    }
    return entry.offset != detail::CastEntry::kNone
               ? reinterpret_cast<Plain*>(reinterpret_cast<char*>(object) + entry.offset)
               : nullptr;
  }
}

template <class T>
const T* ObjectCast(const Object* object) {
  return ObjectCast<T>(const_cast<Object*>(object));
}

}  // namespace engine
