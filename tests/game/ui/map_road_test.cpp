#include "engine/navigation/nav_mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using MapRoadTest = GameTest;

// When a chapter opens, the hero walks the road from its first point to its dais: the ground baked for walking must
// reach every chapter, the last ones too.
TEST_F(MapRoadTest, TheHeroCanWalkToEveryChapter) {
  BootToMenu();
  player.Wait(1.5f);
  const auto maps = SceneManager::FindObjectsOfType<MapChapterScreenSceneReferences>();
  ASSERT_EQ(maps.size(), 1u);
  const int humanoid = NavMesh::FindAgentType("Humanoid").value();
  const auto& chapters = maps.front()->Chapters;
  ASSERT_EQ(chapters.size(), 16u);
  for (size_t chapter = 0; chapter < chapters.size(); ++chapter) {
    const Vector3 from = chapters[chapter].StartPlayerPoint->Position();
    const Vector3 to = chapters[chapter].EndPlayerPoint->Position();
    const std::optional<NavMeshPath> path = NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, humanoid);
    EXPECT_TRUE(path && path->status == NavMeshPathStatus::PathComplete) << "no way to chapter " << chapter + 1;
  }
}

}  // namespace
}  // namespace torvane
