#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/base/object.h"

namespace engine {

namespace detail {

/// Where `T` lies inside objects of one class, or that it does not. An entry that has kept no class is all zero.
struct CastEntry {
  static constexpr int32_t kNone = INT32_MIN;
  const void* vtable = nullptr;
  int32_t offset = 0;
};

/// True on the thread that starts the program, to which objects belong: it alone remembers casts, in tables that are
/// no thread's own, since tables in each thread's own storage (some 800 of 2 KB) would be copied into every thread
/// made, and the rasteriser alone starts one a core. Other threads make the real cast each time.
inline thread_local bool castsRemembered = false;

/// The classes a cast has met lately, keyed by the vtable of their `Object` part. Each slot keeps two classes, the
/// last one met in front: a component and the class that it is usually asked beside (a monster's dissolver and its
/// type, say) can land in one slot, and with a single entry they would throw each other out on every call.
template <class T>
class CastCache {
 public:
  static constexpr int kBits = 6;

  static size_t SlotOf(const void* vtable) {
    // Vtables lie close together at multiples of eight: a multiplicative hash spreads them over the whole table.
    const uint64_t hash = reinterpret_cast<uintptr_t>(vtable) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(hash >> (64 - kBits));
  }

  /// The class's entry, moved to the front of its slot, or null when the slot has not kept it or this thread keeps
  /// no casts.
  static const CastEntry* Find(const void* vtable) {
    if (!castsRemembered) return nullptr;
    Slot& slot = SlotFor(vtable);
    if (slot.front.vtable == vtable) return &slot.front;
    if (slot.back.vtable != vtable) return nullptr;
    std::swap(slot.front, slot.back);
    return &slot.front;
  }

  /// Puts the class in front of its slot, dropping the one that was met least lately.
  static void Remember(const void* vtable, int32_t offset) {
    if (!castsRemembered) return;
    Slot& slot = SlotFor(vtable);
    slot.back = slot.front;
    slot.front = {vtable, offset};
  }

 private:
  struct Slot {
    CastEntry front;
    CastEntry back;
  };

  static Slot& SlotFor(const void* vtable) {
    static std::array<Slot, size_t{1} << kBits> slots;
    return slots[SlotOf(vtable)];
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
    if (const detail::CastEntry* entry = detail::CastCache<Plain>::Find(vtable)) {
      return entry->offset != detail::CastEntry::kNone
                 ? reinterpret_cast<Plain*>(reinterpret_cast<char*>(object) + entry->offset)
                 : nullptr;
    }
    Plain* cast = dynamic_cast<Plain*>(object);
    detail::CastCache<Plain>::Remember(
        vtable, cast ? static_cast<int32_t>(reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object))
                     : detail::CastEntry::kNone);
    return cast;
  }
}

template <class T>
const T* ObjectCast(const Object* object) {
  return ObjectCast<T>(const_cast<Object*>(object));
}

}  // namespace engine
