#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// What an `EcsRoot` holds: everything that makes up a room.
class IContext {
 public:
  virtual ~IContext() = default;
  virtual void Init(Ref<Component> contextHolder) = 0;
  virtual void Deinit() = 0;
};

/// Starts the context that it is injected with, and shuts it down each time it is disabled.
template <std::derived_from<IContext> T>
class EcsRoot : public Component {
 public:
  void OnInjected() override { InitContext(_boundContext); }

  void InitContext(const Shared<T>& context) {
    _context = context;
    _context->Init(this);
  }

 protected:
  void OnDisable() override {
    if (!_context.IsEmpty()) _context->Deinit();
  }

  Shared<T> _context;

 private:
  Inject<T> _boundContext;
};

}  // namespace torvane
