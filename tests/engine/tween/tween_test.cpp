#include <gmock/gmock.h>

#include "engine/async/scope.h"
#include "engine/async/time.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_state.h"
#include "engine/tween/tweens.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class TweenTest : public EngineTest {
 protected:
  Action<> Note(std::string text) {
    return {kNoOwner, [this, text] { notes.push_back(text); }};
  }
  Tween ValueTo(float end, float duration) {
    return Tweens::To(owner, [this] { return value; }, [this](float now) { value = now; }, end, duration);
  }

  Ref<SceneObject> owner = SceneObject::Create();
  std::vector<std::string> notes;
  float value = 0;
};

TEST_F(TweenTest, EveryEaseEndsOnExactlyTheEndValueAndHasNoJump) {
  for (const Ease ease : EnumValues<Ease>()) {
    value = 0.1f;
    const Tween tween = ValueTo(0.7f, 0.13f).SetEase(ease);
    StepSeconds(0.2f);
    EXPECT_EQ(value, 0.7f) << EnumName(ease);
    EXPECT_FALSE(tween.IsActive());
    for (int i = 0; i < 1000; ++i)
      ASSERT_NEAR(EvaluateEase(ease, i / 1000.f), EvaluateEase(ease, (i + 1) / 1000.f), 0.05f) << EnumName(ease);
    // An In form starts slowly, an Out form ends slowly, and an InOut form is halfway at half time.
    const std::string name = EnumName(ease);
    if (name.starts_with("InOut")) {
      EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f) << name;
    } else if (name.starts_with("In")) {
      EXPECT_LT(EvaluateEase(ease, 0.25f), 0.25f) << name;
    } else if (name.starts_with("Out")) {
      EXPECT_GT(EvaluateEase(ease, 0.75f), 0.75f) << name;
    }
  }
}

TEST_F(TweenTest, PlayedBackwardFiresItsCallbacksInReverse) {
  const Tween sequence = Tweens::Sequence(owner).SetAutoKill(false);
  sequence.AppendCallback(Note("a")).AppendCallback(Note("b")).Append(ValueTo(1, 0.2f)).AppendCallback(Note("c"));
  sequence.Append(ValueTo(5, 0.2f)).AppendCallback(Note("d")).OnComplete(Note("complete")).OnRewind(Note("rewound"));
  Await(sequence.WaitForCompletion());
  EXPECT_EQ(value, 5);
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("a", "b", "c", "d", "complete"));

  sequence.PlayBackwards();
  Await(sequence.WaitForCompletion());
  EXPECT_EQ(value, 0);
  EXPECT_THAT(notes, ElementsAre("d", "c", "b", "a", "rewound"));
  EXPECT_FALSE(sequence.IsPlaying());
}

TEST_F(TweenTest, LoopsRepeatOrSwingBack) {
  Tweens::Sequence(owner).AppendCallback(Note("lap")).Append(ValueTo(1, 0.03f)).SetLoops(3);
  StepSeconds(0.2f);
  EXPECT_THAT(notes, ElementsAre("lap", "lap", "lap"));

  ValueTo(3, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Step(15);
  EXPECT_NEAR(value, 2, 1e-4f);
  Step(10);
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, AKeptSequenceRestartsRewindsAndCompletes) {
  const Tween sequence =
      Tweens::Sequence(owner).Append(ValueTo(1, 0.1f)).AppendCallback(Note("inner")).SetAutoKill(false).Pause();
  Step(10);
  EXPECT_EQ(value, 0);
  for (int play = 0; play < 2; ++play) {
    sequence.Restart();
    EXPECT_EQ(value, 0);
    Step(10);
    EXPECT_EQ(value, 1);
  }
  sequence.Rewind();
  sequence.OnComplete(Note("complete")).Complete();
  EXPECT_EQ(value, 1);
  EXPECT_THAT(notes, ElementsAre("inner", "inner", "complete"));
}

TEST_F(TweenTest, OnlyUnscaledTweensRunWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  Tweens::DelayedCall(owner, 0.1f, Note("scaled"));
  Tweens::DelayedCall(owner, 0.1f, Note("unscaled")).SetUnscaled();
  Step(10);
  EXPECT_THAT(notes, ElementsAre("unscaled"));
}

TEST_F(TweenTest, EndsWithItsOwnerOrFromItsOwnCallback) {
  Tween sequence = Tweens::Sequence(owner);
  sequence.AppendCallback({kNoOwner, [&] { sequence.Kill(); }}).AppendCallback(Note("after the kill"));
  const Tween move = Tweens::Move(owner->GetTransform(), Vector3::One, 1).OnComplete(Note("moved"));
  Step(2);
  Destroy(owner);
  StepSeconds(2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_THAT(notes, ElementsAre());
  move.Restart();
}

// A callback of the update may destroy an object whose tween the update has already moved on: the object is freed as
// the frame ends, and a jump in the next frame's update, before the tweens' own, must not show the tween through it.
TEST_F(TweenTest, AJumpOnATweenWhoseOwnerWasFreedSinceTheUpdateKillsItInstead) {
  const std::pair<const char*, std::function<void(const Tween&)>> jumps[] = {
      {"Kill(true)", [](const Tween& tween) { tween.Kill(true); }},
      {"Complete", [](const Tween& tween) { tween.Complete(); }},
      {"Goto", [](const Tween& tween) { tween.Goto(0.5f); }},
      {"Rewind", [](const Tween& tween) { tween.Rewind(); }},
      {"Restart", [](const Tween& tween) { tween.Restart(); }}};
  for (const auto& [name, jump] : jumps) {
    const Ref<SceneObject> doomed = SceneObject::Create();
    const Tween move = Tweens::Move(doomed->GetTransform(), Vector3::One, 1).OnKill(Note(name));
    Tweens::DelayedCall(owner, 0.01f, {kNoOwner, [doomed] { Destroy(doomed); }});
    Step();
    ASSERT_TRUE(doomed.IsEmpty() || !doomed.Get()) << name;
    jump(move);
    EXPECT_FALSE(move.IsActive()) << name;
    Step();
  }
  EXPECT_THAT(notes, ElementsAre("Kill(true)", "Complete", "Goto", "Rewind", "Restart"));
}

// The update walks the tweens in place, so what its callbacks launch and kill must not upset the walk.
TEST_F(TweenTest, TweensLaunchedFromTheUpdatePlayFromTheNextOneAndThoseKilledStopAtOnce) {
  const Ref<SceneObject> other = SceneObject::Create();
  Tweens::DelayedCall(owner, 0.01f, {kNoOwner, [&] {
                                       ValueTo(1, 0.1f).SetEase(Ease::Linear).OnStart(Note("launched"));
                                       Tweens::Kill(other);
                                       notes.push_back(Tweens::IsTweening(owner) ? "still tweening" : "none left");
                                     }});
  Tweens::DelayedCall(other, 0.01f, Note("killed before its turn"));
  Tweens::DelayedCall(owner, 0.01f, Note("after"));
  Step();
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("still tweening", "after"));
  EXPECT_EQ(value, 0);
  Step();
  EXPECT_THAT(notes, ElementsAre("launched"));
  EXPECT_GT(value, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(Tweens::IsTweening(owner));
}

// The walk moves the living tweens down over the dead ones: a look at the list from a callback sees each once.
TEST_F(TweenTest, TheUpdatesCallbacksSeeEachLivingTweenOnce) {
  ValueTo(1, 1).Kill();
  size_t living = 0;
  Tweens::DelayedCall(owner, 0.01f, {kNoOwner, [&] { living = TweenState::Roots().size(); }});
  ValueTo(1, 1);
  Step();
  EXPECT_EQ(living, 2);
}

// The update passes over the tweens that it left paused without reading them, until one is played or nested.
TEST_F(TweenTest, APausedTweenPlaysOnceWokenEvenByTheUpdateItselfAndEndsWithItsOwner) {
  Tween played;
  // Earlier in the update than the tween that it plays, which then moves in that same update.
  Tweens::DelayedCall(owner, 0.05f, {kNoOwner, [&] { played.Play(); }});
  played = ValueTo(1, 0.1f).SetEase(Ease::Linear).SetAutoKill(false).Pause();
  const Ref<SceneObject> other = SceneObject::Create();
  float otherValue = 0;
  Tweens::To(
      other, [&] { return otherValue; }, [&](float now) { otherValue = now; }, 1, 0.1f)
      .Pause()
      .OnKill(Note("killed with its owner"));
  Step(2);
  EXPECT_EQ(value, 0);
  Step();
  EXPECT_GT(value, 0);
  Destroy(other);
  Step();
  EXPECT_THAT(notes, ElementsAre("killed with its owner"));
  StepSeconds(0.2f);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(otherValue, 0);
  EXPECT_TRUE(played.IsActive());
}

// An asleep tween's owner is read again only when a lifetime that such a read has watched changes: a scope given to
// the owner after it fell asleep, and an owner freed as its last owner lets go, must still end it.
TEST_F(TweenTest, APausedTweenEndsWithAScopeGivenToItsOwnerWhileItSleptOrWithItsOwnerFreed) {
  const Shared<Object> holder = New<Object>();
  Tweens::DelayedCall(holder, 0.1f, Note("called")).Pause().OnKill(Note("killed with its owner's scope"));
  Shared<Object> freed = New<Object>();
  Tweens::DelayedCall(freed, 0.1f, Note("called")).Pause().OnKill(Note("killed with its freed owner"));
  Step(3);
  const auto scope = New<Scope>();
  scope->Adopt(holder);
  Destroy(SceneObject::Create());
  Step(2);
  EXPECT_THAT(notes, testing::IsEmpty());
  scope->MarkDestroyed();
  Step();
  EXPECT_THAT(notes, ElementsAre("killed with its owner's scope"));
  freed = nullptr;
  Step(2);
  EXPECT_THAT(notes, ElementsAre("killed with its owner's scope", "killed with its freed owner"));
}

// The paused ones wait apart from those that play: woken, by calls between updates or by a callback in the middle of
// one, each takes its place again among the others in the order in which they were launched.
TEST_F(TweenTest, WokenTweensPlayInTheOrderOfLaunchingAmongThoseThatNeverSlept) {
  const auto launch = [this](std::string name) { return ValueTo(1, 10).OnUpdate(Note(name)).SetAutoKill(false); };
  const Tween first = launch("first").Pause();
  Tween third;
  bool wake = false;
  const Tween second = ValueTo(1, 10).OnUpdate({kNoOwner, [&] {
                                                  notes.push_back("second");
                                                  if (!std::exchange(wake, false)) return;
                                                  third.Play();
                                                  first.Play();
                                                }});
  third = launch("third").Pause();
  const Tween fourth = launch("fourth").Pause();
  Step(2);
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("second", "second"));
  fourth.Play();
  first.Play();
  Step();
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("first", "second", "fourth"));
  first.Pause();
  Step(2);
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("second", "fourth", "second", "fourth"));
  // The third, woken after its place, plays in the same update; the first, whose place the update has passed, in the
  // next.
  wake = true;
  Step();
  EXPECT_THAT(std::exchange(notes, {}), ElementsAre("second", "third", "fourth"));
  Step();
  EXPECT_THAT(notes, ElementsAre("first", "second", "third", "fourth"));
}

TEST_F(TweenTest, APunchSwingsOutAndComesBack) {
  Tweens::PunchScale(owner->GetTransform(), Vector3::One, 0.2f);
  Step(5);
  EXPECT_NEAR(owner->GetTransform()->LocalScale().x, 2, 0.01f);
  Step(6);
  EXPECT_EQ(owner->GetTransform()->LocalScale(), Vector3::One);
}

}  // namespace
}  // namespace engine
