#include "engine/particles/particle_system.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/yaml.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/effects_book.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/statuses/elemental_effect.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

constexpr const char* kStatuses[] = {"Burn", "Poison", "Chill", "Frostbite"};

/// The mean colour that the screen shows over the pixels from `low` to `high`, both included.
Vector3 MeanColour(const Bitmap& picture, Vector2Int low, Vector2Int high) {
  Vector3 sum;
  int count = 0;
  for (int x = low.x; x <= high.x; ++x) {
    for (int y = low.y; y <= high.y; ++y) {
      const Color color = ScreenPixel(picture, x, y);
      sum += Vector3(color.r, color.g, color.b);
      ++count;
    }
  }
  return count ? sum / static_cast<float>(count) : sum;
}

/// What a player sees of the statuses: monsters that each wear one, and the colour of their bodies before and after.
class StatusLook : public RoomTest {
 protected:
  static constexpr int kFrames = 5;
  /// How far a status must move the colour of the middle of a body for a player to see it at a glance.
  static constexpr float kSeen = 0.1f;

  struct Shown {
    std::vector<Vector3> before;
    std::vector<Vector3> after;
  };

  static Ref<BaseEffect> Asset(const char* name) { return Get<EffectsBook>()->GetConfigByName(name); }

  static void Inflict(const Ref<Entity>& monster, const char* status) {
    Get<ElementalEffectFactory>()->CreateElementalEffectOnEnemy(monster->Id, Entities(), Asset(status), 1, false);
  }

  /// The mean colour over the middle of the monster's body as the screen shows it.
  static Vector3 BodyColour(const Bitmap& picture, const Ref<Entity>& monster) {
    const Bounds bounds = EnemyViewOf(monster)->GetSkinnedMeshRenderer()->GetBounds();
    const Ref<Camera> camera = Camera::Main();
    const Vector3 low = camera->WorldToScreenPoint(bounds.center - bounds.extents * 0.4f);
    const Vector3 high = camera->WorldToScreenPoint(bounds.center + bounds.extents * 0.4f);
    return MeanColour(picture, {ToInt(std::min(low.x, high.x)), ToInt(std::min(low.y, high.y))},
                      {ToInt(std::max(low.x, high.x)), ToInt(std::max(low.y, high.y))});
  }

  /// Plays the room until its monsters stand still, then puts the statuses on them in turn, the first on the first
  /// spawned, and keeps the pictures under `name` if the test has failed by its end.
  Shown ShowStatuses(const std::string& grid, const std::string& legend, EnvironmentType environment, size_t monsters,
                     const std::string& name) {
    PlayRoom(grid, YamlNode::Parse(legend), environment);
    StillFight(monsters);
    const std::vector<Ref<Entity>> standing = Enemies();
    StepSeconds(1);
    const Bitmap before = Graphics::Screenshot();
    Shown shown{.after = std::vector<Vector3>(standing.size())};
    for (const Ref<Entity>& monster : standing) shown.before.push_back(BodyColour(before, monster));
    for (size_t i = 0; i < standing.size(); ++i) Inflict(standing[i], kStatuses[i % 4]);
    // Past the tint's rise, and within the freeze. Particles come and go, so the colour is what a few frames show.
    StepSeconds(0.6f);
    Bitmap after;
    for (int frame = 0; frame < kFrames; ++frame) {
      StepSeconds(0.1f);
      after = Graphics::Screenshot();
      for (size_t i = 0; i < standing.size(); ++i) shown.after[i] += BodyColour(after, standing[i]) / kFrames;
    }
    _pictures = {name, before, after};
    return shown;
  }

  void TearDown() override {
    if (HasFailure() && !_pictures.name.empty()) {
      _pictures.before.SavePng(testing::TempDir() + _pictures.name + "_plain.png");
      _pictures.after.SavePng(testing::TempDir() + _pictures.name + "_statuses.png");
    }
    RoomTest::TearDown();
  }

 private:
  struct {
    std::string name;
    Bitmap before;
    Bitmap after;
  } _pictures;
};

/// Four of a biome's monsters side by side, each wearing one, and four of its elites.
struct Biome {
  EnvironmentType environment;
  const char* monster;
  const char* elite;
};

class StatusLookTest : public StatusLook, public testing::WithParamInterface<Biome> {};

// A chill and poison filter a monster's own colours, and frost floors are as pale and blue as the chill: each must
// still move the body's colour far enough that a player sees it at a glance, on every biome's floor.
TEST_P(StatusLookTest, EachStatusShowsOnTheBiomesMonsters) {
  const Biome& biome = GetParam();
  const Shown shown = ShowStatuses(".........\n.........\n.e.e.e.e.\n.........\n.E.E.E.E.\n.........\n....@....",
                                   fmt::format("{{e: {}, E: {}}}", biome.monster, biome.elite), biome.environment, 8,
                                   EnumName(biome.environment));
  for (const size_t i : {1, 2, 5, 6}) {
    SCOPED_TRACE(fmt::format("{} on {}", kStatuses[i % 4], i < 4 ? biome.monster : biome.elite));
    EXPECT_GT(Vector3::Distance(shown.after[i], shown.before[i]), kSeen);
  }
}

INSTANTIATE_TEST_SUITE_P(Biomes, StatusLookTest,
                         testing::Values(Biome{EnvironmentType::Forest_2, "moss_slime", "moss_slime_elite"},
                                         Biome{EnvironmentType::Desert_1, "gilded_scarab", "gilded_scarab_elite"},
                                         Biome{EnvironmentType::Greek_Oasis, "tomb_mummy", "tomb_mummy_elite"},
                                         Biome{EnvironmentType::Snow, "snow_lobber", "snow_lobber_elite"}),
                         [](const testing::TestParamInfo<Biome>& info) { return EnumName(info.param.environment); });

/// A boss, in his biome: a body far larger than a monster's, and colours of its own, blue or white for some.
struct Boss {
  EnvironmentType environment;
  const char* boss;
};

class BossStatusLookTest : public StatusLook, public testing::WithParamInterface<Boss> {};

// A boss may wear a status for a whole fight, and the tints that read on a monster's green or brown can be lost on a
// blue or white body: each tint must move his colour as far as it moves a monster's. A burn shows by its flames, which
// rise about the body rather than colour it.
TEST_P(BossStatusLookTest, EachTintShowsOnTheBoss) {
  const Boss& boss = GetParam();
  // Apart enough that no boss's body hides another's.
  const char* room =
      ".........\n.b.....b.\n.........\n.........\n.........\n.b.....b.\n.........\n.........\n....@....";
  const Shown shown = ShowStatuses(room, fmt::format("{{b: {}}}", boss.boss), boss.environment, 4, boss.boss);
  for (const size_t i : {1, 2, 3}) {
    SCOPED_TRACE(fmt::format("{} on {}", kStatuses[i], boss.boss));
    EXPECT_GT(Vector3::Distance(shown.after[i], shown.before[i]), kSeen);
  }
}

// clang-format off
constexpr Boss kBosses[] = {
    {EnvironmentType::Forest_2, "old_stump"}, {EnvironmentType::Forest_2, "dread_old_stump_elite"},
    {EnvironmentType::Forest_2, "slime_king"}, {EnvironmentType::Forest_2, "dread_slime_king_elite"},
    {EnvironmentType::Desert_1, "scorpion_queen"}, {EnvironmentType::Desert_1, "dread_scorpion_queen_elite"},
    {EnvironmentType::Desert_1, "sun_pharaoh"}, {EnvironmentType::Desert_1, "dread_sun_pharaoh_elite"},
    {EnvironmentType::Snow, "elder_yeti"}, {EnvironmentType::Snow, "dread_elder_yeti_elite"},
    {EnvironmentType::Snow, "winter_witch"}, {EnvironmentType::Snow, "dread_winter_witch_elite"},
    {EnvironmentType::Burning_Village, "forge_titan"}, {EnvironmentType::Burning_Village, "dread_forge_titan_elite"},
    {EnvironmentType::Burning_Village, "ember_dragon"}, {EnvironmentType::Burning_Village, "dread_ember_dragon_elite"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Bosses, BossStatusLookTest, testing::ValuesIn(kBosses),
                         [](const testing::TestParamInfo<Boss>& info) { return std::string(info.param.boss); });

/// The particles of a part of the status that a character wears, as they show now.
std::vector<Particle> StatusParticles(const Ref<Entity>& character, std::string_view status, const char* part) {
  const Ref<Transform> body = EnemyViewOf(character)->GetTransform();
  for (int child = 0; child < body->ChildCount(); ++child) {
    const Ref<Transform> look = body->GetChild(child);
    if (!look->GetSceneObject()->name.starts_with(status)) continue;
    if (const Ref<Transform> found = look->FindDescendant(part))
      return found->GetComponent<ParticleSystem>()->Particles();
  }
  return {};
}

// The poison's bubbles grow with a boss, as a burn's flames do, or they would be specks on him; but the dark fume that
// veils a body keeps a monster's puffs and has more of them over his larger body: grown with him, they would lie in
// blots over his face and bury him.
TEST_F(StatusLook, APoisonedBossWearsTheFumeOfAMonsterAndTheBubblesOfABoss) {
  PlayRoom(".........\n.b.....e.\n.........\n....@....", YamlNode::Parse("{b: forge_titan, e: snow_lobber}"),
           EnvironmentType::Burning_Village);
  StillFight(2);
  const std::vector<Ref<Entity>> standing = Enemies();
  for (const Ref<Entity>& character : standing) Inflict(character, "Poison");
  StepSeconds(0.6f);
  const auto isBoss = [](const Ref<Entity>& character) {
    return EnemyViewOf(character)->GetSceneObject()->name.starts_with("forge_titan");
  };
  const auto boss = std::ranges::find_if(standing, isBoss);
  const auto monster = std::ranges::find_if_not(standing, isBoss);
  ASSERT_TRUE(boss != standing.end() && monster != standing.end());
  const auto largest = [](const std::vector<Particle>& particles) {
    float size = 0;
    for (const Particle& particle : particles) size = std::max(size, particle.startSize);
    return size;
  };
  const std::vector<Particle> bossFume = StatusParticles(*boss, "vfx_status_poison", "fume");
  const std::vector<Particle> monsterFume = StatusParticles(*monster, "vfx_status_poison", "fume");
  ASSERT_FALSE(monsterFume.empty());
  EXPECT_GT(bossFume.size(), monsterFume.size());
  EXPECT_LE(largest(bossFume), largest(monsterFume) * 1.1f);
  EXPECT_GT(largest(StatusParticles(*boss, "vfx_status_poison", "motes")),
            largest(StatusParticles(*monster, "vfx_status_poison", "motes")) * 1.2f);
}

/// A low prop that stops the hero and not a shot, in the land that dresses it so.
struct LowProp {
  const char* name;
  /// Its mark in a room's grid.
  char mark;
  EnvironmentType land;
};

class LowPropLookTest : public RoomTest, public testing::WithParamInterface<LowProp> {
 protected:
  /// The mean colour that the screen shows over a small square round a point of the world.
  static Vector3 ColourAt(const Bitmap& picture, Vector3 point) {
    constexpr int kHalfSide = 3;
    const Vector3 centre = Camera::Main()->WorldToScreenPoint(point);
    const Vector2Int middle{ToInt(centre.x), ToInt(centre.y)};
    return MeanColour(picture, middle - Vector2Int{kHalfSide, kHalfSide}, middle + Vector2Int{kHalfSide, kHalfSide});
  }
};

// The hero stops against it, so it must stand out from the floor round it: the frost's boulders and pebbles, pale blue
// on a floor as pale, would read as bare floor, and the hero stand stuck against nothing that can be seen.
TEST_P(LowPropLookTest, ItStandsOutFromTheFloorRoundIt) {
  PlayRoom(fmt::format(".........\n.........\n..{}......\n.........\n....@....", GetParam().mark),
           YamlNode::Parse("{}"), GetParam().land);
  StepSeconds(1);
  const Bitmap picture = Graphics::Screenshot();
  const Vector3 prop = ColourAt(picture, CellCenter(2, 2) + Vector3::Up * 0.7f);
  const Vector3 floor = ColourAt(picture, CellCenter(6, 2));
  EXPECT_GT(Vector3::Distance(prop, floor), 0.3f) << ToString(prop) << " on " << ToString(floor);
  if (HasFailure()) picture.SavePng(testing::TempDir() + std::string("low_prop_") + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Props, LowPropLookTest,
                         testing::Values(LowProp{"FrostBoulders", 'o', EnvironmentType::Snow},
                                         LowProp{"FrostPebbles", '+', EnvironmentType::Snow},
                                         LowProp{"ForestRuin", 'o', EnvironmentType::Forest_2}),
                         [](const testing::TestParamInfo<LowProp>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvane
