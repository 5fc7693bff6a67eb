#pragma once

#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace engine {

/// The enabled components of one class, in the order of enabling, for a frame step to walk. Internal to this folder.
template <class T>
class RunningList {
 public:
  void Add(T* component) { _components.emplace_back(component); }
  void Remove(T* component) { std::erase(_components, Ref<T>(component)); }
  const std::vector<Ref<T>>& Components() const { return _components; }

  /// A visit may enable or disable any of them, and what it throws is logged.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Ref<T>& component : std::vector(_components)) {
      if (component && component->IsActiveAndEnabled()) Guarded([&] { visit(*component); });
    }
  }

 private:
  std::vector<Ref<T>> _components;
};

}  // namespace engine
