/*
 * Runs animators, timelines, virtual cameras, rigs and splines in a scene and checks what reaches
 * transforms and components. A typical test writes its content as YAML, instantiates it, steps
 * some frames and reads the result, with a probe component noting the signals that events send.
 * The expected numbers rest on frames of 0.02 s: a track that runs from 0 to 10 in one second
 * stands at 6 after 30 frames. Culling has a fixture of its own, and the running list is tested
 * without any clip.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/animation/rig.h"
#include "engine/animation/running_list.h"
#include "engine/animation/signals.h"
#include "engine/animation/spline_path.h"
#include "engine/animation/virtual_camera.h"
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/render/camera.h"
#include "engine/serial/archive.h"
#include "support/colliders.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// Notes what clips and timelines do to a component: tracks drive `level` and `tint`, while events
// call the three signals. The two lists keep the order of arrival, and are left out of `Describe`
// because only the test reads them.
class SignalProbe : public Component {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, level, tint); }
  void Hear(const std::string& text) { heard.push_back(text); }
  void Count(int number) { counted.push_back(number); }
  /// "vanish" destroys the object; anything else is a controller that its animator takes.
  void Act(const std::string& what) {
    // Destroys the whole object, and with it the player that is in the middle of sending this very
    // event.
    if (what == "vanish") return Destroy(GetSceneObject());
    GetComponent<Animator>()->SetController(Assets::Load<AnimatorController>(what));
  }

  float level = 0;
  Color tint;
  std::vector<std::string> heard;
  std::vector<int> counted;
};
// Registered by name, since the YAML below names the component and its signals as text.
TORVANE_TYPE(SignalProbe);
TORVANE_SIGNAL(SignalProbe, Hear);
TORVANE_SIGNAL(SignalProbe, Count);
TORVANE_SIGNAL(SignalProbe, Act);

// Adds to the pose that it finds instead of setting one. Unless the bones that `Bind` names are
// put back before each `Apply`, the height would grow by `weight` every frame.
class Lift : public RigConstraint {
 public:
  std::vector<Ref<Transform>> Bind() override { return {GetTransform()}; }
  void Apply() override { GetTransform()->Translate(Vector3::Up * weight); }
};

class AnimationTest : public EngineTest {
 protected:
  // Uses the same path on each call, so a test that needs different subjects gives them paths of
  // their own, as the vanishing players below do.
  Ref<SceneObject> Make(std::string yaml) {
    Content::AddFile("test/subject.yaml", std::move(yaml));
    return Instantiate(Assets::Load<SceneObject>("test/subject"));
  }
  // A small skeleton: `root` holds `body` and `legL`, and `body`, one unit up, holds `armR`. The
  // doubled braces are literal ones to `fmt::format`; the single pair takes the controller's name.
  Ref<Animator> MakeRig(std::string_view controller) {
    return Make(fmt::format(R"(
Animator: {{controller: animation/{}}}
children: [{{name: root, children: [{{name: body, position: [0, 1, 0], children: [{{name: armR}}]}}, {{name: legL}}]}}]
)",
                            controller))
        ->GetComponent<Animator>();
  }
  // Acts like game code that states its wish every tick: the triggers are cleared before each
  // frame, so a frame sees this one and no leftover.
  void Fire(const Ref<Animator>& animator, const char* trigger, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      animator->ResetAllTriggers();
      animator->SetTrigger(trigger);
      Step();
    }
  }
};

TEST_F(AnimationTest, ATriggerSetEveryTickDoesNotRestartTheClip) {
  const auto animator = MakeRig("biped");
  animator->SetFloat("MovementSpeed", 4);
  Fire(animator, "Run", 50);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Run");
  // 50 frames are 1 s, so a lap takes 0.5 s at this speed. A clip restarted by each trigger would
  // still be near 0.
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 2, 0.01f);
  // Used up even though the state that it leads to was already playing.
  EXPECT_FALSE(animator->GetBool("Run"));
}

// A trigger moves every layer that waits on it before it is used up, whether it is one of the first 64 parameters,
// which are counted by their bits, or one beyond them.
TEST_F(AnimationTest, ATriggerMovesEveryLayerThatWaitsOnItAndIsThenUsedUp) {
  std::string controller = "type: AnimatorController\nparameters:\n";
  // T1 is the second parameter and T66 the 67th, so they lie on either side of the 64 that are
  // counted by bits.
  for (int i = 0; i < 70; ++i) controller += fmt::format("  T{}: trigger\n", i);
  controller += "layers:\n";
  for (const char* layer : {"Base", "Top"})
    controller += fmt::format(
        "  {}:\n    states:\n      Rest: {{}}\n      Near: {{when: T1}}\n      Far: {{when: T66}}\n", layer);
  Content::AddFile("animation/test_triggers.yaml", controller);
  const auto animator = MakeRig("test_triggers");
  const int top = animator->GetLayerIndex("Top");
  // The order tests both directions of the boundary: from Rest to Near by a low trigger, then from
  // Near to Far by a high one.
  for (const auto& [trigger, state] : {std::pair{"T1", "Near"}, std::pair{"T66", "Far"}}) {
    animator->SetTrigger(trigger);
    Step();
    EXPECT_EQ(animator->GetCurrentStateInfo().name, state) << trigger;
    EXPECT_EQ(animator->GetCurrentStateInfo(top).name, state) << trigger;
    // Had the first layer used the trigger up at once, the second would have stayed where it was;
    // had neither, this would be true.
    EXPECT_FALSE(animator->GetBool(trigger)) << trigger;
  }
}

// Resetting every trigger resets those set in any way, in the first 32 parameters and beyond, and one set again after a
// transition used it, and leaves the other parameters as they are.
TEST_F(AnimationTest, ResettingEveryTriggerClearsEachSetOneAndNothingElse) {
  std::string controller = "type: AnimatorController\nparameters:\n  Speed: float\n";
  for (int i = 0; i < 70; ++i) controller += fmt::format("  T{}: trigger\n", i);
  controller += "layers:\n  Base:\n    states:\n      Rest: {}\n      Near: {when: T1}\n";
  Content::AddFile("animation/test_reset.yaml", controller);
  const auto animator = MakeRig("test_reset");
  // `Speed` comes first, so T62 is the 64th parameter, the last that fits in 64 bits, and T66 is
  // the 68th.
  const std::vector<std::string> triggers = {"T0", "T1", "T62", "T66"};
  const auto expectNoneSet = [&](const char* when) {
    for (const std::string& trigger : triggers) EXPECT_FALSE(animator->GetBool(trigger)) << trigger << " " << when;
  };
  animator->SetFloat("Speed", 3);
  animator->SetTrigger("T0");
  // A trigger can also be set through the bool and float setters, and the reset has to find those
  // as well.
  animator->SetBool("T62", true);
  animator->SetFloat("T66", 2);
  animator->ResetAllTriggers();
  expectNoneSet("after the first reset");
  // The float shares the parameter list with the triggers, so a reset that cleared everything
  // would show here.
  EXPECT_EQ(animator->GetFloat("Speed"), 3);
  animator->SetTrigger("T1");
  Step();
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Near");
  // The step above used T1 up; here it is set once more, along with the rest.
  for (const std::string& trigger : triggers) animator->SetTrigger(trigger);
  // No frame runs between setting and reading, so only the reset can have cleared them.
  animator->ResetAllTriggers();
  expectNoneSet("after a transition and the second reset");
}

TEST_F(AnimationTest, AStrikeIsSeenOutAndDeathLastsUntilThePoolReusesTheMonster) {
  const auto animator = MakeRig("beast");
  const auto root = animator->GetTransform()->Find("root");
  Fire(animator, "AttackEnd", 1);
  // Five frames of a run request are 0.1 s, during which the strike must not be cut short.
  Fire(animator, "Run", 5);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Strike");
  Fire(animator, "Death", 1);
  // 60 frames are 1.2 s of asking for idle, and death still holds.
  Fire(animator, "Idle", 60);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Death");

  // A freeze keeps the state; the dissolve also leaves the animator disabled.
  for (const bool enabled : {false, true, false}) animator->SetEnabled(enabled);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Death");
  // The animator ended up disabled, yet the bones keep the pose of the death: disabling alone puts
  // nothing back.
  EXPECT_NE(root->LocalRotation(), Quaternion::Identity);
  // Switching the object off and on is what resets the animator, as reuse by a pool does. The
  // animator is itself still disabled meanwhile, so the reset must not depend on its being
  // enabled.
  for (const bool active : {false, true}) animator->GetSceneObject()->SetActive(active);
  animator->SetEnabled(true);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
  EXPECT_EQ(root->LocalRotation(), Quaternion::Identity);
}

TEST_F(AnimationTest, TheTopLayerShootsOverTheRunByItsWeight) {
  const auto animator = MakeRig("hero");
  const auto arm = animator->GetTransform()->FindDescendant("armR");
  const int top = animator->GetLayerIndex("Top");
  animator->SetFloat("RunMultiplier", 1);
  animator->SetBool("Attack", true);
  animator->SetTrigger("AttackStart");
  animator->SetLayerWeight(top, 1);
  StepSeconds(1);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Run");
  // At weight 1 the arm has exactly the top layer's rotation, although the base layer is running
  // underneath.
  EXPECT_EQ(arm->LocalRotation(), Quaternion::Euler(-88, 0, 0));

  // Replaces the clip under its name while the state that uses it stays as it is.
  animator->OverrideClip("FastSpellAnimation", animator->GetClip("Dig"));
  for (const int phase : {1, -1}) {
    animator->SetInteger("SpellGunType", phase);
    Step();
  }
  // The state reports the length of the clip put in its place, which shows that the override is
  // what plays.
  EXPECT_EQ(animator->GetCurrentStateInfo(top).length, animator->GetClip("Dig")->length);

  animator->SetBool("IsDeath", true);
  Step(5);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Death");
  // A bool is not used up as a trigger is, so it has to be cleared before the run comes back.
  animator->SetBool("IsDeath", false);
  Step(2);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Run");
}

// A clip that comes later may drive another kind of a bone that an earlier one turned: each kind offsets from the
// bone's own pose, and goes back to it once no clip drives it.
TEST_F(AnimationTest, EachKindOfABoneRestsOnTheBonesOwnPose) {
  // The bone's own position, rotation and scale all differ from the defaults, so a clip that
  // replaced the pose instead of offsetting it would be caught.
  const auto animator = Make(R"(
Animator:
  controller:
    clips:
      Turn: {length: 1, loop: true, tracks: {body.ry: 30}}
      Lift: {length: 1, loop: true, tracks: {body.y: 2, body.sx: 1.5}}
    layers: {Base: {states: {Turn: {}, Lift: {}}}}
children: [{name: body, position: [1, 1, 0], rotation: [0, 0, 20], scale: [2, 2, 2]}]
)")
                            ->GetComponent<Animator>();
  const auto body = animator->GetTransform()->Find("body");
  const Quaternion rest = body->LocalRotation();
  Step();
  // The clip's turn is multiplied on the right, that is, made in the bone's own tilted axes.
  EXPECT_EQ(body->LocalRotation(), rest * Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(body->LocalPosition(), Vector3(1, 1, 0));

  animator->Play("Lift");
  Step();
  EXPECT_EQ(body->LocalRotation(), rest);
  // Positions add up: 1 from the bone and 2 from the clip make 3 in y.
  EXPECT_EQ(body->LocalPosition(), Vector3(1, 3, 0));
  // Scales multiply: 2 times 1.5 is 3 in x, and the axes without a track stay at 2.
  EXPECT_EQ(body->LocalScale(), Vector3(3, 2, 2));

  animator->Play("Turn");
  Step();
  EXPECT_EQ(body->LocalRotation(), rest * Quaternion::Euler(0, 30, 0));
  EXPECT_EQ(body->LocalPosition(), Vector3(1, 1, 0));
  EXPECT_EQ(body->LocalScale(), Vector3(2, 2, 2));
}

// A fade starts from what the layer showed last, even where the clip that it showed has been replaced since.
TEST_F(AnimationTest, AFadeStartsFromWhatTheLayerShowedLast) {
  // Makes two animators alike, so the one whose clip is replaced can be held against one left
  // alone.
  const auto make = [this] {
    return Make(R"(
Animator:
  controller:
    clips:
      Turn: {length: 1, loop: true, tracks: {body.ry: 30}}
      Face: {length: 1, loop: true, tracks: {body.ry: 90}}
      Other: {length: 1, loop: true, tracks: {body.ry: 60}}
    layers: {Base: {states: {Turn: {}, Face: {}}}}
children: [{name: body}]
)")
        ->GetComponent<Animator>();
  };
  const auto plain = make();
  const auto overridden = make();
  const auto body = [](const Ref<Animator>& animator) { return animator->GetTransform()->Find("body"); };
  Step();
  // Both bodies have been shown at 30 degrees by now. Sampling the replaced clip afresh would
  // start this one's fade at 60.
  overridden->OverrideClip("Turn", overridden->GetClip("Other"));
  for (const auto& animator : {plain, overridden}) animator->CrossFade("Face", 1);
  Step(3);
  EXPECT_EQ(body(overridden)->LocalRotation(), body(plain)->LocalRotation());
  const float angle = body(plain)->LocalEulerAngles().y;
  // Three frames are 0.06 s of a 1 s fade towards 90. An even fade would stand at 30 + 0.06 * 60 =
  // 33.6 degrees, and a start from 60 would lie far outside the range.
  EXPECT_GT(angle, 30);
  EXPECT_LT(angle, 40);
}

// An animator holds its first two layers inside itself and the rest beside them, each with the stills that its fades
// start from: one of three layers that fades in each, and is handed a controller of one layer mid-fade and then its
// own again, shows what one that kept its own shows.
TEST_F(AnimationTest, ALayerBeyondTheSecondFadesFromItsOwnStillsAcrossAChangeOfController) {
  Content::AddFile("animation/test_one_layer.yaml", R"(
type: AnimatorController
clips: {Turn: {length: 1, loop: true, tracks: {body.ry: 30}}}
layers: {Base: {states: {Turn: {}}}}
)");
  Content::AddFile("animation/test_three_layers.yaml", R"(
type: AnimatorController
clips:
  Rest: {length: 1, loop: true, tracks: {}}
  Turn: {length: 1, loop: true, tracks: {body.ry: 30}}
  Face: {length: 1, loop: true, tracks: {body.ry: 90}}
  Lift: {length: 1, loop: true, tracks: {armR.rx: 40}}
  Drop: {length: 1, loop: true, tracks: {armR.rx: -40}}
  Bend: {length: 1, loop: true, tracks: {legL.rx: 20}}
  Kick: {length: 1, loop: true, tracks: {legL.rx: 80}}
layers:
  Base: {states: {Turn: {}, Face: {}}}
  Arms: {states: {Lift: {}, Drop: {}}}
  Legs: {states: {Bend: {}, Kick: {}}}
)");
  // One animator goes through the change of controller, and the other only does the final fades,
  // as the measure for it.
  const auto swapped = MakeRig("test_three_layers");
  const auto kept = MakeRig("test_three_layers");
  // Takes one state name for each layer, in the layers' order, and fades to it over 1 s.
  const auto fadeEach = [](const Ref<Animator>& animator, const std::array<const char*, 3>& states) {
    for (int layer = 0; layer < 3; ++layer) animator->CrossFade(states[layer], 1, layer);
  };
  Step();
  fadeEach(swapped, {"Face", "Drop", "Kick"});
  Step(3);
  // Swapped after three frames of the fades, so the stills of all three layers are in use when two
  // of the layers go away.
  swapped->SetController(Assets::Load<AnimatorController>("animation/test_one_layer"));
  Step(2);
  swapped->SetController(Assets::Load<AnimatorController>("animation/test_three_layers"));
  ASSERT_EQ(swapped->LayerCount(), 3);
  // Lets the restored controller show its first states, from which the fades below must start, as
  // they do for the other animator.
  Step();
  for (const auto& animator : {swapped, kept}) fadeEach(animator, {"Face", "Drop", "Kick"});
  // Five frames are 0.1 s, a tenth of the way in time.
  Step(5);
  // Each bone a few frames into its layer's fade, from the clip that its layer left.
  const struct {
    const char* bone;
    float from, to;
    int axis;
  } fades[] = {{"body", 30, 90, 1}, {"armR", 40, -40, 0}, {"legL", 20, 80, 0}};
  for (const auto& [bone, from, to, axis] : fades) {
    const auto angle = [bone, axis](const Ref<Animator>& animator) {
      const Vector3 euler = animator->GetTransform()->FindDescendant(bone)->LocalEulerAngles();
      const float degrees = axis == 0 ? euler.x : euler.y;
      // Euler angles may come back as 0 to 360, so 320 is read as -40 and lies on the line between
      // `from` and `to`.
      return degrees > 180 ? degrees - 360 : degrees;
    };
    for (const auto& animator : {swapped, kept}) {
      // The share of the way covered, whichever way the bone turns: a leg at 26 gives (26 - 20) /
      // 60 = 0.1, and an arm at 32 gives (32 - 40) / -80 = 0.1.
      const float done = (angle(animator) - from) / (to - from);
      // A leg that began its fade at 0 and not at 20 would give a share below zero, and a fade
      // that had not begun would give 0.
      EXPECT_GT(done, 0.01f) << bone;
      EXPECT_LT(done, 0.5f) << bone;
    }
  }
}

/// Two blobs before the main camera: one that always animates, and one that culls.
class CullingTest : public AnimationTest {
 protected:
  void SetUp() override {
    AnimationTest::SetUp();
    const Ref<SceneObject> eye = SceneObject::Create("eye");
    // Being seen is judged by the main camera, so without this tag there would be none to judge
    // by.
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->GetTransform()->SetPosition({0, 1, -10});
    const char* blob = R"(
Animator: {controller: animation/blob}
model: {rig: blob, palette: {goo: 5ccb4a}, parts: {body: [ball 1 1 1 goo]}}
)";
    always = Make(blob)->GetComponent<Animator>();
    culled = Make(blob)->GetComponent<Animator>();
    // The only difference between the two, so any difference in pose comes from culling.
    culled->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  }

  static Ref<Transform> Head(const Ref<Animator>& animator) { return animator->GetTransform()->FindDescendant("head"); }
  // Compares local poses, as the tests move the culled blob away from the other one.
  void ExpectTheSamePose() const {
    EXPECT_EQ(Head(culled)->LocalPosition(), Head(always)->LocalPosition());
    EXPECT_EQ(Head(culled)->LocalRotation(), Head(always)->LocalRotation());
  }

  Ref<Animator> always, culled;
};

TEST_F(CullingTest, OutOfTheMainCamerasSightACullingAnimatorPlaysOnWithoutPosing) {
  Step(3);
  ExpectTheSamePose();

  // It looks whether it is seen every eight frames.
  culled->GetTransform()->SetPosition({1000, 0, 0});
  // Eight frames are sure to hold one of those looks, whatever frame the last one fell on.
  Step(8);
  // The pose that it stopped in, which must still be there ten frames later while the other blob
  // has moved on.
  const Vector3 left = Head(culled)->LocalPosition();
  Step(10);
  EXPECT_EQ(Head(culled)->LocalPosition(), left);
  EXPECT_NE(Head(always)->LocalPosition(), left);
  // Only the posing stops: the clip's time runs on in step, and that is what lets it catch up
  // later.
  EXPECT_EQ(culled->GetCurrentStateInfo().normalizedTime, always->GetCurrentStateInfo().normalizedTime);

  // Back in sight, it shows where its clip has got to.
  culled->GetTransform()->SetPosition({0.5f, 0, 0});
  Step(8);
  ExpectTheSamePose();
}

TEST_F(CullingTest, SeenAgainMidFadeItShowsTheFadeFromWhereItsClipHadGot) {
  Step(3);
  culled->GetTransform()->SetPosition({1000, 0, 0});
  // Long enough for the bones to be left far behind the clip, so a fade from the last pose shown
  // would differ from one that starts where the clip is.
  Step(40);

  // The fade begins unseen, and is half done as it comes back into sight.
  for (const Ref<Animator>& animator : {always, culled}) animator->CrossFade("Run", 1);
  Step(22);
  culled->GetTransform()->SetPosition({0.5f, 0, 0});
  // 22 and 8 frames make 0.6 s of the 1 s fade, so it is still under way when the poses are
  // compared.
  Step(8);
  EXPECT_EQ(culled->GetCurrentStateInfo().name, "Run");
  ExpectTheSamePose();
}

TEST_F(AnimationTest, OutOfSightACullingAnimatorStillSendsItsEventsAndSetsItsFields) {
  const Ref<SceneObject> eye = SceneObject::Create("eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  eye->GetTransform()->SetPosition({0, 1, -10});
  const auto object = Make(R"(
SignalProbe: {}
Animator:
  cullingMode: CullUpdateTransforms
  controller:
    clips:
      Loop: {length: 0.1, loop: true, tracks: {self.SignalProbe.level: {linear: [0, 10]}},
             events: [[0, Hear, start], [0.05, Hear, middle]]}
    layers: {Base: {states: {Loop: {}}}}
model: {rig: blob, palette: {goo: 5ccb4a}, parts: {body: [ball 1 1 1 goo]}}
)");
  // Moved away before the first frame, so the animator does not get to play in sight first.
  object->GetTransform()->SetPosition({1000, 0, 0});
  const auto probe = object->GetComponent<SignalProbe>();
  Step(9);
  EXPECT_THAT(probe->heard, ElementsAre("start", "middle", "start", "middle"));
  const float level = probe->level;
  // Two frames are less than the five of a lap, so the field cannot have come round to the same
  // value: it goes from about 8 to about 2.
  Step(2);
  EXPECT_NE(probe->level, level) << "a clip that sets fields is shown unseen";
}

TEST_F(AnimationTest, ClipEventsFireOncePerLap) {
  const auto probe = Make(R"(
SignalProbe: {}
Animator:
  controller:
    clips: {Loop: {length: 0.1, loop: true, events: [[0, Hear, start], [0.05, Hear, middle]]}}
    layers: {Base: {states: {Loop: {}}}}
)")
                         ->GetComponent<SignalProbe>();
  // Nine frames are 0.18 s, just short of two laps: `start` comes at 0 and 0.1 s, `middle` at 0.05
  // and 0.15 s. A tenth frame would reach 0.2 s and begin a third lap.
  Step(9);
  EXPECT_THAT(probe->heard, ElementsAre("start", "middle", "start", "middle"));
}

TEST_F(AnimationTest, AnEventMayReplaceTheControllerOrDestroyTheObjectThatPlaysIt) {
  Content::AddFile("animation/test_next.yaml", R"(
type: AnimatorController
clips: {Next: {length: 0.1, events: [[0, Hear, next]]}}
layers: {Base: {states: {Next: {}}}}
)");
  // Both layers play the clip whose first event replaces the controller, so the swap happens while
  // a second layer's events are still due.
  const auto swapping = Make(R"(
SignalProbe: {}
Animator:
  controller:
    clips: {Once: {length: 0.1, events: [[0, Act, animation/test_next], [0, Hear, same frame]]}}
    layers: {Base: {states: {Once: {}}}, Top: {states: {Once: {}}}}
)");
  const auto probe = swapping->GetComponent<SignalProbe>();
  Step(3);
  // The frame's events all come from the controller that made them, once for each layer.
  EXPECT_THAT(probe->heard, ElementsAre("same frame", "same frame", "next"));

  // The same three events for both kinds of player; the middle one destroys the object, so the
  // third must not arrive.
  for (const char* player : {"Animator: {controller: {clips: {Once: {length: 0.1, events: [[0, Hear, before], "
                             "[0, Act, vanish], [0, Hear, after]]}}, layers: {Base: {states: {Once: {}}}}}}",
                             "PlayableDirector: {playOnEnable: true, timeline: {length: 0.1, loop: true, events: "
                             "[[0, Hear, before], [0, Act, vanish], [0, Hear, after]]}}"}) {
    // The first letter of the YAML, A or P, keeps the two files apart.
    const std::string name = fmt::format("test/vanishing_{}", player[0]);
    Content::AddFile(name + ".yaml", fmt::format("SignalProbe: {{}}\n{}\n", player));
    const Ref<SceneObject> vanishing = Instantiate(Assets::Load<SceneObject>(name));
    // Held, so that what it heard can be read once its object has gone.
    const Shared<SignalProbe> heard = vanishing->GetComponent<SignalProbe>();
    // Far more than one lap of 0.1 s, so a looping timeline that lived on would be heard again.
    Step(10);
    // The reference turns false once its object is destroyed.
    EXPECT_FALSE(vanishing) << player;
    EXPECT_THAT(heard->heard, ElementsAre("before")) << player;
  }
}

TEST_F(AnimationTest, ASignalsWholeNumberIsCutTowardsZeroAndSaturates) {
  const auto probe = Make(R"(
SignalProbe: {}
Animator:
  controller:
    clips: {Once: {length: 0.1, events: [[0, Count, "2.7"], [0, Count, "-2.7"], [0, Count, "1e12"], [0, Count, "-1e12"]]}}
    layers: {Base: {states: {Once: {}}}}
)")
                         ->GetComponent<SignalProbe>();
  // One frame is enough, as the four events all lie at 0.
  Step();
  // -2.7 becomes -2 and not -3, so this is no rounding down; 1e12 does not fit in an int, and
  // stops at the limit on its side.
  EXPECT_THAT(probe->counted, ElementsAre(2, -2, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()));
}

TEST_F(AnimationTest, ATimelineDrivesFieldsSignalsAndTheCameraThenStops) {
  const auto object = Make(R"(
SignalProbe: {}
PlayableDirector:
  timeline:
    length: 1
    tracks: {self.SignalProbe.level: {linear: [0, 10]}, self.SignalProbe.tint.a: [1, 0], closeUp.active: {0: 0, 0.5: 1}}
    events: [[0, Hear, first], [1, Hear, last]]
  shots: [[0.5, closeUp]]
children: [{name: closeUp, position: [1, 2, 3], VirtualCamera: {priority: 0}}, {name: wide, VirtualCamera: {}}]
)");
  const auto director = object->GetComponent<PlayableDirector>();
  const auto probe = object->GetComponent<SignalProbe>();
  // The brain sits on an object of its own, and its transform takes the place of the active
  // virtual camera.
  const auto brain = SceneObject::Create()->AddComponent<CameraBrain>();
  director->BindCameraBrain(brain);
  // Put in the same list as the events, so that the order of the two can be checked: the last
  // event comes before the stop.
  director->Stopped.Subscribe(probe, [&] { probe->Hear("stopped"); });
  director->Play();
  // 30 frames are 0.6 s, past the 0.5 s at which the close-up is switched on and its shot begins.
  Step(30);
  EXPECT_NEAR(probe->level, 6, 1e-3f);
  EXPECT_EQ(brain->GetTransform()->Position(), Vector3(1, 2, 3));
  // 1.1 s in all, so the timeline has passed its end at 1 s.
  Step(25);
  // The value of the end itself: it neither runs past 10 nor falls back to 0 when the timeline
  // stops.
  EXPECT_EQ(probe->level, 10);
  EXPECT_EQ(probe->tint, Color::White.WithAlpha(0));
  EXPECT_THAT(probe->heard, ElementsAre("first", "last", "stopped"));
  // With the shot over, the brain goes back to the camera that it would choose by itself, and gets
  // there by a blend and not a cut.
  EXPECT_EQ(brain->ActiveCamera()->Name(), "wide");
  EXPECT_TRUE(brain->IsBlending());
}

TEST_F(AnimationTest, TheCheckTellsAShotWhoseCameraIsNotThere) {
  // One prefab to a line, so the line number in a report tells which one it is about.
  Content::AddFile("prefabs/test/timelines.set.yaml",
                   "fine: {PlayableDirector: {shots: [[0, far]]}, children: [{name: far, VirtualCamera: {}}]}\n"
                   "missing: {PlayableDirector: {shots: [[0, far], [1, near]]}, children: [{name: far}]}\n"
                   "itself: {PlayableDirector: {shots: [[2, self]]}}\n");
  // Exactly two reports are expected, so `fine` must give none. In `missing` the child `far`
  // exists but has no `VirtualCamera`, which counts as not being there; `self` fails for the same
  // reason.
  EXPECT_THAT(ContentCheck::Run("prefabs/test"),
              UnorderedElementsAre(HasSubstr("timelines.set.yaml:2: PlayableDirector: the shot at 0 s names 'far'"),
                                   HasSubstr("timelines.set.yaml:3: PlayableDirector: the shot at 2 s names 'self'")));
}

TEST_F(AnimationTest, AVirtualCameraFollowsWithDampingInsideItsConfiner) {
  const auto target = SceneObject::Create()->GetTransform();
  const auto camera = SceneObject::Create()->AddComponent<VirtualCamera>();
  camera->follow = target;
  camera->damping = Vector3::One;
  // 8 wide about the origin, which leaves x from -4 to 4.
  camera->confiner = MakeBox({}, {8, 100, 100});
  Step();
  // With no offset given, the camera stands 10 units behind its target along z.
  EXPECT_EQ(camera->View().position, Vector3(0, 0, -10));
  target->SetPosition({20, 0, 0});
  Step(5);
  // After 0.1 s the damped camera is on its way; without damping it would already be at the
  // confiner's edge.
  EXPECT_THAT(camera->View().position.x, testing::AllOf(testing::Gt(1), testing::Lt(2)));
  StepSeconds(3);
  // It comes to rest at the edge, 4, and not at the target's 20.
  EXPECT_NEAR(camera->View().position.x, 4, 0.01f);
}

TEST_F(AnimationTest, RigOffsetsDoNotPileUp) {
  const auto bone = SceneObject::Create();
  bone->AddComponent<Lift>();
  const auto rig = bone->AddComponent<RigBuilder>();
  Step(5);
  // The bone stands at 1 after five frames; offsets that piled up would have brought it to 5.
  EXPECT_EQ(bone->GetTransform()->Position().y, 1);
  rig->SetEnabled(false);
  // Disabling the rig puts the bone back at once, with no frame in between.
  EXPECT_EQ(bone->GetTransform()->Position().y, 0);
}

TEST_F(AnimationTest, ASplineFindsItsClosestPointAcrossTheSeam) {
  const auto path = SceneObject::Create()->AddComponent<SplinePath>();
  // A closed square whose position along the path counts waypoints: 2 is the third corner, and 3
  // to 4 is the side that leads back to the first.
  path->waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  path->looped = true;
  EXPECT_EQ(path->EvaluatePosition(2), Vector3(10, 0, 10));
  // The point lies just before the seam, next to the waypoint at 0, so a search that left out the
  // closing side would end up elsewhere.
  EXPECT_NEAR(path->FindClosestPoint(path->EvaluatePosition(3.97f)), 3.97f, 0.01f);
}

TEST_F(AnimationTest, MistakesInAControllerAreReported) {
  // Each text holds one mistake: three unknown names, an unknown track, keys out of order in time,
  // a clip of no length, and a weight above 1.
  for (const char* mistake :
       {"layers: {A: {states: {S: {when: Nothing}}}}", "layers: {A: {states: {S: {next: Nowhere}}}}",
        "layers: {A: {states: {S: {clip: Missing}}}}", "clips: {C: {tracks: {body.q: [1]}}}",
        "clips: {C: {tracks: {body.x: {0.5: 1, 0.2: 0}}}}", "clips: {C: {length: 0}}",
        "layers: {A: {weight: 1.5, states: {S: {}}}}"}) {
    EXPECT_THROW(YamlNode::Parse(mistake).As<Shared<AnimatorController>>(), ContentError) << mistake;
  }
}

TEST_F(AnimationTest, AWalkOfTheRunningGoesOverThemAsTheyStoodWhenItBegan) {
  std::map<std::string, Ref<SignalProbe>> probes;
  RunningList<SignalProbe> running;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    probes[name] = SceneObject::Create(name)->AddComponent<SignalProbe>();
    // Only a, b and c run from the start; d and e are kept back to be added in the middle of a
    // walk.
    if (std::string_view(name) < "d") running.Add(probes[name].Get());
  }
  // Starts a walk of its own and gives the names in the order seen, also when called from inside
  // another walk.
  const auto walk = [&running] {
    std::string seen;
    running.ForEach([&seen](SignalProbe& probe) { seen += probe.GetSceneObject()->name; });
    return seen;
  };
  std::string seen;
  running.ForEach([&](SignalProbe& probe) {
    const std::string name = probe.GetSceneObject()->name;
    seen += name;
    if (name == "a") {
      // Taken out and put back at the end, still enabled: seen in its old place, once.
      running.Remove(probes["b"].Get());
      running.Add(probes["b"].Get());
      // Added while the outer walk is under way, so that walk passes it by, while one begun later
      // sees it.
      running.Add(probes["d"].Get());
      Destroy(probes["c"]->GetSceneObject());
      running.Remove(probes["c"].Get());
    }
    if (name == "b") {
      // This inner walk begins after the changes made at a, so it goes over the list as it stands
      // now, without c and with d.
      seen += "(" + walk() + ")";
      running.Add(probes["e"].Get());
    }
  });
  // The outer walk sees a and b and neither c, which was taken out, nor d, which came late. The
  // inner one sees a, b and d.
  EXPECT_EQ(seen, "ab(abd)");
  // With no walk open, the changes have all settled: b is there once, and e follows d.
  EXPECT_EQ(walk(), "abde");
}

}  // namespace
}  // namespace engine
