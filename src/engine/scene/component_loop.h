#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Calls the running components each frame, in the order in which they were enabled. Only the engine uses it.
class ComponentLoop {
 public:
  enum Pass { kFixedUpdate, kUpdate, kLateUpdate, kPassCount };

  static void Add(Component& component);
  static void Remove(Component& component);
  /// The component does not override this pass.
  static void Exempt(Component& component, Pass pass);

  /// Starts the components that are waiting to.
  static void RunStarts();
  static void Run(Pass pass);

  static void AnnouncePause(bool paused);
  static void AnnounceFocus(bool focused);
  static void AnnounceQuit();

  /// Calls a component, and logs what it throws.
  template <class... Args>
  static void Call(Component& component, void (Component::*callback)(Args...), Args... args) {
    try {
      (component.*callback)(args...);
    } catch (...) {
      LogFailure(component);
    }
  }

 private:
  static void List(Component& component);
  static void Unlist(Component& component, int pass);
  static void CloseGaps(Pass pass);
  static void LogFailure(const Component& component);
};

}  // namespace engine
