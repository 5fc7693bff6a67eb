/*
 * Makes a scene's light pulse by running its colours and intensity along curves. When the
 * component is enabled it picks one preset at random, sets the light to the start of the curves
 * and starts a coroutine. That coroutine launches a tween for each pulse, and the tween calls
 * BlendLightColor with a time from 0 to 1. The results go to the scene's sun, the shared ambient
 * settings and one global shader colour.
 */
#include "engine/async/waits.h"
#include "engine/base/animation_curve.h"
#include "engine/base/gradient.h"
#include "engine/base/random.h"
#include "engine/render/shader.h"
#include "engine/tween/tweens.h"
#include "game/presentation/environment/environment_scene_links.h"
#include "game/presentation/environment/light_presets.h"

namespace torvane {

/// One pulse of an environment's light.
struct LightTweeningPreset {
  void Describe(Archive& archive) {
    TORVANE_FIELDS(archive, TweenAnimateTime, TweenDelay, DirLightColorCurve, InDirLightAddColorCurve,
                   DitLightIntensitiveCurve, AmbientColorCurve, SkyColorCurve, EquatorColorCurve, GroundColorCurve);
  }

  float TweenAnimateTime = 1;
  // The rest between the end of one pulse and the start of the next.
  float TweenDelay = 5;
  Gradient DirLightColorCurve;
  Gradient InDirLightAddColorCurve;
  AnimationCurve DitLightIntensitiveCurve;
  Gradient AmbientColorCurve;
  Gradient SkyColorCurve;
  Gradient EquatorColorCurve;
  Gradient GroundColorCurve;
};

/// Keeps an environment's light pulsing, as lightning or a fire would, by one of its presets.
class LightTweening : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, LightTweenPresets);
    TORVANE_OPTIONAL_FIELDS(archive, envSceneLinks);
  }

  void StartTweenLights() {
    // The list must not be empty here, which OnEnable checks before it calls. The choice holds for
    // as long as this routine runs.
    _presetIndex = Random::RangeInt(0, Count(LightTweenPresets));
    const LightTweeningPreset preset = At(LightTweenPresets, _presetIndex);
    // Sets the first pose at once, so that the light does not keep its old look during the first
    // delay.
    BlendLightColor(0, preset);
    _lightRoutine = StartCoroutine(TweenLights(preset));
  }

  void BlendLightColor(float time, const LightTweeningPreset& preset) const {
    if (!envSceneLinks) return;
    if (const Ref<Light> sun = envSceneLinks->DirectionalLight) {
      sun->color = preset.DirLightColorCurve.Evaluate(time);
      sun->intensity = preset.DitLightIntensitiveCurve.Evaluate(time);
    }
    // Starts from the scene's present values to keep its ambient mode, which the preset does not
    // hold; the four colours are all replaced.
    EnvironmentLightPreset ambient = EnvironmentLightPreset::GetFromCurrentScene();
    ambient.SkyColor = preset.SkyColorCurve.Evaluate(time);
    ambient.EquatorColor = preset.EquatorColorCurve.Evaluate(time);
    ambient.GroundColor = preset.GroundColorCurve.Evaluate(time);
    ambient.AmbientColor = preset.AmbientColorCurve.Evaluate(time);
    ambient.ApplyToCurrentScene();
    Shader::SetGlobalColor("_IndirectAddColor", preset.InDirLightAddColorCurve.Evaluate(time));
  }

  std::vector<LightTweeningPreset> LightTweenPresets;
  Ref<EnvironmentSceneLinks> envSceneLinks;

 private:
  static constexpr float kFirstDelay = 0.2f;

  void OnEnable() override {
    if (!LightTweenPresets.empty() && envSceneLinks) StartTweenLights();
  }

  // The preset is taken by value because the coroutine outlives the call that starts it. The
  // tween's callback holds its own copy for the same reason.
  Task<> TweenLights(LightTweeningPreset preset) {
    co_await Delay(kFirstDelay);
    while (true) {
      Tweens::Value(this, 0.0f, 1.0f, preset.TweenAnimateTime, [this, preset](float t) { BlendLightColor(t, preset); });
      // The tween runs alongside, so the wait covers the pulse and the rest. With the default 1
      // and 5, pulses start at about 0.2, 6.2 and 12.2.
      co_await Delay(preset.TweenAnimateTime + preset.TweenDelay);
    }
  }

  Task<> _lightRoutine;
  int _presetIndex = 0;
};
TORVANE_TYPE(LightTweening);

}  // namespace torvane
