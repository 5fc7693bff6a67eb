#pragma once

#include "engine/base/type_registry.h"

namespace engine {

/// The parts of a frame, in order. Within a phase, steps run by `order` and then by name; the engine's own work named
/// here has order 0.
enum class FramePhase {
  Startup,       // once, as the application begins
  Input,         // after the results of outside work are delivered
  FixedUpdate,   // each fixed step: fixed ticks, components' FixedUpdate
  Physics,       // each fixed step
  AfterPhysics,  // each fixed step: waits for the fixed update
  Update,        // components' Start, ticks, components' Update
  Tasks,         // waits and delays
  Tweens,
  Navigation,
  Animation,
  LateUpdate,  // components' LateUpdate, late ticks, late waits
  Particles,
  Layout,
  Audio,
  EndOfFrame,  // waits for the end of the frame; deferred destruction follows
  Draw,        // only in frames that are drawn
  Shutdown,    // once, after scenes and containers have ended and before `PerApp` state is reset
};

namespace detail {

bool AddFrameStep(FramePhase phase, int order, const char* name, void (*step)());

}  // namespace detail
}  // namespace engine

/// Adds a function to every application's frame, from a module's own `.cpp`; its state goes in a `PerApp`:
/// `TORVANE_FRAME_STEP(FramePhase::Physics, 0, StepPhysics);`. What it throws is logged.
#define TORVANE_FRAME_STEP(phase, order, function)                           \
  [[maybe_unused]] static const bool TORVANE_JOIN(kFrameStep, __COUNTER__) = \
      ::engine::detail::AddFrameStep(phase, order, #function, function)
