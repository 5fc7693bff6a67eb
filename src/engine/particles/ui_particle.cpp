/*
 * Draws particles as textured quads through the canvas painter: waking gathers the systems and
 * marks them as canvas-drawn, and each paint reads their current particles without stepping them.
 */
#include "engine/particles/ui_particle.h"

#include <utility>

#include "engine/particles/particle_system.h"
#include "engine/ui/drawing/painter.h"

namespace engine {

TORVANE_TYPE(UiParticle);

void UiParticle::Describe(Archive& archive) {
  Graphic::Describe(archive);
  TORVANE_FIELDS(archive, scale, realtime);
}

void UiParticle::Awake() {
  Graphic::Awake();
  _systems = GetComponentsInChildren<ParticleSystem>(true);
  // A system whose lookup finds another `UiParticle` is left to that one, so nested effects are
  // not drawn twice.
  std::erase_if(_systems,
                [&](const auto& system) { return system->template GetComponentInParent<UiParticle>(true) != this; });
  for (const Ref<ParticleSystem>& system : _systems) system->drawnByCanvas = true;
}

void UiParticle::Paint(Painter& painter, Rect) {
  if (!realtime) return;
  // A copy, since the loop overwrites `painter.state.toScreen` for each quad while `onScreen`
  // still needs the original; it is put back at the end.
  const Painter::State own = painter.state;
  const Matrix4 toLocal = GetTransform()->WorldToLocalMatrix();
  const auto onScreen = [&](Vector3 world) { return own.toScreen.Apply(toLocal.MultiplyPoint(world).XY() * scale); };

  for (const Ref<ParticleSystem>& system : _systems) {
    if (!system || !system->visible) continue;
    const ParticleSettings& settings = system->settings;
    const Rect cell = settings.texture ? Rect(0, 0, 1, 1) : SpriteShapeUv(settings.sprite);
    painter.state.additive = own.additive || settings.glow > 0.5f;
    // Read as const, because the other overload hands the particles out for changing, after which
    // the system no longer knows its longest lifetime.
    for (const Particle& particle : std::as_const(*system).Particles()) {
      const Billboard look = system->Look(particle);
      const std::array<Vector3, 4> corners = look.Corners({});
      Affine2& quad = painter.state.toScreen;
      // Corner 0 becomes (0, 0), corner 3 (1, 0) and corner 1 (0, 1), so the unit rectangle
      // painted below lands on the billboard.
      quad.origin = onScreen(corners[0]);
      quad.xAxis = onScreen(corners[3]) - quad.origin;
      quad.yAxis = onScreen(corners[1]) - quad.origin;
      painter.PaintTexture({0, 0, 1, 1}, settings.texture ? settings.texture : SpriteShapeAtlas(),
                           {cell.x, cell.YMax(), cell.width, -cell.height}, look.color * color);
    }
  }
  painter.state = own;
}

}  // namespace engine
