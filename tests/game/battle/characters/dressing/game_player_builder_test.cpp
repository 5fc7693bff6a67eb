/*
 * Packs the hero's skinned meshes into one, then checks the combined renderer that stands in for
 * the parts and the silhouette renderer that shares its mesh. The packing is a task, so the state
 * is checked both before and after it is awaited.
 */
#include "game/battle/characters/dressing/game_player_builder.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/core/ecs/entity.h"
#include "game/presentation/characters/rendering/player_view_silhouette.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

using PackTest = RoomTest;

TEST_F(PackTest, TheHerosMeshesBecomeOneWithASilhouetteOfItsOwn) {
  PlayRoom(".........");
  const Ref<PlayerView> hero = Hero()->GameObjectController.As<PlayerView>();
  // A copy taken before the packing, so the checks below still reach the original parts whatever
  // becomes of the hero's own list.
  const std::vector<Ref<SkinnedMeshRenderer>> parts = hero->MeshRenderersToCombine;
  ASSERT_FALSE(parts.empty());
  size_t vertices = 0;
  for (const auto& part : parts) vertices += part->mesh->Data().vertices.size();

  const Task<> pack = Get<GamePlayerBuilder>()->PackToAtlasPlayerView(hero);
  EXPECT_FALSE(hero->PlayerCombinedData) << "It is kept only once the frame has ended";
  Await(pack);

  const Ref<SkinnedMeshRenderer> combined = hero->GetSkinnedMeshRenderer();
  EXPECT_EQ(hero->PlayerCombinedData, combined);
  // Parts of 100 and 50 vertices must give 150: a part left out, or vertices welded together,
  // fails here.
  EXPECT_EQ(combined->mesh->Data().vertices.size(), vertices);
  for (const auto& part : parts) EXPECT_FALSE(part->GetSceneObject()->ActiveSelf()) << part->GetSceneObject()->name;

  // Read from the back, as is the default list below, so the packed renderers must be the last
  // entries.
  const Ref<Renderer> outline = hero->Silhouette->SilhouetteRenderers.back();
  EXPECT_EQ(outline->GetSceneObject()->name, "Avatar_Silhouette");
  EXPECT_EQ(outline.As<SkinnedMeshRenderer>()->mesh, combined->mesh);
  EXPECT_EQ(outline->GetTransform()->Parent(), combined->rootBone);
  EXPECT_EQ(outline->SharedMaterial(), hero->Silhouette->SilhouetteMaterial()) << "it is drawn as a silhouette";
  EXPECT_EQ(hero->Silhouette->DefaultRenderers.back(), Ref<Renderer>(combined));
  EXPECT_TRUE(combined->outlined) << "he hides no part of himself";
}

}  // namespace
}  // namespace torvane
