#include "engine/async/scope.h"

#include "engine/async/task_state.h"

namespace engine {

void Scope::Adopt(Shared<Object> object) {
  object->SetLifetimeScope(this);
  if (!IsDestroyed()) _owned.push_back(std::move(object));
}

void Scope::End() {
  MarkDestroyed();
  detail::TaskState::CancelOrphans();
  _owned.clear();
}

}  // namespace engine
