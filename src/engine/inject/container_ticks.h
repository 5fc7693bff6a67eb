#pragma once

namespace engine {

/// Ticks the services of the started containers, in the order in which those started. Only the engine uses it.
struct ContainerTicks {
  static void Tick();
  static void FixedTick();
  static void LateTick();
};

}  // namespace engine
