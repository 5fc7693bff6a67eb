/*
 * Spawns effects from a short scene text and checks what the view shows, stops and reports. Two
 * tests work on the effect that the fixture spawns anew for each test, switching its parts and
 * counting their particles. The last builds its own objects and calls the trigger handler
 * directly, with no physics step.
 */
#include "game/presentation/vfx/vfx_view.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// Two sub-effects that a shell swaps, and a part that is hidden when the copy is made.
constexpr char kSwappedEffect[] = R"(
VFXView: {_subParticleSystems: [calm, angry]}
children:
  - {name: calm, particles: {rate: 10, life: 100}}
  - {name: angry, particles: {rate: 10, life: 100}}
  - {name: late, active: false, children: [{name: sparks, particles: {rate: 10, life: 100}}]}
)";

class VFXViewTest : public EngineTest {
 protected:
  // Must stay declared above `view`, whose initialiser reads it.
  Ref<SceneObject> effect = Spawn(kSwappedEffect);
  Ref<VFXView> view = effect->GetComponent<VFXView>();

  // The path runs from the effect down, with a slash between levels, as in `late/sparks`. It must
  // name a part with particles, since neither lookup is checked for null.
  Ref<ParticleSystem> Particles(std::string_view path) const {
    return effect->GetTransform()->Find(path)->GetComponent<ParticleSystem>();
  }
};

TEST_F(VFXViewTest, ASubEffectIsShownAloneAndTheShownOneIsRememberedWhileAllAreHidden) {
  const auto shown = [&](std::string_view name) { return Particles(name)->GetSceneObject()->ActiveSelf(); };
  // Both parts start active, so hiding index 0 leaves `angry` on.
  view->SetActiveVFX(false, 0);
  EXPECT_FALSE(shown("calm"));
  EXPECT_TRUE(shown("angry"));
  EXPECT_EQ(view->ActiveSubParticleSystemIndex, 0);

  view->SetActiveVFX(true, 1);
  // Without an index both parts go dark, and the 1 of the call before stays remembered.
  view->SetActiveVFX(false);
  EXPECT_FALSE(shown("calm"));
  EXPECT_FALSE(shown("angry"));
  EXPECT_EQ(view->ActiveSubParticleSystemIndex, 1);

  // The list holds two parts, at 0 and 1, so 2 is the first index past its end.
  view->SetActiveVFX(true, 2);
  EXPECT_EQ(view->ActiveSubParticleSystemIndex, 1) << "an index past the list changes nothing";
  EXPECT_FALSE(shown("angry"));
}

TEST_F(VFXViewTest, AFadeOutStopsWhatWasShownWhenTheCopyWasMadeAndLetsItLiveOut) {
  effect->GetTransform()->Find("late")->GetSceneObject()->SetActive(true);
  // A second at a rate of 10 gives about ten particles. Their life of 100 outlasts the test, so a
  // count changes by emission or clearing, not by age.
  StepSeconds(1);
  const int calm = Particles("calm")->ParticleCount();
  const int sparks = Particles("late/sparks")->ParticleCount();
  ASSERT_GT(calm, 0);

  view->DisableVFX();
  StepSeconds(1);
  EXPECT_EQ(Particles("calm")->ParticleCount(), calm) << "it stops emitting, and what it emitted lives on";
  EXPECT_GT(Particles("late/sparks")->ParticleCount(), sparks) << "a part hidden when it was made is not its to stop";

  // Unlike the fade-out above, this also removes the particles still alive.
  view->SetActiveVFXImmediately(false);
  EXPECT_EQ(Particles("calm")->ParticleCount(), 0);
}

TEST_F(VFXViewTest, ATouchIsToldOnlyForABattleCharacterAndOnlyToWhoStillListens) {
  const auto touching = SceneObject::Create("area")->AddComponent<CollidedVFXView>();
  std::vector<int> entered;
  touching->TriggerEnter.Subscribe(touching, [&](int id) { entered.push_back(id); });

  const auto character = SceneObject::Create("monster")->AddComponent<BaseGameObjectController>();
  const auto limb = SceneObject::Create("arm");
  // The collider sits on a child, so the character has to be found through the limb's parents.
  limb->GetTransform()->SetParent(character->GetTransform());
  const auto arm = limb->AddComponent<SphereCollider>();
  const auto wall = SceneObject::Create("wall")->AddComponent<BoxCollider>();

  // Of the three touches only the second is told: the first comes before the character has an id,
  // and the third from a wall with no character above it.
  touching->OnTriggerEnter(arm);
  character->EntityId = 7;
  touching->OnTriggerEnter(arm);
  touching->OnTriggerEnter(wall);
  EXPECT_EQ(entered, std::vector<int>{7}) << "an id of -1 or no character at all tells nobody";

  touching->ClearSubscribe();
  touching->OnTriggerEnter(arm);
  EXPECT_EQ(entered, std::vector<int>{7});
}

}  // namespace
}  // namespace torvane
