#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/effect_components.h"
#include "game/presentation/vfx/vfx_view.h"
#include "support/game/arena_test.h"

namespace torvane {
namespace {

/// Shells that turn back, weave or change their pace, watched step by step on an open floor.
class ShellPathsTest : public ArenaTest {
 protected:
  static constexpr float kStep = 0.02f;

  /// The numbers that an attack takes from its weapon's or monster's row.
  static void Arm(const Ref<Entity>& caster, const char* shell, float speed, float range) {
    ArmWithShell(Params(caster), shell,
                 {{"EnemyDMG", 50}, {"HeavyWeaponDMG", 50}, {"ShellSpeed", speed}, {"ShellRange", range}});
    Params(caster).SetInt("ShellQuantity", 1);
  }

  /// The shells in flight.
  static std::vector<Ref<ShellView>> Flying() {
    std::vector<Ref<ShellView>> shells = SceneManager::FindObjectsOfType<ShellView>();
    std::erase_if(shells, [](const Ref<ShellView>& shell) { return !shell->GetSceneObject()->ActiveInHierarchy(); });
    return shells;
  }

  /// Where the one shell in flight is after each step until it has gone; nothing if none flies within ten steps.
  std::vector<Vector3> Track(float seconds) {
    if (!StepUntil([] { return !Flying().empty(); }, 10 * kStep)) return {};
    std::vector<Vector3> path;
    for (float time = 0; time < seconds; time += kStep) {
      const auto shells = Flying();
      if (shells.empty()) break;
      EXPECT_EQ(shells.size(), 1);
      path.push_back(shells.front()->Position());
      StepSeconds(kStep);
    }
    return path;
  }

  /// The body, with its collider, and the view on it.
  static void Move(const Ref<Entity>& character, Vector3 position) {
    TransformOf(character)->Parent()->SetPosition(position);
  }

  static float Farthest(const std::vector<Vector3>& path) {
    float farthest = 0;
    for (const Vector3 point : path) farthest = std::max(farthest, point.z);
    return farthest;
  }

  /// How many blows the character has taken, all of one size.
  struct Blows {
    explicit Blows(float lost) : _last(lost) {}
    void Watch(float lost) {
      if (lost > _last + 0.01f) ++count;
      _last = lost;
    }
    int count = 0;

   private:
    float _last;
  };
};

TEST_F(ShellPathsTest, ABoomerangFliesItsReachOutAndTheSameBack) {
  // A shell starts 1.5 m ahead of the hero. At 20 m/s with a reach of 10 it turns after half a second, and at a
  // wall whose face is 5 m ahead it turns there and gets back only what it had flown.
  const struct {
    std::optional<float> wall;
    float farthest;
  } cases[] = {{std::nullopt, 11.5f}, {5.5f, 5}};
  for (const auto& [wall, farthest] : cases) {
    SCOPED_TRACE(wall.value_or(0));
    if (wall) AddWall({0, 0, *wall + 0.5f}, {6, 6, 1});
    Arm(hero, "HeroBoomerang", 20, 10);
    Cast("BoomerangThrow", hero);
    const std::vector<Vector3> path = Track(3);
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(Farthest(path), farthest, 0.95f);
    EXPECT_NEAR(path.back().z, 1.5f, 0.5f) << "it ends where it set off";
    EXPECT_NEAR(path.back().x, 0, 0.01f);
    if (!wall) EXPECT_NEAR(static_cast<float>(path.size()) * kStep, 1, 0.1f);
    StepSeconds(kStep);
    EXPECT_EQ(TickingEffects(), 0);
  }
}

TEST_F(ShellPathsTest, APassingBoomerangHitsOnTheWayOutAndBackButAnotherStopsAtItsFirstHit) {
  Content::AddFile("effects/test/BladeThrow.yaml", "{type: DistanceAttEffect, shellEffect: ReturningBladeShell}");
  const struct {
    const char* attack;
    int blows;
  } cases[] = {{"BoomerangThrow", 2}, {"BladeThrow", 1}};
  const Ref<Entity> monster = AddMonster({0, 0, 6});
  for (const auto& [attack, blows] : cases) {
    SCOPED_TRACE(attack);
    Arm(hero, "HeroBoomerang", 20, 10);
    Cast(attack, hero);
    Blows taken(Lost(monster));
    for (int step = 0; step < 75; ++step) {
      StepSeconds(kStep);
      taken.Watch(Lost(monster));
    }
    EXPECT_EQ(taken.count, blows);
    EXPECT_TRUE(Flying().empty());
  }
}

TEST_F(ShellPathsTest, ASteelChakramComesBackToTheHandAndReadiesTheHeavySpellGun) {
  const auto guns = hero->GetComponent<SpellGunComponent>();
  ASSERT_GE(guns->SpellGunUsings.size(), 2);
  auto& cooldown = guns->SpellGunUsings[1]->Parameters[SpellGunComponent::CurrentTimeAfterAttackMax];
  cooldown = 6;
  Arm(hero, "HeroChakram", 20, 8);
  Cast("SteelChakramThrow", hero);
  const std::vector<Vector3> path = Track(3);
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(Farthest(path), 9.5f, 0.5f);
  EXPECT_LT(path.back().WithY(0).Magnitude(), 1.5f) << "caught by the hero";
  EXPECT_LT(static_cast<float>(path.size()) * kStep, 1.2f);
  EXPECT_EQ(guns->SpellGunUsings[1]->Parameters[SpellGunComponent::CurrentTimeAfterAttackMax], 0);
}

TEST_F(ShellPathsTest, AChakramFindsAHandThatHasSteppedAsideWithinItsReachOnTheGround) {
  // It flies at shot height, three metres above the hero's feet: a reach of two is measured on the ground.
  Content::AddFile("effects/test/ShortReachChakram.yaml",
                   "{type: DistanceAttEffect, shellEffect: {type: SteelBoomerangShellEffect, magneticLockRange: 2, "
                   "trajectorySpeed: 9}}");
  Arm(hero, "HeroChakram", 20, 6);
  Cast("ShortReachChakram", hero);
  StepSeconds(0.2f);
  Move(hero, {1.5f, 0, 0});
  const std::vector<Vector3> path = Track(3);
  ASSERT_FALSE(path.empty());
  EXPECT_LT((path.back() - Vector3{1.5f, 0, 0}).WithY(0).Magnitude(), 1.5f) << "caught by the hero";
  EXPECT_LT(static_cast<float>(path.size()) * kStep, 1.2f);
}

TEST_F(ShellPathsTest, AChakramThatMissesTheHandFliesOnUntilAWallEndsIt) {
  AddWall({0, 0, -6}, {6, 6, 1});
  Arm(hero, "HeroChakram", 20, 6);
  Cast("SteelChakramThrow", hero);
  StepSeconds(0.3f);
  Move(hero, {8, 0, 0});
  const std::vector<Vector3> path = Track(3);
  ASSERT_FALSE(path.empty());
  EXPECT_NEAR(path.back().z, -5, 0.6f);
}

TEST_F(ShellPathsTest, AGhostlyDiskSpendsItsBouncesThenFliesHomeAndEndsAtTheHero) {
  AddWall({0, 0, 7}, {8, 6, 1});
  AddWall({0, 0, -7}, {8, 6, 1});
  Arm(hero, "HeroGhostDisc", 20, 30);
  Cast("GhostDiscThrow", hero);
  const std::vector<Vector3> path = Track(6);
  ASSERT_GE(path.size(), 3);
  int turns = 0;
  for (size_t i = 2; i < path.size(); ++i) {
    if ((path[i].z - path[i - 1].z) * (path[i - 1].z - path[i - 2].z) < 0) ++turns;
  }
  EXPECT_EQ(turns, 6) << "five bounces, then the turn for home";
  EXPECT_LT(path.back().WithY(0).Magnitude(), 1.5f) << "it ends at the hero";
  EXPECT_LT(static_cast<float>(path.size()) * kStep, 5.f) << "it never runs out of range";
}

TEST_F(ShellPathsTest, ForestSpiritsFlyByTheirOwnNumbersAndHitForTheOneTheirKeyNames) {
  const Ref<Entity> monster = AddMonster({0, 0, 8});
  Arm(hero, "HeroSpirit", 40, 5);
  Params(hero).SetFloat("MagicWeaponDMG", 70);
  Cast("ForestSpirits", hero);
  const std::vector<Vector3> path = Track(2);
  ASSERT_GE(path.size(), 3);
  EXPECT_NEAR((path[2].z - path[1].z) / kStep, 15, 0.5f) << "the spirits' own speed, not the caster's";
  StepSeconds(0.5f);
  EXPECT_EQ(Lost(monster), 70);
}

TEST_F(ShellPathsTest, ATracingShotFollowsTheCornersOfItsTelegraphAndEndsAtTheLast) {
  const Ref<Entity> monster = AddMonster({0, 0, 12});
  Arm(monster, "EnemyOrb", 10, 30);
  // Through walls too: nothing but the end of its corners stops it.
  AddWall({2, 0, 10}, {1, 6, 1});
  const std::vector<Vector3> corners = {{0, 3, 12}, {4, 3, 8}, {-2, 3, 4}};
  monster->AddComponent<BeforeAttackStateDataComponent>()->TargetBouncingShotData.Positions = corners;
  Cast("MonsterTracingShot", monster);
  const std::vector<Vector3> path = Track(4);
  ASSERT_FALSE(path.empty());
  const auto passes = [&](Vector3 corner) {
    return std::ranges::any_of(path, [&](Vector3 at) { return (at - corner).WithY(0).Magnitude() < 0.01f; });
  };
  EXPECT_TRUE(passes(corners[1]));
  EXPECT_TRUE(passes(corners[2]));
  EXPECT_LT((path.back() - corners[2]).WithY(0).Magnitude(), 0.01f);
  EXPECT_EQ(Lost(hero), 0);
}

TEST_F(ShellPathsTest, AWeavingShellFollowsItsCurveOnTheSideThatItsRouteGives) {
  // The curve of SerpentBolts is 1 at a quarter of the wave, 0 at half, and -1 at three quarters. Side 0 follows it
  // to the hero's left (-X, facing +Z), and side 1 mirrors it. Route 3 alternates from side 1, route 4 from side 0.
  // A container that weaves by its move behaviour does the same.
  Content::AddFile("effects/test/WeavingContainer.yaml",
                   "{type: DistanceAttEffect, shellEffect: {type: ShellBehaviourContainer, moveShellStandardBehaviour: "
                   "{type: ShellSineMoveBehaviour, sineCurve: [[0, 0], [0.25, 1], [0.5, 0], [0.75, -1], [1, 0]]}}}");
  const struct {
    int route;
    std::vector<float> sides;
  } cases[] = {{0, {1, 1}}, {1, {-1, -1}}, {3, {-1, 1, -1, 1}}, {4, {1, -1, 1, -1}}};
  constexpr float kPeriod = 8;
  constexpr float kSpeed = 10;
  for (const auto& [route, sides] : cases) {
    for (const char* attack : {"SerpentBolts", "WeavingContainer"}) {
      SCOPED_TRACE(fmt::format("{} on route {}", attack, route));
      Arm(hero, "HeroSerpent", kSpeed, 30);
      ParametersDataCollection& numbers = Params(hero);
      numbers.SetInt("ShellQuantity", static_cast<int>(sides.size()));
      numbers.SetFloat("ShellDelay", 0.5f);
      numbers.SetFloat("SineWavePeriod", kPeriod);
      numbers.SetFloat("SineWaveRange", 1.5f);
      numbers.SetFloat("SineWaveRoute", static_cast<float>(route));
      Cast(attack, hero);
      // Each shell's offset from its line when it has flown a quarter, a half and three quarters of a wave.
      OrderedMap<Ref<ShellView>, std::vector<float>> offsets;
      OrderedMap<Ref<ShellView>, float> starts;
      for (int step = 0; step < 200; ++step) {
        StepSeconds(kStep);
        for (const Ref<ShellView>& shell : Flying()) {
          const float start = *starts.try_emplace(shell, shell->Position().z - kSpeed * kStep).first;
          const float flown = shell->Position().z - start;
          for (const float quarter : {0.25f, 0.5f, 0.75f}) {
            if (std::abs(flown - quarter * kPeriod) < kSpeed * kStep / 2) offsets[shell].push_back(shell->Position().x);
          }
        }
      }
      ASSERT_EQ(offsets.size(), sides.size());
      size_t i = 0;
      for (const auto& [shell, x] : offsets) {
        ASSERT_EQ(x.size(), 3);
        EXPECT_NEAR(x[0], -1.5f * sides[i], 0.1f) << "shell " << i;
        EXPECT_NEAR(x[1], 0, 0.1f) << "shell " << i;
        EXPECT_NEAR(x[2], 1.5f * sides[i], 0.1f) << "shell " << i;
        ++i;
      }
      StepSeconds(2);
      EXPECT_EQ(TickingEffects(), 0);
    }
  }
}

TEST_F(ShellPathsTest, AShellWearsItsCastersAddedEffectAtTheShellsOwnScale) {
  // A pooled effect comes back at the scale of its last use; on a shell it takes the shell's, whether a plain volley or
  // a put-together one fired it.
  constexpr char kGlow[] = "glow";
  Content::AddFile("vfx/test_glow.yaml", "VFXView: {_delayDestroyTime: 0.5}");
  Await(links->GamePool->VFXPool->Prewarm(kGlow, AssetReference("vfx/test_glow"), 1, false));
  VFXPool& pool = *links->GamePool->VFXPool;
  Arm(hero, "HeroSerpent", 10, 30);
  Params(hero).SetString(std::string(CharacteristicsNames::AdditiveShellVFX) + "HeroSerpent", kGlow);
  for (const char* engine : {"ShellEffect", "ShellBehaviourContainer"}) {
    SCOPED_TRACE(engine);
    const Ref<VFXView> used = pool.TrySpawn(kGlow, {}, Quaternion::Identity, nullptr);
    ASSERT_TRUE(used);
    used->GetTransform()->SetLocalScale(Vector3::One * 3);
    pool.Despawn(kGlow, used);

    Content::AddFile(fmt::format("effects/test/Plain{}.yaml", engine),
                     fmt::format("{{type: DistanceAttEffect, shellEffect: {{type: {}}}}}", engine));
    Cast(fmt::format("Plain{}", engine), hero);
    StepSeconds(kStep);
    const std::vector<Ref<ShellView>> shells = Flying();
    ASSERT_EQ(shells.size(), 1);
    const std::vector<Ref<VFXView>> worn = shells.front()->GetComponentsInChildren<VFXView>();
    ASSERT_EQ(worn.size(), 1);
    EXPECT_EQ(worn.front()->GetTransform()->LocalScale(), Vector3::One);
    EXPECT_EQ(worn.front()->GetTransform()->LocalPosition(), Vector3::Zero);
    ASSERT_TRUE(StepUntil([&] { return Flying().empty(); })) << "the shell came back for the next volley";
  }
}

TEST_F(ShellPathsTest, ASurgingShellKeepsItsStartSpeedThroughTheDelayThenRisesToItsEndSpeed) {
  const Ref<Entity> monster = AddMonster({0, 0, 60});
  Arm(monster, "EnemyOrb", 0, 100);
  const std::pair<const char*, float> pace[] = {
      {"ShellStartSpeed", 5}, {"ShellEndSpeed", 15}, {"ShellSpeedChange", 1}, {"ShellSpeedDelay", 0.5f}};
  for (const auto& [key, value] : pace) Params(monster).SetFloat(key, value);
  Cast("MonsterSurgingShot", monster);
  StepSeconds(kStep);
  // Speeds a second of flight after the shell set off.
  const std::vector<Vector3> path = Track(2.5f);
  ASSERT_GE(path.size(), 110);
  const auto speedAt = [&](float seconds) {
    const size_t step = static_cast<size_t>(std::lround(seconds / kStep));
    return (path.at(step).z - path.at(step + 1).z) / kStep;
  };
  const struct {
    float seconds, speed;
  } expected[] = {{0.1f, 5}, {0.45f, 5}, {1, 10}, {1.25f, 12.5f}, {1.6f, 15}, {2.1f, 15}};
  for (const auto& [seconds, speed] : expected) EXPECT_NEAR(speedAt(seconds), speed, 0.3f) << seconds << " s";
}

TEST_F(ShellPathsTest, ASurgingShellGivenNoPaceKeepsItsVolleysSpeedAndEndsAtItsRange) {
  const Ref<Entity> monster = AddMonster({0, 0, 60});
  Arm(monster, "EnemyOrb", 10, 8);
  Cast("MonsterSurgingShot", monster);
  const std::vector<Vector3> path = Track(3);
  ASSERT_GE(path.size(), 3);
  EXPECT_NEAR((path[1].z - path[2].z) / kStep, 10, 0.3f);
  EXPECT_NEAR(static_cast<float>(path.size()) * kStep, 0.8f, 0.1f) << "8 m at 10 m/s";
}

// The arcs are tried from the smallest bulge up by the shell's step: one of 0, or less, would try the same arc, or ever
// smaller ones, for good, and the hero's first cast in a crowded room would never come back.
TEST_F(ShellPathsTest, ASideShellWhoseArcsDoNotGrowIsRefusedWhereItIsWritten) {
  for (const char* step : {"0", "-0.5"}) {
    Content::AddFile("effects/test/FlatArcShell.yaml", fmt::format("{{type: SideShellEffect, step: {}}}", step));
    EXPECT_THAT([] { Assets::Load<BaseEffect>("effects/test/FlatArcShell"); },
                testing::ThrowsMessage<std::exception>(
                    testing::AllOf(testing::HasSubstr("effects/test/FlatArcShell.yaml:1"),
                                   testing::HasSubstr("step: the arcs tried grow by it, so it must be above 0"))))
        << "step " << step;
  }
}

}  // namespace
}  // namespace torvane
