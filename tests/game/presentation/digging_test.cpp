#include "engine/animation/animator.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/presentation/scripts/digging_animation_vfx.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// A one-second dig, with a spot for each of two chapters.
constexpr char kDigging[] = R"(
DiggingAnimationVFX: {_playableDirector: ., _defaultPoint: defaultSpot, _points: [firstSpot, secondSpot]}
PlayableDirector:
  timeline: {length: 1, events: [{time: 1, call: SetEndDigging}]}
  cues: [{time: 0, on: Player, play: Dig}]
children: [{name: defaultSpot}, {name: firstSpot}, {name: secondSpot}]
)";

// Both clips loop, so neither state ends by itself.
constexpr char kHero[] = R"(
Animator:
  controller:
    clips: {Idle: {length: 1, loop: true}, Dig: {length: 1, loop: true}}
    layers: {Base: {states: {Idle: {}, Dig: {}}}}
)";

class DiggingTest : public EngineTest {
 protected:
  // The members below are already spawned when this body runs, so Init can take the hero.
  DiggingTest() { digging->Init(hero); }

  Ref<DiggingAnimationVFX> digging = Spawn(kDigging)->GetComponent<DiggingAnimationVFX>();
  Ref<Animator> hero = Spawn(kHero)->GetComponent<Animator>();
};

TEST_F(DiggingTest, TheHeroDigsUntilTheTimelineEndsItAndASecondDigStartsOver) {
  Task<> dig = digging->PlayAndWaitAsync();
  Step();
  EXPECT_TRUE(hero->GetCurrentStateInfo().IsName("Dig"));
  StepSeconds(0.5f);
  EXPECT_FALSE(dig.IsCompleted());

  // Puts the hero back to idle, so that he digs again only if the restarted timeline plays its cue
  // at 0 once more.
  hero->Play("Idle");
  dig = digging->PlayAndWaitAsync();
  Step();
  EXPECT_TRUE(hero->GetCurrentStateInfo().IsName("Dig"));
  // Had the second dig carried on from the first, it would stand at about 0.5 + 0.7 = 1.2 seconds,
  // past the end at 1. Started over, it is at 0.7, and the next wait takes it to 1.1.
  StepSeconds(0.7f);
  EXPECT_FALSE(dig.IsCompleted()) << "The second dig went on from where the first had got to";
  StepSeconds(0.4f);
  EXPECT_TRUE(dig.IsCompleted());
}

TEST_F(DiggingTest, AChapterWithoutASpotOfItsOwnGetsTheDefaultOne) {
  // Chapters count from 0, so with two spots both -1 and 2 fall outside the list.
  const struct {
    int chapter;
    const char* spot;
  } cases[] = {{-1, "defaultSpot"}, {0, "firstSpot"}, {1, "secondSpot"}, {2, "defaultSpot"}};
  for (const auto& [chapter, spot] : cases)
    EXPECT_EQ(digging->GetPointByChapter(chapter)->GetSceneObject()->name, spot) << "chapter " << chapter;
}

}  // namespace
}  // namespace torvane
