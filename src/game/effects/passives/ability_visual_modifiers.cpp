/*
 * Changes how trails, aim lines and particles look by the abilities picked. Each modifier stores
 * the original value in its init method and works out every later state from that, not from the
 * last result, so repeated updates don't pile up. Init therefore has to come before the first
 * activation. The colour modifiers share GenerateNewGradient and a table of colours by ability;
 * the particle one needs only a count.
 */
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/aims/aim_line_complex_bouncing_view.h"
#include "game/effects/passives/activate_with_player_ability.h"

namespace torvane {

namespace {

/// The colour that an ability gives the hero's trail.
struct AbilityColor {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

  std::string Key;
  Color Value;
};

/// Blends from the second picked ability's colour to the first's, in the table's order.
Gradient GenerateNewGradient(std::span<const std::string> picked, const std::vector<AbilityColor>& table,
                             const Gradient& fallback) {
  std::vector<Color> colors;
  for (const AbilityColor& row : table) {
    // Stops taking colours at two, in table order whatever the order of picking. With rows A, B, C
    // and picks C, A, the list is A, C, and the gradient runs from C's colour to A's.
    if (colors.size() < 2 && Contains(picked, row.Key)) colors.push_back(row.Value);
  }
  // With nothing picked, only the two ends of the original gradient are sampled, so any keys
  // between them are dropped.
  if (colors.empty()) return {{0, fallback.Evaluate(0)}, {1, fallback.Evaluate(1)}};
  // A single colour is both front and back, which gives a plain line.
  return {{0, colors.back()}, {1, colors.front()}};
}

/// Colours one line by the picked abilities, from the gradient that it had when this was made.
class UpdateLineRenderColorGradient {
 public:
  UpdateLineRenderColorGradient(Ref<LineRenderer> lineRenderer, const std::vector<AbilityColor>& abilityColors)
      : _defaultGradient(lineRenderer->colorGradient),
        _lineRenderer(std::move(lineRenderer)),
        _abilityColors(abilityColors) {}

  void ApplyAbilities(std::span<const std::string> picked) const {
    _lineRenderer->colorGradient = GenerateNewGradient(picked, _abilityColors, _defaultGradient);
  }

 private:
  // Must stay declared before _lineRenderer. Members are initialised in order of declaration, and
  // the constructor reads the gradient from its argument before moving that argument away.
  Gradient _defaultGradient;
  Ref<LineRenderer> _lineRenderer;
  std::vector<AbilityColor> _abilityColors;
};

}  // namespace

/// Allows more particles for each of its abilities.
class UpdateMaxParticlesWithAbility : public BaseActivateWithAbility {
 public:
  void Describe(Archive& archive) override {
    BaseActivateWithAbility::Describe(archive);
    TORVANE_FIELDS(archive, _ps, _multiplyWithEachAbility);
  }

  void InitWithStart() override {
    // The baseline for every later count; reading it after an activation would build the bonus
    // into it.
    if (_ps) _defaultMaxParticlesCount = _ps->settings.maxParticles;
  }

  void ActivateWithAbilitiesCount(int count) override {
    // A default of 100 with 20 for each ability gives 160 for three. The multiplier may be
    // negative, so the result is held at 0 or more.
    if (_ps) _ps->settings.maxParticles = std::max(0, _defaultMaxParticlesCount + count * _multiplyWithEachAbility);
  }

 private:
  Ref<ParticleSystem> _ps;
  int _multiplyWithEachAbility = 0;
  int _defaultMaxParticlesCount = 0;
};

/// Colours a trail by the picked abilities.
class UpdateTrailRenderColorGradientWithMultipleAbilities : public Object, public virtual IActivateMultipleAbilities {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _trailRenderer, _abilityColors); }
  void InitWithAwake() override { _defaultGradient = _trailRenderer->colorGradient; }
  void ActivateWithAbilities(std::span<const std::string> picked) override {
    _trailRenderer->colorGradient = GenerateNewGradient(picked, _abilityColors, _defaultGradient);
  }

 private:
  Ref<TrailRenderer> _trailRenderer;
  std::vector<AbilityColor> _abilityColors;
  Gradient _defaultGradient;
};

/// Colours each line of an aim by the picked abilities.
class UpdateAimViewWithMultipleAbilities : public Object, public virtual IActivateMultipleAbilities {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _aimLineComplex, _abilityColors); }

  void InitWithAwake() override {
    // Appends without clearing, so it must run once: a second call would add each line again, with
    // its current colours as the default. ActivateWithPlayerAbility guards its calls with a flag.
    for (const Ref<LineRenderer>& line : _aimLineComplex->GetLineRenderers())
      _updateLineRenders.emplace_back(line, _abilityColors);
  }

  void ActivateWithAbilities(std::span<const std::string> picked) override {
    for (const UpdateLineRenderColorGradient& line : _updateLineRenders) line.ApplyAbilities(picked);
  }

 private:
  Ref<AimLineComplexBouncingView> _aimLineComplex;
  std::vector<AbilityColor> _abilityColors;
  std::vector<UpdateLineRenderColorGradient> _updateLineRenders;
};

TORVANE_TYPE(UpdateMaxParticlesWithAbility);
TORVANE_TYPE(UpdateTrailRenderColorGradientWithMultipleAbilities);
TORVANE_TYPE(UpdateAimViewWithMultipleAbilities);

}  // namespace torvane
