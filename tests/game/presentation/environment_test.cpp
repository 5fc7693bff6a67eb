#include "engine/assets/assets.h"
#include "engine/assets/prefabs.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/presentation/environment/day_presets.h"
#include "game/presentation/environment/environment_gates.h"
#include "game/presentation/environment/environment_scene_links.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

class EnvironmentTest : public EngineTest {
 protected:
  static Ref<EnvironmentSceneLinks> LoadForest() {
    const auto links = Instantiate(Prefabs::Get("scenes/ForestScene"))->GetComponentInChildren<EnvironmentSceneLinks>();
    EXPECT_TRUE(links->TryInitCurrentEnvironmentData({EnvironmentType::Forest_2, {9, 17}}));
    return links;
  }
};

TEST_F(EnvironmentTest, ARoomWithoutSceneryFailsEvenAfterOneThatHadSome) {
  const auto links = LoadForest();
  ExpectError("Can't find sub level with type: Snow, grid (9, 17)");
  EXPECT_FALSE(links->TryInitCurrentEnvironmentData({EnvironmentType::Snow, {9, 17}}));
  EXPECT_TRUE(links->GetCurrentSubLevel());
}

TEST_F(EnvironmentTest, TheGateOpensAndIsShutAgainForTheNextRoom) {
  const auto links = LoadForest();
  const auto isOn = [&](const char* name) {
    return links->GetCurrentSubLevel()
        ->EnvironmentParentGo->GetTransform()
        ->FindDescendant(name)
        ->GetSceneObject()
        ->ActiveSelf();
  };
  links->OpenDoors(true, 1);
  EXPECT_FALSE(isOn("shineBoss"));
  StepSeconds(1.2f);
  EXPECT_TRUE(isOn("shineBoss"));
  EXPECT_FALSE(isOn("shine"));
  EXPECT_FALSE(isOn("doorway"));

  links->DespawnAllOnSwitchLevel();
  EXPECT_FALSE(isOn("shineBoss"));
  EXPECT_TRUE(isOn("doorway"));
}

TEST_F(EnvironmentTest, TheDayGoesRoundAndResumesWhereItPaused) {
  const auto links = LoadForest();
  links->SetOrderConfigToSubLevels(Assets::Load<DayPresetsOrderConfig>("environments/DayPresetsOrder"));
  EXPECT_FALSE(links->GetLastDayPresetCompleteValues());
  links->PlayLoopDayPreset();
  StepSeconds(1);
  links->PauseLoopDayPreset();
  const auto paused = links->GetLastDayPresetCompleteValues();
  StepSeconds(1);
  EXPECT_EQ(links->GetLastDayPresetCompleteValues(), paused);
  EXPECT_EQ(paused.value().first, "Day");

  links->PlayLoopDayPreset();
  StepSeconds(150);
  EXPECT_EQ(links->GetLastDayPresetCompleteValues().value().first, "Evening");
  EXPECT_LT(links->GetDirectionalLight()->color.b, 0.8f);
}

// The bar and the band that keep clear of the gate's arrows ask where they are in every frame; the arrows are sought
// once, and again as the shine's particle systems change.
TEST_F(EnvironmentTest, TheGatesArrowsFollowTheShineAndItsChevrons) {
  const auto links = LoadForest();
  const Ref<Transform> shine =
      links->GetCurrentSubLevel()->EnvironmentParentGo->GetTransform()->FindDescendant("shine");
  const std::optional<Bounds> first = GateArrowsBounds(links);
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->Size().x, 2.6f, 0.001f);
  EXPECT_EQ(GateArrowsBounds(links), first);

  shine->SetPosition(shine->Position() + Vector3(1, 0, 2));
  const std::optional<Bounds> moved = GateArrowsBounds(links);
  ASSERT_TRUE(moved);
  EXPECT_NEAR((moved->center - first->center - Vector3(1, 0, 2)).Magnitude(), 0, 0.001f);

  for (const Ref<ParticleSystem>& particles : shine->GetComponentsInChildren<ParticleSystem>(true)) {
    if (particles->settings.sprite == SpriteShape::Chevron) Destroy(particles);
  }
  Step();
  EXPECT_FALSE(GateArrowsBounds(links));

  const Ref<SceneObject> wider = SceneObject::Create("chevrons");
  wider->GetTransform()->SetParent(shine, false);
  const Ref<ParticleSystem> particles = wider->AddComponent<ParticleSystem>();
  particles->settings.sprite = SpriteShape::Chevron;
  particles->settings.startSize = 4;
  const std::optional<Bounds> again = GateArrowsBounds(links);
  ASSERT_TRUE(again);
  EXPECT_NEAR(again->Size().x, 4, 0.001f);

  wider->GetTransform()->SetParent(nullptr, true);
  EXPECT_FALSE(GateArrowsBounds(links));
}

}  // namespace
}  // namespace torvane
