#pragma once

#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/scope_guard.h"

namespace engine {

/// The enabled components of one class, in the order of enabling, for a frame step to walk. Internal to this folder.
template <class T>
class RunningList {
 public:
  void Add(T* component) {
    KeepForWalks();
    _components.emplace_back(component);
  }
  void Remove(T* component) {
    KeepForWalks();
    std::erase(_components, Ref<T>(component));
  }
  const std::vector<Ref<T>>& Components() const { return _components; }

  /// A visit may enable or disable any of them, and what it throws is logged: the walk goes over the list as it stood
  /// when the walk began. It reads the list in place, and takes a copy to walk on only as the list changes under it,
  /// since a copy made for every walk would write the count of every component's handle, a line of its own for each
  /// of a crowd's animators.
  template <class Visit>
  void ForEach(Visit visit) const {
    Walk walk{.outer = _walks};
    _walks = &walk;
    const ScopeGuard done([this, &walk] { _walks = walk.outer; });
    for (size_t i = 0; i < walk.Of(*this).size(); ++i) {
      const Ref<T>& component = walk.Of(*this)[i];
      if (component && component->IsActiveAndEnabled()) Guarded([&] { visit(*component); });
    }
  }

 private:
  struct Walk {
    Walk* outer = nullptr;
    /// The list as it stood when the walk began, once it has changed since.
    std::optional<std::vector<Ref<T>>> kept;

    const std::vector<Ref<T>>& Of(const RunningList& list) const { return kept ? *kept : list._components; }
  };

  /// Before a change: every walk under way that still reads the list in place goes on over a copy of it.
  void KeepForWalks() {
    for (Walk* walk = _walks; walk; walk = walk->outer) {
      if (!walk->kept) walk->kept = _components;
    }
  }

  std::vector<Ref<T>> _components;
  mutable Walk* _walks = nullptr;
};

}  // namespace engine
