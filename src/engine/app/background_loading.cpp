/*
 * Holds a per-application flag that a load noted at `High` raises and `TakeHurry` lowers.
 */
#include "engine/app/background_loading.h"

#include <utility>

#include "engine/base/per_app.h"

namespace engine {
namespace {

struct State {
  ThreadPriority priority = ThreadPriority::Normal;
  bool hurry = false;
};

PerApp<State> state;

}  // namespace

ThreadPriority BackgroundLoading::Priority() { return state->priority; }

void BackgroundLoading::SetPriority(ThreadPriority priority) { state->priority = priority; }

void BackgroundLoading::NoteWaitingLoad() {
  // Lowering the priority afterwards leaves a raised flag up until it is taken.
  if (state->priority == ThreadPriority::High) state->hurry = true;
}

bool BackgroundLoading::TakeHurry() { return std::exchange(state->hurry, false); }

}  // namespace engine
