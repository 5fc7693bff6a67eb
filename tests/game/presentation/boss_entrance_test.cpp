#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/effects/helpers/effect_targets.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

class BossEntranceTest : public RoomTest {
 protected:
  /// The tint of the dread forms and the elites on the view's materials, the least of them: 0 where any lacks it.
  static float EliteTint(const EnemyView& view) {
    const ShaderProperty elite("_EliteBlend");
    float least = 1;
    for (const Ref<Renderer>& renderer : view.AllRenderers()) {
      for (const Shared<Material>& material : renderer->Materials()) {
        if (material) least = std::min(least, material->GetFloat(elite));
      }
    }
    return least;
  }

  /// From a quiet room, walks on into a room of that boss and steps through his entrance: the least tint that his view
  /// showed while it stood there before the fight (`nullopt` if it never showed before it), and his tint as he fights.
  std::pair<std::optional<float>, float> ThroughTheEntrance(const std::string& boss) {
    PlayQuietRoom();
    SetNextRooms(".........\n....b....\n", fmt::format("{{b: {}}}", boss));
    StrikeDownTheEnemies();
    WalkOnToTheNextRoom();
    std::optional<float> before;
    const bool fought = StepUntil(
        [&] {
          if (!Enemies().empty()) return true;
          for (const Ref<EnemyView>& view : SceneManager::FindObjectsOfType<EnemyView>())
            before = std::min(before.value_or(1.0f), EliteTint(*view));
          return false;
        },
        20);
    if (!fought) throw std::runtime_error("The boss never came to fight");
    return {before, EliteTint(*EnemyViewOf(Enemies().front()))};
  }
};

// The close-up of a dread boss's entrance, under his name, is where the player first meets the dread form: it must show
// his tint, not his plain form's, which would give way to the tint only as the fight begins.
TEST_F(BossEntranceTest, ADreadBossWearsHisTintFromHisEntranceOn) {
  const auto [entrance, fight] = ThroughTheEntrance("dread_old_stump_elite");
  ASSERT_TRUE(entrance) << "no entrance showed him before the fight";
  EXPECT_GT(*entrance, 0);
  EXPECT_FLOAT_EQ(*entrance, fight);
}

}  // namespace
}  // namespace torvane
