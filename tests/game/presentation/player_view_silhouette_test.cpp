#include "game/presentation/characters/rendering/player_view_silhouette.h"

#include <ranges>

#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/core/ecs/entity.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

class PlayerViewSilhouetteTest : public RoomTest {
 protected:
  static Ref<PlayerView> HeroView() { return Hero()->GameObjectController.As<PlayerView>(); }

  /// The colour that the screen shows at the middle of the hero's body.
  static Vector3 BodyColour() {
    const Vector3 point = Camera::Main()->WorldToScreenPoint(PositionOf(Hero()) + Vector3::Up * 1.0f);
    const Color color = ScreenPixel(Graphics::Screenshot(), ToInt(point.x), ToInt(point.y));
    return {color.r, color.g, color.b};
  }
};

TEST_F(PlayerViewSilhouetteTest, EachPieceTheHeroWearsHasASilhouetteThatIsShownWithHim) {
  PlayRoom(".........");
  const Ref<PlayerViewSilhouette> silhouette = HeroView()->Silhouette;
  const auto& defaults = silhouette->DefaultRenderers;
  const auto& outlines = silhouette->SilhouetteRenderers;
  // His head, four pieces of clothing and his weapon.
  ASSERT_EQ(outlines.size(), defaults.size());
  EXPECT_GE(outlines.size(), 6u);
  const Shared<Material> look = outlines.front()->SharedMaterial();
  EXPECT_EQ(look->shader->Kind(), ShaderKind::Silhouette);
  for (size_t i = 0; i < outlines.size(); ++i) {
    SCOPED_TRACE(defaults[i]->GetSceneObject()->name);
    ASSERT_TRUE(MeshOf(*defaults[i]));
    EXPECT_EQ(MeshOf(*outlines[i]), MeshOf(*defaults[i]));
    EXPECT_EQ(outlines[i]->SharedMaterial(), look);
    EXPECT_TRUE(outlines[i]->Enabled());
    EXPECT_TRUE(defaults[i]->outlined);
    if (const auto skinned = outlines[i].As<SkinnedMeshRenderer>()) {
      EXPECT_EQ(skinned->bones, defaults[i].As<SkinnedMeshRenderer>()->bones) << "it follows his bones";
    }
  }
}

TEST_F(PlayerViewSilhouetteTest, TheSilhouetteTintsTheSceneWhereItHidesTheHeroAndNeverHimself) {
  PlayRoom("....s....\n.........\n.T.......\n.........\n....@....");
  WaitForStage(GameStage::Battle);
  HoldFire();
  Toughen(Hero());
  const Ref<PlayerViewSilhouette> silhouette = HeroView()->Silhouette;
  const Color tint = silhouette->SilhouetteRenderers.front()->SharedMaterial()->GetColor("_TintColor");
  struct Case {
    const char* where;
    Vector3 spot;
    bool hidden;
  };
  for (const Case& c :
       {Case{"behind a tall tree", CellCenter(1, 3), true}, Case{"in the open", CellCenter(5, 1), false}}) {
    SCOPED_TRACE(c.where);
    Place(Hero(), c.spot);
    StepSeconds(0.3f);
    silhouette->SetVisibility(true, false);
    const Vector3 plain = BodyColour();
    silhouette->SetVisibility(true, true);
    const Vector3 shown = BodyColour();
    const Vector3 tinted = Vector3::Lerp(plain, Vector3(tint.r, tint.g, tint.b), tint.a);
    EXPECT_LT(Vector3::Distance(shown, c.hidden ? tinted : plain), 0.03f)
        << ToString(shown) << " for " << ToString(plain);
  }
}

// His pet keeps at his side and crosses in front of him all the while: it hides him as any body does, and his violet
// outline never flashes over it. Seen from the camera, the pet stands over his body, in the open, and his silhouette
// changes not a pixel of the picture.
TEST_F(PlayerViewSilhouetteTest, HisPetInFrontOfHimNeverShowsHisSilhouette) {
  Wear("pocket_owl");
  PlayQuietRoom();
  Toughen(Hero());
  const auto pets = SceneManager::FindObjectsOfType<AllyView>();
  ASSERT_EQ(pets.size(), 1u);
  const Ref<PlayerViewSilhouette> silhouette = HeroView()->Silhouette;
  const Ref<Camera> camera = Camera::Main();
  Place(Hero(), CellCenter(4, 3));
  StepSeconds(0.3f);
  const Vector3 body = PositionOf(Hero()) + Vector3::Up * 1.0f;
  const Vector3 towardCamera = (camera->GetTransform()->Position() - body).Normalized();
  pets.front()->GetTransform()->SetPosition(PositionOf(Hero()) + Vector3{towardCamera.x, 0, towardCamera.z} * 1.2f);
  silhouette->SetVisibility(true, false);
  const Bitmap plain = Graphics::Screenshot();
  silhouette->SetVisibility(true, true);
  const Bitmap shown = Graphics::Screenshot();
  ASSERT_EQ(plain.pixels.size(), shown.pixels.size());
  const auto tinted = std::ranges::count_if(std::views::iota(size_t{0}, plain.pixels.size()),
                                            [&](size_t i) { return plain.pixels[i] != shown.pixels[i]; });
  EXPECT_EQ(tinted, 0);
  if (HasFailure()) shown.SavePng(testing::TempDir() + "silhouette_over_pet.png");
}

struct Hider {
  const char* name;
  const char* grid;
  const char* legend;
  EnvironmentType land;
  /// How far behind the middle of what hides him he stands, in metres: a big monster's crown or spines stand over
  /// his middle from further back.
  float behind = 1.2f;
};

class SilhouetteContrastTest : public PlayerViewSilhouetteTest, public testing::WithParamInterface<Hider> {};

// Where something hides him, his silhouette must stand out from it, as sky blue would not on King Gloop's blue body.
// Behind a monster or a prop of each land, the screen there differs plainly from what hides him.
TEST_P(SilhouetteContrastTest, TheSilhouetteStandsOutFromWhatHidesTheHero) {
  PlayRoom(GetParam().grid, YamlNode::Parse(GetParam().legend), GetParam().land);
  WaitForStage(GameStage::Battle);
  HoldFire();
  Toughen(Hero());
  for (const Ref<Entity>& monster : Enemies()) Pacify(monster);
  Place(Hero(), CellCenter(4, 3) + Vector3{0, 0, GetParam().behind});
  StepSeconds(0.3f);
  const Ref<PlayerViewSilhouette> silhouette = HeroView()->Silhouette;
  silhouette->SetVisibility(true, false);
  const Vector3 plain = BodyColour();
  silhouette->SetVisibility(true, true);
  const Vector3 shown = BodyColour();
  EXPECT_GT(Vector3::Distance(shown, plain), 0.4f) << ToString(shown) << " over " << ToString(plain);
  if (HasFailure()) Graphics::Screenshot().SavePng(testing::TempDir() + "silhouette_" + GetParam().name + ".png");
}

INSTANTIATE_TEST_SUITE_P(
    Hiders, SilhouetteContrastTest,
    testing::Values(Hider{"KingGloop", "....k....\n.........\n.........\n....@....", "{k: slime_king}",
                          EnvironmentType::Forest_2, 0},
                    Hider{"Tree", "....T....\n.........\n.........\n....@....", "{}", EnvironmentType::Forest_2},
                    Hider{"SnowyRock", "....#....\n.........\n.........\n....@....", "{}", EnvironmentType::Snow},
                    Hider{"DesertRock", "....#....\n.........\n.........\n....@....", "{}", EnvironmentType::Desert_1},
                    Hider{"Queen", "....q....\n.........\n.........\n....@....", "{q: scorpion_queen}",
                          EnvironmentType::Desert_1, 0}),
    [](const testing::TestParamInfo<Hider>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torvane
