/*
 * Spawns small effects from YAML text, drives their switches as a pool would, and checks which
 * objects are shown, where they stand and how many copies are left. The component under test is
 * named only in the YAML; the C++ reaches it through its base type or by signals sent to the
 * object. Time moves only through Step and StepSeconds, so each wait is chosen to fall on one side
 * of a delay written in the YAML.
 */
#include "game/presentation/vfx/switch_components.h"

#include "engine/animation/signals.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/config/pools/pool_interfaces.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// What an effect view does with its switch: the pool shows the effect, fades it out, and puts it away.
class SwitchComponentsTest : public EngineTest {
 protected:
  static Ref<BaseSwitchVisibilityComponent> SwitchOf(const Ref<SceneObject>& effect) {
    return effect->GetComponent<BaseSwitchVisibilityComponent>();
  }

  // Gives null when no object lies at the path, and the tests use the result unchecked, so a path
  // must match the names in the YAML.
  static Ref<SceneObject> Child(const Ref<SceneObject>& effect, std::string_view path) {
    const Ref<Transform> found = effect->GetTransform()->Find(path);
    return found ? found->GetSceneObject() : nullptr;
  }
};

// A trail that stays where its shell burst while the shell flies on out of the pool, and comes home with it.
TEST_F(SwitchComponentsTest, ALeftBehindPartStaysInTheWorldAndComesBackUnderItsHolderWhenTheEffectIsPutAway) {
  const Ref<SceneObject> shell = Spawn(R"(
UnParentMultipleGameObjectsSwitchComponent: {_unParentOnDisable: [{DeAttachable: holder/trail, Parent: holder}]}
children: [{name: holder, position: [0, 0, 1], children: [{name: trail, position: [0, 1, 0]}]}]
)");
  const Ref<SceneObject> trail = Child(shell, "holder/trail");
  const Ref<Transform> holder = Child(shell, "holder")->GetTransform();
  Step();

  // Must come before the move: let go here, the trail keeps the world place (0, 0, 1) + (0, 1, 0)
  // = (0, 1, 1); still hanging on the shell, it would be carried to (10, 1, 1).
  SwitchOf(shell)->Disable();
  shell->GetTransform()->SetPosition({10, 0, 0});
  EXPECT_FALSE(trail->GetTransform()->Parent()) << "the part stands on its own";
  EXPECT_EQ(trail->GetTransform()->Position(), Vector3(0, 1, 1)) << "where it was as the shell went";

  // Hiding the shell, not the Disable above, brings the trail home. Its own active flag must stay
  // on, or it would be missing when the shell is next shown.
  shell->SetActive(false);
  EXPECT_EQ(trail->GetTransform()->Parent(), holder);
  EXPECT_TRUE(trail->ActiveSelf());

  shell->SetActive(true);
  Step();
  EXPECT_EQ(trail->GetTransform()->Parent(), holder);
  EXPECT_EQ(trail->GetTransform()->LocalPosition(), Vector3(0, 1, 0)) << "in its own place under its holder again";
  EXPECT_EQ(trail->GetTransform()->Position(), Vector3(10, 1, 1));
}

TEST_F(SwitchComponentsTest, AMadeCopyGoesByItselfOrWhenSwitchedOffAndAtOnceAsTheRoomEnds) {
  // The flag is spliced into the YAML between two raw strings, so the two makers differ in
  // AutoDestroy alone.
  const auto maker = [](std::string_view autoDestroy) {
    return Spawn(std::string(R"(
InstantiateSwitchComponent: {_instantiateSettings: {DelayAutoDestroy: 3, DelayDestroy: 1, GameObjectToInstantiate: spark,
                                                    AutoDestroy: )") +
                 std::string(autoDestroy) + R"(}}
children: [{name: spark, active: false, children: [{name: glint}]}]
)");
  };
  const auto copiesOf = [](const Ref<SceneObject>& maker) {
    return maker->GetTransform()->ChildCount() - 1;  // The template is a child too.
  };

  const Ref<SceneObject> byItself = maker("true");
  const Ref<SceneObject> onCall = maker("false");
  Step();
  ASSERT_EQ(copiesOf(byItself), 1);
  ASSERT_EQ(copiesOf(onCall), 1);

  SwitchOf(byItself)->Disable();
  SwitchOf(onCall)->Disable();
  // Past the DelayDestroy of 1 s but short of the DelayAutoDestroy of 3 s; the further 2 s below
  // bring the total to 3.5 s, past both.
  StepSeconds(1.5f);
  EXPECT_EQ(copiesOf(byItself), 1) << "one that goes by itself is not hurried";
  EXPECT_EQ(copiesOf(onCall), 0);
  StepSeconds(2);
  EXPECT_EQ(copiesOf(byItself), 0);

  SwitchOf(onCall)->Enable();
  // This maker has no copy left by now, so its call covers the empty case.
  byItself->GetComponent<IReleasePool>()->DespawnAllOnSwitchLevel();
  onCall->GetComponent<IReleasePool>()->DespawnAllOnSwitchLevel();
  Step();
  EXPECT_EQ(copiesOf(onCall), 0);
}

TEST_F(SwitchComponentsTest, HeldParticlesStayHeldThoughTheEffectIsSwitchedOffBeforeTheirMoment) {
  const Ref<SceneObject> effect = Spawn(R"(
ParticleSystemPauseSwitchComponent: {_ps: burst, _delayPause: 0.5}
children: [{name: burst, particles: {rate: 20, life: 5}}]
)");
  const Ref<ParticleSystem> burst = Child(effect, "burst")->GetComponent<ParticleSystem>();
  Step();
  EXPECT_TRUE(burst->IsPlaying());

  // Comes before the 0.5 s of _delayPause are up, and the wait then runs past them: a switch that
  // dropped its pending pause here would leave the burst playing.
  SwitchOf(effect)->Disable();
  StepSeconds(0.6f);
  EXPECT_TRUE(burst->IsPaused());
}

TEST_F(SwitchComponentsTest, ALateObjectShowsAfterItsDelayAndAClipSwitchesTheLaterOfTwoWithOneName) {
  // Paths such as first/light start from the effect's root, even for a component that sits on a
  // child.
  const Ref<SceneObject> effect = Spawn(R"(
OnAnimationEventSwitchComponent:
  _switchComponents: [{key: glow, Component: first}, {key: glow, Component: second}]
children:
  - {name: first, SetActiveSwitchComponent: {_spawnOnInstance: false, _switchGameObject: first/light}, children: [{name: light, active: false}]}
  - {name: second, SetActiveSwitchComponent: {_spawnOnInstance: false, _switchGameObject: second/light}, children: [{name: light, active: false}]}
  - {name: late, ActivateDelaySwitchComponent: {_target: late/flash, _delay: 0.2}, children: [{name: flash}]}
)");
  const Ref<SceneObject> flash = Child(effect, "late/flash");
  // The YAML leaves flash active, so it is the component that has hidden it, before any step is
  // taken.
  EXPECT_FALSE(flash->ActiveSelf());
  StepSeconds(0.3f);
  EXPECT_TRUE(flash->ActiveSelf());
  SwitchOf(Child(effect, "late"))->Disable();
  EXPECT_TRUE(flash->ActiveSelf()) << "switching it off leaves what it showed";

  Signals::Send(*effect, "EnableComponent", "glow");
  EXPECT_FALSE(Child(effect, "first/light")->ActiveSelf());
  EXPECT_TRUE(Child(effect, "second/light")->ActiveSelf());
  Signals::Send(*effect, "DisableComponent", "glow");
  EXPECT_FALSE(Child(effect, "second/light")->ActiveSelf());
  // No entry has this key, and nothing is expected after it: the signal just has to pass without
  // upsetting the test.
  Signals::Send(*effect, "EnableComponent", "nothing");
}

}  // namespace
}  // namespace torvane
