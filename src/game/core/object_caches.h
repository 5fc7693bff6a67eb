#pragma once

#include <unordered_map>

#include "game/prelude.h"

namespace torvane {

/// Base of short-lived helpers that are pooled, one pool for each derived class `T`.
template <class T>
class TCacheClass : public Object {
 public:
  static constexpr size_t CacheSize = 5;
  static constexpr size_t kMaxCached = 50;

  static Shared<T> GetInstance() {
    auto& stack = Cache->stack;
    if (stack.empty()) return New<T>();
    Shared<T> instance = std::move(stack.back());
    stack.pop_back();
    return instance;
  }

  /// Clears the object and hands it back; its holder must not use it again.
  void PushToCache() {
    OnPushToStack();
    if (Cache->stack.size() < kMaxCached) Cache->stack.emplace_back(static_cast<T*>(this));
  }

  /// Makes the first few instances now, if they are not made yet.
  static void Prewarm() { *Cache; }

 protected:
  virtual void OnPushToStack() = 0;

 private:
  struct Pool {
    Pool() {
      while (stack.size() < CacheSize) stack.push_back(New<T>());
    }

    std::vector<Shared<T>> stack;
  };

  static inline PerApp<Pool> Cache;
};

/// A pooled scratch list.
template <class T>
class ListCached final : public TCacheClass<ListCached<T>> {
 public:
  ListCached() { List.reserve(kInitialRoom); }

  std::vector<T> List;

 private:
  static constexpr size_t kInitialRoom = 10;

  void OnPushToStack() override { List.clear(); }
};

/// Pools for a family of classes, one for each class that is asked for, with no cap and no clearing. An object goes
/// back to the family's own pool, `T`'s, so only `GetInstance<T>` hands it out again.
template <class T>
class TMultiTypeCacheClass : public Object {
 public:
  template <class U>
  static Shared<U> GetInstance() {
    auto& stack = (*CacheTypes)[TypeOf<U>()];
    if (stack.empty()) return New<U>();
    const Shared<Object> instance = std::move(stack.back());
    stack.pop_back();
    return instance.template As<U>();
  }

  void PushToCache() { (*CacheTypes)[TypeOf<T>()].emplace_back(this); }

 private:
  static inline PerApp<std::unordered_map<TypeId, std::vector<Shared<Object>>>> CacheTypes;
};

/// Fills, as the application starts, the pools that the first battle would otherwise fill.
class FillCacheT {
 public:
  static void FillCacheClass();
  /// See `TORVANE_PREWARM_CACHE`.
  static bool Add(void (*prewarm)());
};

/// A box through which injected objects share one value.
template <class T>
class ObjectContainer : public Object {
 public:
  T Value{};
};

}  // namespace torvane

/// Has `FillCacheT` fill the pool of a `TCacheClass`. Goes in that class's `.cpp`.
#define TORVANE_PREWARM_CACHE(Type)                                               \
  [[maybe_unused]] static const bool TORVANE_JOIN(kCachePrewarmed, __COUNTER__) = \
      ::torvane::FillCacheT::Add(&Type::Prewarm)
