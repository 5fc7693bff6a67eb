#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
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

/// What a player sees of the statuses: four of a biome's monsters side by side, each wearing one, beside a fifth that
/// wears none.
struct Biome {
  EnvironmentType environment;
  const char* monster;
  const char* elite;
};

class StatusLookTest : public RoomTest, public testing::WithParamInterface<Biome> {
 protected:
  static constexpr int kFrames = 5;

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
    Vector3 sum;
    int count = 0;
    for (int x = ToInt(std::min(low.x, high.x)); x <= ToInt(std::max(low.x, high.x)); ++x) {
      for (int y = ToInt(std::min(low.y, high.y)); y <= ToInt(std::max(low.y, high.y)); ++y) {
        const Color color = picture.GetPixel(x, Screen::Height() - 1 - y);
        sum += Vector3(color.r, color.g, color.b);
        ++count;
      }
    }
    return count ? sum / static_cast<float>(count) : sum;
  }
};

// A chill and poison filter a monster's own colours, and frost floors are as pale and blue as the chill: each must
// still move the body's colour far enough that a player sees it at a glance, on every biome's floor.
TEST_P(StatusLookTest, EachStatusShowsOnTheBiomesMonsters) {
  const Biome& biome = GetParam();
  PlayRoom(".........\n.........\n.e.e.e.e.\n.........\n.E.E.E.E.\n.........\n....@....",
           YamlNode::Parse(fmt::format("{{e: {}, E: {}}}", biome.monster, biome.elite)), biome.environment);
  StillFight(8);
  const std::vector<Ref<Entity>> monsters = Enemies();
  StepSeconds(1);
  const Bitmap before = Graphics::Screenshot();
  const char* statuses[] = {"Burn", "Poison", "Chill", "Frostbite"};
  for (size_t i = 0; i < monsters.size(); ++i) Inflict(monsters[i], statuses[i % 4]);
  // Past the tint's rise, and within the freeze. Particles come and go, so the colour is what a few frames show.
  StepSeconds(0.6f);
  std::vector<Vector3> shown(monsters.size());
  Bitmap after;
  for (int frame = 0; frame < kFrames; ++frame) {
    StepSeconds(0.1f);
    after = Graphics::Screenshot();
    for (size_t i = 0; i < monsters.size(); ++i) shown[i] += BodyColour(after, monsters[i]) / kFrames;
  }
  for (const size_t i : {1, 2, 5, 6}) {
    SCOPED_TRACE(fmt::format("{} on {}", statuses[i % 4], i < 4 ? biome.monster : biome.elite));
    EXPECT_GT(Vector3::Distance(shown[i], BodyColour(before, monsters[i])), 0.1f);
  }
  if (HasFailure()) {
    const std::string name = EnumName(biome.environment);
    before.SavePng(testing::TempDir() + name + "_plain.png");
    after.SavePng(testing::TempDir() + name + "_statuses.png");
  }
}

INSTANTIATE_TEST_SUITE_P(Biomes, StatusLookTest,
                         testing::Values(Biome{EnvironmentType::Forest_2, "moss_slime", "moss_slime_elite"},
                                         Biome{EnvironmentType::Desert_1, "gilded_scarab", "gilded_scarab_elite"},
                                         Biome{EnvironmentType::Greek_Oasis, "tomb_mummy", "tomb_mummy_elite"},
                                         Biome{EnvironmentType::Snow, "snow_lobber", "snow_lobber_elite"}),
                         [](const testing::TestParamInfo<Biome>& info) { return EnumName(info.param.environment); });

}  // namespace
}  // namespace torvane
