/*
 * Takes a scene's EnvironmentSceneLinks through the life of a room: a sub level is chosen by type
 * and grid, its gate opens and is shut again, and the day's light goes round.
 * TryInitCurrentEnvironmentData comes before the gate, the day loop or the arrows' bounds are
 * used. Time moves by StepSeconds and Step, so a check made before a step sees the state at the
 * call itself. The refusal of empty preset lists needs no scene and loads small content files
 * instead.
 */
#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/particles/particle_system.h"
#include "engine/render/light.h"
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
  // Returns links whose sub level is already chosen, so that a test can use GetCurrentSubLevel at
  // once. The check inside is an EXPECT because an ASSERT returns without a value, which a
  // function that returns one can't do.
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
  // A sub level is still current after the failure, so a caller must go by the returned false and
  // not by whether a sub level is there.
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
  // The shine isn't swapped at the call: shineBoss is still off just after it and on 1.2 s later,
  // past the 1 given for the opening.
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

/// A dungeon room with two exits, each of two swinging doors and a sign of the room behind it.
constexpr char kTwoExits[] = R"(
EnvironmentSceneLinks:
  subLevels:
    - type: EnvironmentSubLevelData
      EnvironmentType: Default
      GridSize: [9, 13]
      Gate:
        type: DungeonMultiGate
        dungeonGates:
          - Gate: {type: TweenAnimatedEnvironmentGate, leftDoor: left/a, rightDoor: left/b, doorOpeningAngle: 90}
            GateVisual: [{type: DungeonGateTypeVisual, levelObjects: [{Key: Boss, Value: [left/boss]}], levelType: Boss}]
          - Gate: {type: TweenAnimatedEnvironmentGate, leftDoor: right/a, rightDoor: right/b, doorOpeningAngle: 90}
            GateVisual: [{type: DungeonGateTypeVisual, levelObjects: [{Key: Boss, Value: [right/boss]}], levelType: Arena}]
      GateNavMesh: {type: EnvironmentGateNavMesh, gateLadder: ladder}
children:
  - {name: left, children: [{name: a}, {name: b}, {name: boss, active: false}]}
  - {name: right, children: [{name: a}, {name: b}, {name: boss, active: false}]}
  - {name: ladder}
)";

TEST_F(EnvironmentTest, ADungeonsExitsSayOnceThatTheyAreOpenAndShowWhatLiesBehindThem) {
  const Ref<SceneObject> room = Spawn(kTwoExits);
  const auto links = room->GetComponent<EnvironmentSceneLinks>();
  ASSERT_TRUE(links->TryInitCurrentEnvironmentData({EnvironmentType::Default, {9, 13}}));
  const auto part = [&](std::string_view path) { return room->GetTransform()->Find(path); };
  const Quaternion closed = part("left/a")->Rotation();

  int opened = 0;
  const Ref<IEnvironmentGate> gate = links->GetCurrentSubLevel()->Gate;
  // Both calls are made before a frame passes, so the second meets a gate that is already opening.
  // The callbacks add different amounts so that the sum tells which ran: 1 for the first alone, 10
  // for the second alone, 11 for both.
  gate->OpenDoors(1, {kNoOwner, [&opened] { ++opened; }});
  gate->OpenDoors(1, {kNoOwner, [&opened] { opened += 10; }});
  StepSeconds(0.5f);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(part("left/boss")->GetSceneObject()->ActiveSelf());
  StepSeconds(0.7f);
  EXPECT_EQ(opened, 1) << "once, as the last door is open; doors open already take no second call";
  EXPECT_NE(part("left/a")->Rotation(), closed);
  EXPECT_TRUE(part("left/boss")->GetSceneObject()->ActiveSelf());
  // The right exit's levelType is Arena while its levelObjects have a key for Boss alone, so it
  // has nothing to show.
  EXPECT_FALSE(part("right/boss")->GetSceneObject()->ActiveSelf()) << "an arena lies behind that one";

  links->DespawnAllOnSwitchLevel();
  // No step follows the despawn: the doors must be shut and the sign hidden at the call, not over
  // time.
  EXPECT_EQ(part("left/a")->Rotation(), closed);
  EXPECT_FALSE(part("left/boss")->GetSceneObject()->ActiveSelf());
  // The count stands at 1, so one new callback makes it 2: a gate that has been shut takes calls
  // again.
  gate->OpenDoors(0.2f, {kNoOwner, [&opened] { ++opened; }});
  StepSeconds(0.3f);
  EXPECT_EQ(opened, 2) << "shut again, they open again for the next room";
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
  // The result is compared whole, not by the preset's name alone, so a light that went on changing
  // during the pause would show.
  EXPECT_EQ(links->GetLastDayPresetCompleteValues(), paused);
  EXPECT_EQ(paused.value().first, "Day");

  links->PlayLoopDayPreset();
  StepSeconds(150);
  EXPECT_EQ(links->GetLastDayPresetCompleteValues().value().first, "Evening");
  EXPECT_LT(links->GetDirectionalLight()->color.b, 0.8f);
}

// The day's loop picks its next preset from a row of the order, and the previews take the first light preset: a list
// of none leaves nothing to pick, so the content is refused where it says so, by its file and line.
TEST_F(EnvironmentTest, AnEmptyListOfPresetsIsRefusedWhereItIsWritten) {
  // The row is told by its own line, a list of none by its asset's.
  const struct {
    const char* type;
    const char* body;
    int line;
    const char* fault;
  } kEmpty[] = {
      {"DayPresetsOrderConfig", "presetsOrder: [[[Day], 90], [[], 150]]", 2, "PresetNames: the day's loop picks"},
      {"DayPresetsOrderConfig", "presetsOrder: []", 1, "presetsOrder: the day's loop goes round its rows"},
      {"LightPresetsConfig", "presets: []", 1, "presets: the first is the default"},
  };
  int file = 0;
  for (const auto& [type, body, line, fault] : kEmpty) {
    const std::string key = fmt::format("environments/test/NoPresets{}", ++file);
    Content::AddFile(key + ".yaml", fmt::format("type: {}\n{}\n", type, body));
    EXPECT_THAT([&] { Assets::Load<Asset>(key); },
                testing::ThrowsMessage<std::exception>(testing::AllOf(
                    testing::HasSubstr(fmt::format("{}.yaml:{}:", key, line)), testing::HasSubstr(fault))))
        << body;
  }
}

// The temperate evening is warm; on ice and snow it reads as dirt, so every scene of the frost has a day of its own.
TEST_F(EnvironmentTest, TheFrostsSunStaysColdRoundTheWholeDay) {
  const std::pair<const char*, EnvironmentType> kFrost[] = {{"scenes/FrostScene", EnvironmentType::Snow},
                                                            {"scenes/IceCaveScene", EnvironmentType::Snow_Cave},
                                                            {"scenes/FrozenRuinsScene", EnvironmentType::Snow_Ancient},
                                                            {"scenes/GlacierScene", EnvironmentType::Snow_Ancient_2}};
  for (const auto& [scene, kind] : kFrost) {
    const auto links = Instantiate(Prefabs::Get(scene))->GetComponentInChildren<EnvironmentSceneLinks>();
    ASSERT_TRUE(links->TryInitCurrentEnvironmentData({kind, {9, 17}})) << scene;
    links->SetOrderConfigToSubLevels(Assets::Load<DayPresetsOrderConfig>("environments/DayPresetsOrder"));
    links->PlayLoopDayPreset();
    std::set<std::string> presets;
    // 68 steps of 5 s make up the 340 s. The sun is sampled on the way between presets too, so the
    // blends are checked as well as the presets themselves.
    for (int second = 0; second < 340; second += 5) {
      StepSeconds(5);
      const std::string preset = links->GetLastDayPresetCompleteValues().value().first;
      presets.insert(preset);
      const Color sun = links->GetDirectionalLight()->color;
      ASSERT_GE(sun.b, sun.r) << scene << " at " << second << " s, on its way from " << preset;
    }
    // Without this, a loop stuck on one cold preset would pass the colour check above.
    EXPECT_EQ(presets.size(), 3u) << scene << " went round its day";
    // Nothing here destroys the scene before the next one is instantiated, so its loop is stopped
    // first.
    links->PauseLoopDayPreset();
  }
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

  // No step follows the move: the bounds must come from where the shine stands now, even when the
  // arrows found before are used again.
  shine->SetPosition(shine->Position() + Vector3(1, 0, 2));
  const std::optional<Bounds> moved = GateArrowsBounds(links);
  ASSERT_TRUE(moved);
  EXPECT_NEAR((moved->center - first->center - Vector3(1, 0, 2)).Magnitude(), 0, 0.001f);

  for (const Ref<ParticleSystem>& particles : shine->GetComponentsInChildren<ParticleSystem>(true)) {
    if (particles->settings.sprite == SpriteShape::Chevron) Destroy(particles);
  }
  // A frame passes between Destroy and the question. With the chevrons gone the answer is no
  // bounds at all, rather than bounds of no size.
  Step();
  EXPECT_FALSE(GateArrowsBounds(links));

  // No step here either: a system added under the shine must be noticed by the next call. Its
  // startSize of 4 gives the width expected, in place of the 2.6 of the scene's own chevrons.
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
