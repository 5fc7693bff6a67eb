/*
 * Scales UI particles by the screen's shorter side, on being enabled and again whenever the
 * graphics settings change while it stays enabled.
 */
#include <algorithm>

#include "engine/particles/ui_particle.h"
#include "engine/render/screen.h"
#include "engine/serial/archive.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"

namespace torvane {
namespace {

/// Shrinks the UI particles on its object where the picture is smaller than a safe resolution.
class UIParticlesRenderSafeScaler : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _safeResolution);
  }

 private:
  void Awake() override {
    _uiParticle = GetComponent<UiParticle>();
    if (!_uiParticle) return SetEnabled(false);
    // Each update starts from this first scale, so repeated updates don't shrink the particles
    // further and further.
    _fullScale = _uiParticle->scale;
  }

  void OnEnable() override {
    CustomGraphicsSetup::OnGraphicsSettingsChanged().Subscribe(this,
                                                               &UIParticlesRenderSafeScaler::UpdateSafeResolutionScale);
    UpdateSafeResolutionScale();
  }

  // Paired with OnEnable, so that enabling again doesn't subscribe twice.
  void OnDisable() override { CustomGraphicsSetup::OnGraphicsSettingsChanged().UnsubscribeAll(this); }

  void UpdateSafeResolutionScale() {
    const auto shorterSide = static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    // With 720 as the safe resolution, a shorter side of 540 gives 0.75 of the full scale; 1080
    // would give 1.5 and is held at 1.
    _uiParticle->scale = _fullScale * std::min(shorterSide / static_cast<float>(_safeResolution), 1.0f);
  }

  int _safeResolution = 720;
  Ref<UiParticle> _uiParticle;
  float _fullScale = 1;
};

TORVANE_TYPE(UIParticlesRenderSafeScaler);

}  // namespace
}  // namespace torvane
