/*
 * Checks two ways in which an effect adapts: its parts are switched with the graphics level, and
 * its particles are fitted to the size of a character. Each test spawns a small effect from YAML
 * and reads the results straight after each call, without stepping time. In both, a change must
 * start from the effect's original state and not from what the last change left.
 */
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/presentation/vfx/scalable_vfx.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"
#include "game/ui/settings/graphics/graphics_user_setup.h"
#include "support/game/screens_test.h"

namespace torvane {
namespace {

using EffectQualityTest = ScreensTest;

// Reads the part's own switch, whatever its parents' state. The part must exist, as the result of
// Find is used unchecked.
bool Shown(const Ref<SceneObject>& effect, std::string_view part) {
  return effect->GetTransform()->Find(part)->GetSceneObject()->ActiveSelf();
}

// Rich sparks at the high level; a plain puff in their place at the low and middle ones (flags 1 and 2).
TEST_F(EffectQualityTest, PartsOfAnEffectFollowTheGraphicsLevelAsThePlayerChangesIt) {
  // Set before the spawn, so that the effect starts out at the high level.
  CustomGraphicsSetup::ApplyUserGraphicsSetup(GraphicsUserSetup(2));
  // The 3 joins flags 1 and 2, so one entry serves both lower levels. No entry enables the glints:
  // they show at the high level only because the template has them active, and must return there
  // after a lower level hid them.
  const Ref<SceneObject> effect = Spawn(R"(
FX_LOD:
  _graphicsGoPairs:
    - {ActiveGraphicsQuality: High, EnableGos: [rich]}
    - {ActiveGraphicsQuality: 3, DisableGos: [rich, glints], EnableGos: [plain]}
children: [{name: rich, active: false}, {name: glints}, {name: plain, active: false}]
)");
  const auto parts = [&] {
    return std::vector{Shown(effect, "rich"), Shown(effect, "glints"), Shown(effect, "plain")};
  };
  EXPECT_EQ(parts(), std::vector({true, true, false}));

  for (const int level : {0, 1}) {
    CustomGraphicsSetup::ApplyUserGraphicsSetup(GraphicsUserSetup(level));
    EXPECT_EQ(parts(), std::vector({false, false, true})) << "at level " << level;
  }

  CustomGraphicsSetup::ApplyUserGraphicsSetup(GraphicsUserSetup(2));
  EXPECT_EQ(parts(), std::vector({true, true, false})) << "each part is first as the template had it";
}

// A burning status fitted to a big monster and then to a tiny one, and put back in the pool.
TEST_F(EffectQualityTest, AnEffectTakesTheSizeOfEachCharacterFromItsOwnValuesAndGivesThemBackAsItGoes) {
  const Ref<SceneObject> effect = Spawn(R"(
ScalableVFX: {particleSystems: [motes], scale: 0.5}
children: [{name: motes, particles: {rate: 10, life: 1, size: [0.2, 0.4]}}]
)");
  const Ref<ScalableVFX> fitting = effect->GetComponent<ScalableVFX>();
  // A reference to the live settings, which follows each fit, while the line below keeps a copy of
  // the original values.
  const ParticleSettings& motes = effect->GetTransform()->Find("motes")->GetComponent<ParticleSystem>()->settings;
  const ParticleSettings before = motes;

  // The box's diagonal is sqrt(1 + 4 + 4) = 3, which the limit of 2 cuts to a rate of 10 * 2 = 20.
  // The emitting shape is the box times the component's own scale of 0.5, and the particle sizes
  // are multiplied by the second argument, 2.
  fitting->SetScaleBBOX({1, 2, 2}, 2);
  EXPECT_FLOAT_EQ(motes.rateOverTime, 20) << "a body 3 long would make it 3 times as dense: at most twice";
  EXPECT_EQ(motes.shapeScale, Vector3(0.5f, 1, 1));
  EXPECT_FLOAT_EQ(motes.startSize.min, 0.4f);
  EXPECT_FLOAT_EQ(motes.startSize.max, 0.8f);

  // The diagonal is now about 0.05, raised to the least factor of 0.1: 10 * 0.1 = 1. Reckoned from
  // the first fit, the rate would be 2 and the largest size 0.8.
  fitting->SetScaleBBOX({0.02f, 0.03f, 0.03f}, 1);
  EXPECT_FLOAT_EQ(motes.rateOverTime, 1) << "at least a tenth; and nothing of the first fit adds up";
  EXPECT_FLOAT_EQ(motes.startSize.max, 0.4f);

  // Switching the effect off is enough to restore its values, so its next user finds them
  // unscaled.
  effect->SetActive(false);
  EXPECT_FLOAT_EQ(motes.rateOverTime, before.rateOverTime);
  EXPECT_EQ(motes.shapeScale, before.shapeScale);
  EXPECT_FLOAT_EQ(motes.startSize.min, before.startSize.min);
  EXPECT_FLOAT_EQ(motes.startSize.max, before.startSize.max);
}

}  // namespace
}  // namespace torvane
