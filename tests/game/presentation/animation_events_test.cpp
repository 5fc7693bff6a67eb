/*
 * Sends animation events by name to objects built from short text descriptions and checks what
 * their components do over the following frames. It covers groups of objects that are switched and
 * later put back, a model that fades out and in, and comets launched on a schedule. Some effects
 * are due only at the end of a frame or after some time, so the tests step the engine before they
 * look.
 */
#include "engine/animation/signals.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/config/pools/pool_interfaces.h"
#include "game/prelude.h"
#include "game/presentation/vfx/switch_components.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// What the events of a clip switch, fade and put back, by their names alone.
class AnimationEventsTest : public EngineTest {
 protected:
  // The path is relative to the owner, with a slash for each level down. A path that leads nowhere
  // gives null.
  static Ref<SceneObject> Child(const Ref<SceneObject>& owner, std::string_view path) {
    const Ref<Transform> found = owner->GetTransform()->Find(path);
    return found ? found->GetSceneObject() : nullptr;
  }
};

// A trap's clip raises its spikes, which a later event may carry off elsewhere: the room's end, a pool's taking it
// back or its own going puts them where they were.
TEST_F(AnimationEventsTest, ObjectsThatAClipSwitchesComeBackAsTheyWereOnceItsHolderIsPutAway) {
  // Two groups have the same name on purpose, one with the spikes and one with the dust, to show
  // which of them an event reaches.
  const Ref<SceneObject> trap = Spawn(R"(
OnAnimationEventActivity: {_objects: [{name: spikes, GameObjects: [spikes]}, {name: spikes, GameObjects: [dust]}]}
children: [{name: spikes, active: false}, {name: dust}]
)");
  // The references are taken before anything moves: once the spikes hang elsewhere, a search by
  // path below the trap would miss them.
  const Ref<SceneObject> spikes = Child(trap, "spikes");
  const Ref<SceneObject> dust = Child(trap, "dust");
  const Ref<Transform> elsewhere = SceneObject::Create("elsewhere")->GetTransform();
  const auto raiseAndCarryOff = [&] {
    Signals::Send(*trap, "EnableObjectsOnSelf", "spikes");
    spikes->GetTransform()->SetParent(elsewhere);
  };

  raiseAndCarryOff();
  Signals::Send(*trap, "DisableObjectsOnSelf", "spikes");
  EXPECT_TRUE(dust->ActiveSelf()) << "a name names the first of its groups only";

  for (const bool roomEnds : {false, true}) {
    raiseAndCarryOff();
    if (roomEnds) {
      // The trap itself stays active here, so the return cannot come from its being switched off
      // as in the other round.
      for (const Ref<IReleasePool>& pool : trap->GetComponents<IReleasePool>()) pool->DespawnAllOnSwitchLevel();
    } else {
      trap->SetActive(false);
    }
    EXPECT_EQ(spikes->GetTransform()->Parent(), elsewhere) << "until the frame's end";
    Step();
    EXPECT_EQ(spikes->GetTransform()->Parent(), trap->GetTransform()) << (roomEnds ? "the room ended" : "put away");
    EXPECT_FALSE(spikes->ActiveSelf());
    // The trap has to be active again for the next raising; the spikes stay down until an event
    // raises them.
    trap->SetActive(true);
  }

  raiseAndCarryOff();
  // The spikes are no child of the trap at this point, so destroying the trap's own hierarchy
  // would leave them behind.
  Destroy(trap);
  Step();
  EXPECT_FALSE(spikes) << "what it switches goes with it, wherever it stands";
}

TEST_F(AnimationEventsTest, AFadeOutHidesTheModelAndAFadeInBringsBackItsOwnLook) {
  const Ref<SceneObject> ghost = Spawn(R"(
OnAnimationFader: {_fadeOutShader: fade, _mrsToFadeOut: [body/mesh], _mainGO: body, _fadeOutTime: 0.5}
children: [{name: body, children: [{name: mesh, MeshRenderer: {mesh: cube, material: {shader: toon}}}]}]
)");
  const Ref<SceneObject> body = Child(ghost, "body");
  const Ref<MeshRenderer> mesh = Child(ghost, "body/mesh")->GetComponent<MeshRenderer>();
  const auto alpha = [&] { return mesh->GetPropertyBlock().GetColor("_Color").a; };

  // The look has to be saved before the fade, which replaces the toon shader with the fade shader.
  // Without it there would be nothing to bring back.
  Signals::Send(*ghost, "SaveDefaultShaders", "");
  Signals::Send(*ghost, "ActivateFadeOut", "");
  EXPECT_EQ(mesh->GetMaterial()->shader, Shader::Get(ShaderKind::Fade));
  // A little more than the fade time of 0.5, so that the fade has surely ended.
  StepSeconds(0.6f);
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_EQ(alpha(), 0);

  Signals::Send(*ghost, "ActivateFadeIn", "");
  EXPECT_TRUE(body->ActiveSelf());
  StepSeconds(0.6f);
  EXPECT_EQ(alpha(), 1);
  EXPECT_EQ(mesh->GetMaterial()->shader, Shader::Get(ShaderKind::Toon));
}

TEST_F(AnimationEventsTest, CometsFlyOneAfterAnotherAfterTheDelayAndGoWhenSwitchedOff) {
  const Ref<SceneObject> sky = Spawn(R"(
SpawnCometsScript: {_comet: comet, _startPoint: from, _endPoint: to, _delay: 0.5, _rateOfFire: 0.2, _quantity: 3,
                    _waves: 1}
children: [{name: comet, active: false}, {name: from, position: [0, 5, 0]}, {name: to, position: [0, 0, 5]}]
)");
  // The pattern comet and the two end points are children too, so the comets in flight are those
  // beyond the first three.
  constexpr int kOwnChildren = 3;
  const auto flying = [&] { return sky->GetTransform()->ChildCount() - kOwnChildren; };
  // The waits add up: with a delay of 0.5 and a gap of 0.2 the launches fall at 0.5, 0.7 and 0.9,
  // and the looks at 0.45, 0.55, 0.75, 0.95 and 1.95. The last one shows that no fourth comet
  // follows.
  const struct {
    float wait;
    int comets;
  } moments[] = {{0.45f, 0}, {0.1f, 1}, {0.2f, 2}, {0.2f, 3}, {1, 3}};
  for (const auto& [wait, comets] : moments) {
    StepSeconds(wait);
    EXPECT_EQ(flying(), comets);
  }
  // New comets come after the sky's own children, so this index holds the first of them.
  const Ref<Transform> comet = sky->GetTransform()->GetChild(kOwnChildren);
  EXPECT_EQ(comet->Position(), Vector3(0, 5, 0));
  EXPECT_NEAR(Vector3::Dot(comet->Forward(), Vector3(0, -1, 1).Normalized()), 1, 1e-5f) << "each heads for the end";

  sky->GetComponent<BaseSwitchVisibilityComponent>()->Disable();
  Step();
  EXPECT_EQ(flying(), 0);
}

}  // namespace
}  // namespace torvane
