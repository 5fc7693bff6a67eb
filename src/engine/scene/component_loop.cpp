#include "engine/scene/component_loop.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// A running component is in a scene, and is taken off here before that lets go of it: plain pointers will do.
///
/// A component that leaves leaves a gap, which the walk passes over. Closing the gaps renumbers every component behind
/// the first of them, a write to each one's line: a crowded step switches off a few dozen of the thousands that it
/// calls, so the list is closed up only once a good share of it is gaps.
struct PassList {
  std::vector<Component*> components;  // null where one has left
  size_t gaps = 0;
};

/// How many places ahead of its call a component is asked for: the components lie scattered.
constexpr size_t kAskAhead = 4;

/// Closing up waits until this many entries for each gap.
constexpr size_t kEntriesPerGap = 4;

struct Lists {
  std::array<PassList, ComponentLoop::kPassCount> passes;
  std::vector<Ref<Component>> waitingToStart;
};

PerApp<Lists> lists;

template <class... Args>
void Announce(void (Component::*callback)(Args...), Args... args) {
  for (const Ref<Component>& component : SceneManager::FindObjectsOfType<Component>()) {
    if (component) ComponentLoop::Call(*component, callback, args...);
  }
}

}  // namespace

void ComponentLoop::Add(Component& component) {
  if (component._started) {
    List(component);
  } else {
    lists->waitingToStart.emplace_back(&component);
  }
}

void ComponentLoop::Remove(Component& component) {
  for (int pass = 0; pass < kPassCount; ++pass) Unlist(component, pass);
}

void ComponentLoop::Exempt(Component& component, Pass pass) {
  Unlist(component, pass);
  component._loopIndex[pass] = Component::kNotOverridden;
}

void ComponentLoop::List(Component& component) {
  for (int pass = 0; pass < kPassCount; ++pass) {
    if (component._loopIndex[pass] != Component::kUnlisted) continue;
    PassList& list = lists->passes[pass];
    component._loopIndex[pass] = static_cast<int>(list.components.size());
    list.components.push_back(&component);
  }
}

void ComponentLoop::Unlist(Component& component, int pass) {
  if (component._loopIndex[pass] < 0) return;
  PassList& list = lists->passes[pass];
  const int index = std::exchange(component._loopIndex[pass], Component::kUnlisted);
  list.components[index] = nullptr;
  ++list.gaps;
}

void ComponentLoop::CloseGaps(Pass pass) {
  PassList& list = lists->passes[pass];
  if (list.gaps == 0 || list.gaps * kEntriesPerGap < list.components.size()) return;
  list.gaps = 0;
  auto& components = list.components;
  // Those before the first gap keep their places.
  const size_t firstGap = std::find(components.begin(), components.end(), nullptr) - components.begin();
  size_t kept = firstGap;
  for (size_t index = firstGap; index < components.size(); ++index) {
    if (!components[index]) continue;
    components[kept] = components[index];
    components[kept]->_loopIndex[pass] = static_cast<int>(kept);
    ++kept;
  }
  components.resize(kept);
}

void ComponentLoop::RunStarts() {
  while (!lists->waitingToStart.empty()) {
    for (const Ref<Component>& component : std::exchange(lists->waitingToStart, {})) {
      if (!component || !component->_running || std::exchange(component->_started, true)) continue;
      List(*component);
      Call(*component, &Component::Start);
    }
  }
}

void ComponentLoop::Run(Pass pass) {
  static constexpr std::array kCallbacks = {&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
  RunStarts();
  CloseGaps(pass);
  const PassList& list = lists->passes[pass];
  const size_t count = list.components.size();
  for (size_t i = 0; i < count; ++i) {
    // Read afresh, as a call may add to the lists. A component that has left since is never read.
    if (i + kAskAhead < count) {
      if (const Component* ahead = list.components[i + kAskAhead]) __builtin_prefetch(ahead);
    }
    if (Component* component = list.components[i]) Call(*component, kCallbacks[pass]);
  }
}

void ComponentLoop::AnnouncePause(bool paused) { Announce(&Component::OnApplicationPause, paused); }

void ComponentLoop::AnnounceFocus(bool focused) { Announce(&Component::OnApplicationFocus, focused); }

void ComponentLoop::AnnounceQuit() { Announce(&Component::OnApplicationQuit); }

void ComponentLoop::LogFailure(const Component& component) {
  const Transform* transform = component.GetTransform().Get();
  LogException(fmt::format("{} of '{}'", component.TypeName(), transform ? transform->Path() : ""));
}

}  // namespace engine
