#include "engine/assets/assets.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/presentation/environment/day_presets.h"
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

}  // namespace
}  // namespace torvane
