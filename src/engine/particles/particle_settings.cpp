/*
 * Maps particle settings to and from content, where keys are often shorter than the members and
 * some values have a one-word form. ParticleSettings::Describe first works out the default for
 * looping, then reads the fields, and last checks a combination that only makes sense once shape
 * and radius are known.
 */
#include "engine/particles/particle_settings.h"

#include "engine/render/mesh.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

// Keys are pairs of age, from 0 at birth to 1 at the end, and a factor on the particle's own size.
// With "pop", a size of 0.5 starts at 0.1, is full at a fifth of the life, is 0.4 at 0.6 and ends
// at nothing.
AnimationCurve NamedSizeCurve(const YamlNode& name) {
  if (name.Text() == "shrink") return AnimationCurve::Smooth({{0, 1}, {0.5f, 0.75f}, {1, 0}});
  if (name.Text() == "grow") return AnimationCurve::Smooth({{0, 0.1f}, {0.35f, 0.72f}, {1, 1}});
  if (name.Text() == "pop") return AnimationCurve::Smooth({{0, 0.2f}, {0.2f, 1}, {0.6f, 0.8f}, {1, 0}});
  if (name.Text() == "fill") return AnimationCurve::Linear(0, 0, 1, 1);
  name.Fail("expected shrink, grow, pop, fill or a list of [time, size]");
}

/// A field with a short form: one word in place of the list.
template <class T, class FromWord>
void ListOrWord(Archive& archive, std::string_view name, T& value, FromWord fromWord) {
  const YamlNode* node = archive.Node() ? archive.Node()->Find(name) : nullptr;
  // Without a node to read, or with a full list, the field goes through the archive as usual.
  if (!node || !node->IsScalar()) return archive.Field(name, value);
  YamlNode word;
  archive.Field(name, word);
  value = fromWord(word);
}

}  // namespace

void MinMax::Describe(Archive& archive) {
  // One number sets both limits, so 3 means exactly 3 for each particle.
  if (archive.Shorthand()) {
    *this = archive.Node()->As<float>();
  } else {
    TORVANE_FIELDS(archive, min, max);
  }
}

void ParticleSettings::Describe(Archive& archive) {
  // This must precede the fields, so that a `loop` given in content still wins. A rate of 10 alone
  // loops; with a duration of 2 it plays one round.
  if (archive.Has("rate") || archive.Has("perUnit")) loop = !archive.Has("duration");
  TORVANE_FIELDS(archive, duration, loop, playOnAwake, simulationSpeed, local, burst, shape, radius, angle, shapeScale,
                 spin, gravity, drag, drift, orbit, bounce, fade, sprite, facing, stretch, glow);
  TORVANE_OPTIONAL_FIELDS(archive, texture, mesh);
  archive.Field("delay", startDelay);
  archive.Field("unscaled", useUnscaledTime);
  archive.Field("max", maxParticles);
  archive.Field("emitting", emissionEnabled);
  archive.Field("rate", rateOverTime);
  archive.Field("perUnit", rateOverDistance);
  archive.Field("life", startLifetime);
  archive.Field("speed", startSpeed);
  archive.Field("size", startSize);
  archive.Field("roll", startRotation);
  archive.Field("colourOverLife", colorOverLifetime);
  ListOrWord(archive, "colour", startColors, [](const YamlNode& word) { return std::vector{word.As<Color>()}; });
  ListOrWord(archive, "sizeOverLife", sizeOverLifetime, NamedSizeCurve);
  // Each shape but the box reaches as far as its radius: scaled, one of none still starts every particle at one point.
  const YamlNode* scale = archive.Node() ? archive.Node()->Find("shapeScale") : nullptr;
  if (scale && shape != EmitterShape::Box && radius == 0) scale->Fail("scales a shape of radius 0: give it a radius");
}

}  // namespace engine
