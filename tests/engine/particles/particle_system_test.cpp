#include "engine/particles/particle_system.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/prefabs.h"
#include "engine/async/time.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  static Ref<ParticleSystem> Spawn(std::string_view yaml) {
    return EngineTest::Spawn(yaml)->GetComponentInChildren<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, ABurstEndsWithItsChildrenAndReplaysWhenReactivated) {
  const auto system = Spawn("particles: [{burst: 5, life: .1, duration: .1}, {burst: 2, life: 1, delay: .2}]");
  const RandomSource gameStream = Random::Source();
  Step();
  EXPECT_EQ(system->ParticleCount(), 5);
  StepSeconds(0.5f);
  EXPECT_FALSE(system->IsAlive(false));
  EXPECT_TRUE(system->IsAlive());
  StepSeconds(1);
  EXPECT_FALSE(system->IsAlive());

  system->GetSceneObject()->SetActive(false);
  system->GetSceneObject()->SetActive(true);
  Step();
  EXPECT_EQ(system->ParticleCount(), 5);
  EXPECT_EQ(RandomSource(gameStream).NextBits(), Random::Source().NextBits());
}

// A circle scaled with no radius still starts its particles round its rim: started at its middle, flames meant to ring
// a spot would rise from one point.
TEST_F(ParticleSystemTest, AShapeIsAsWideAsItsRadiusAndScalingOneOfNoneIsAMistake) {
  const auto farthest = [](const Ref<ParticleSystem>& system) {
    float reach = 0;
    for (const Particle& particle : system->Particles()) reach = std::max(reach, particle.position.Magnitude());
    return reach;
  };
  const Ref<ParticleSystem> wide = Spawn("particles: {burst: 50, life: 1, speed: 0, shape: Circle, radius: 2}");
  Step();
  EXPECT_GT(farthest(wide), 1.5f);
  EXPECT_LE(farthest(wide), 2);
  EXPECT_THROW(Spawn("particles: {burst: 50, life: 1, shape: Circle, shapeScale: [2, 0, 2]}"), std::exception);
  EXPECT_NO_THROW(Spawn("particles: {burst: 50, life: 1, shape: Box, shapeScale: [2, 1, 2]}"))
      << "a box is as wide as its scale";
}

TEST_F(ParticleSystemTest, APauseHoldsTheEmissionAndAStopEndsItKeepingWhatFlies) {
  const auto system = Spawn("particles: {rate: 10, life: 100}");
  StepSeconds(2.05f);
  EXPECT_EQ(system->ParticleCount(), 20);
  system->Pause();
  StepSeconds(1);
  system->Play();
  StepSeconds(1);
  EXPECT_EQ(system->ParticleCount(), 30);
  system->Stop();
  StepSeconds(1);
  EXPECT_EQ(system->ParticleCount(), 30);
  system->Stop(true, ParticleStop::StopEmittingAndClear);
  EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticleSystemTest, EmittedParticlesCanBeSteeredWhileTheGameIsPaused) {
  const auto system = Spawn("particles: {playOnAwake: false, unscaled: true, max: 2, life: 5}");
  Time::SetTimeScale(0);
  system->Emit({.position = Vector3::Up}, 3);
  ASSERT_EQ(system->ParticleCount(), 2);
  system->Particles()[0].remainingLifetime = 0;
  system->Particles()[1].velocity = {50, 0, 0};
  Step();
  ASSERT_EQ(system->ParticleCount(), 1);
  EXPECT_EQ(system->Particles()[0].position, Vector3(1, 1, 0));
}

// A frame that nothing reads the particles in leaves the steps that only their speeds and drag take for later: read
// after them, they are where a system read in every frame has them, to the bit, and so is one emitted while steps
// wait; a system that gravity pulls, or whose particles bounce off the floor, takes its steps at once.
TEST_F(ParticleSystemTest, StepsThatWaitForTheParticlesToBeReadLeaveThemWhereEveryStepWould) {
  for (const char* pull : {"", ", gravity: 4", ", bounce: .5"}) {
    const std::string yaml = fmt::format("particles: {{playOnAwake: false, drag: 3, life: 1, max: 10{}}}", pull);
    const Ref<ParticleSystem> readEachFrame = Spawn(yaml), readAtTheEnd = Spawn(yaml);
    for (const Ref<ParticleSystem>& system : {readEachFrame, readAtTheEnd}) {
      for (const float life : {0.1f, 0.3f, 0.5f}) {
        system->Emit({.position = Vector3{life, 1, 0}, .velocity = Vector3{3, -8 * life, -2}, .startLifetime = life},
                     1);
      }
    }
    for (int frame = 0; frame < 40; ++frame) {
      Step();
      if (frame == 5) {
        for (const Ref<ParticleSystem>& system : {readEachFrame, readAtTheEnd}) {
          system->Emit({.position = Vector3::Up, .velocity = Vector3{1, -1, 0}, .startLifetime = 0.2f}, 1);
        }
      }
      // Handed out to be changed, they are moved at once in the next step; the others end as the longest life does.
      EXPECT_EQ(readAtTheEnd->IsAlive(false), !readEachFrame->Particles().empty()) << frame << pull;
      if (frame % 10 != 9) continue;
      const std::vector<Particle>& late = std::as_const(*readAtTheEnd).Particles();
      const std::vector<Particle>& early = readEachFrame->Particles();
      ASSERT_EQ(late.size(), early.size()) << frame << pull;
      for (size_t i = 0; i < late.size(); ++i) {
        EXPECT_EQ(late[i].position, early[i].position) << frame << pull;
        EXPECT_EQ(late[i].velocity, early[i].velocity) << frame << pull;
        EXPECT_EQ(late[i].remainingLifetime, early[i].remainingLifetime) << frame << pull;
      }
    }
    EXPECT_FALSE(readAtTheEnd->IsAlive(false)) << "the longest life has ended" << pull;
  }
}

// The step passes over a system that has gone still, until something makes it play again.
TEST_F(ParticleSystemTest, AStillSystemMovesAgainWhenItEmitsPlaysOrIsStoppedWithParticlesLeft) {
  const auto system = Spawn("particles: {burst: 2, life: .5, duration: .1}");
  Step();
  ASSERT_EQ(system->ParticleCount(), 2);
  StepSeconds(1);
  ASSERT_FALSE(system->IsPlaying());

  system->Emit({.startLifetime = 1.f}, 1);
  StepSeconds(0.5f);
  ASSERT_EQ(system->ParticleCount(), 1);
  EXPECT_LT(system->Particles()[0].remainingLifetime, 0.6f);
  StepSeconds(1);
  ASSERT_FALSE(system->IsPlaying());

  system->Play();
  Step();
  EXPECT_EQ(system->ParticleCount(), 2);
  system->Pause();
  StepSeconds(1);
  EXPECT_EQ(system->ParticleCount(), 2);
  // Stopping lets what is in the air fly on, paused or not.
  system->Stop();
  StepSeconds(1);
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ABounceIsToldOnceTheParticlesHaveMovedSoThatItsListenerMayEmitMore) {
  const auto system = Spawn("particles: {burst: 20, rate: 0, life: 5, speed: 0, gravity: 10, bounce: .5, max: 2000}");
  Step();
  int bounces = 0;
  system->Bounced.Subscribe(system, [&](Vector3 at) {
    ++bounces;
    EXPECT_GE(at.y, 0);
    system->Emit({}, 100);
  });
  StepSeconds(1);
  EXPECT_GT(bounces, 0);
  EXPECT_GT(system->ParticleCount(), 20);
  for (const Particle& particle : system->Particles()) EXPECT_TRUE(std::isfinite(particle.position.y));
}

TEST_F(ParticleSystemTest, ShowsOnACanvas) {
  Spawn(
      "{Canvas: {}, children: [{name: burst, UiParticle: {}, particles: {rate: 50, local: true, size: 200, colour: "
      "'#00ff00'}}]}");
  Step(5);
  const Bitmap picture = Graphics::Screenshot();
  EXPECT_EQ(picture.GetPixel(270 + 40, 480), Color::Green);
  EXPECT_EQ(picture.GetPixel(270 + 60, 480), Color::Black);
}

}  // namespace
}  // namespace engine
