#pragma once

#include "engine/ui/graphic.h"

namespace engine {

class ParticleSystem;

/// Shows the particle systems on and under its object on the canvas, in its place in the tree. Their sizes and speeds
/// are canvas units, and the shapes that would lie on the ground face the player.
class UiParticle : public Graphic {
 public:
  UiParticle() { raycastTarget = false; }

  void Describe(Archive& archive) override;
  void Paint(Painter& painter, Rect rect) override;

  /// Enlarges the whole effect about its object.
  float scale = 1;
  /// Off, it shows nothing.
  bool realtime = true;

 protected:
  void Awake() override;

 private:
  std::vector<Ref<ParticleSystem>> _systems;
};

}  // namespace engine
