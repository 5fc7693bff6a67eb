#include <gmock/gmock.h>

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/assets/prefabs.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/gpu/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class DrawingTest : public EngineTest {
 protected:
  DrawingTest() {
    Screen::SetSize({64, 128});
    camera = Spawn("{position: [0, 0, -10], Camera: {backgroundColor: '#000000'}}")->GetComponent<Camera>();
  }

  /// Of a new picture, where a point of the world shows.
  Color PixelAt(Vector3 world = {}) const {
    const Vector3 point = camera->WorldToScreenPoint(world);
    return ScreenPixel(Graphics::Screenshot(), ToInt(point.x), ToInt(point.y));
  }
  std::string ColorAt(Vector3 world = {}) const { return PixelAt(world).ToHexRgb(); }

  /// A green cube half dissolved, which shows where its noise is light and is eaten where the noise is blank; with the
  /// GPU's largest side, whose one pixel more it is told of once.
  Shared<Material> HalfDissolvedCubeBeyond(int largest) {
    ExpectError(
        fmt::format("The GPU cannot hold a picture of {}x1: it allows {} pixels on a side", largest + 1, largest));
    const Shared<Material> material = Spawn("{model: cube 2 00ff00 glow}")->GetComponent<MeshRenderer>()->GetMaterial();
    material->EnableKeyword("DISSOLVE_ON");
    material->SetFloat("_Level", 0.5f);
    return material;
  }

  Ref<Camera> camera;
};

TEST_F(DrawingTest, ThingsAppearWhereTheCameraSaysAndOnlyOnItsLayers) {
  camera->horizontalFieldOfView = 40;
  const Vector3 place(2, 4, 1);
  Spawn("{position: [2, 4, 1], layer: UI, model: cube 1 ff0000 glow}");
  EXPECT_EQ(ColorAt(place), "FF0000");
  EXPECT_EQ(ColorAt(place.WithX(-2)), "000000");
  EXPECT_LT(Vector3::Distance(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(place)), place), 1e-3);

  camera->cullingMask = LayerMask::GetMask({"Default"});
  EXPECT_EQ(ColorAt(place), "000000");
}

TEST_F(DrawingTest, OwnMaterialsAndPropertyBlocksLeaveOthersAlone) {
  const auto first = Spawn("{model: cube 2 glow}")->GetComponent<MeshRenderer>();
  Instantiate(first, {0, 3, 0}, {});
  first->GetMaterial()->SetMainColor(Color::Red);
  EXPECT_EQ(ColorAt(), "FF0000");
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Blue);
  first->SetPropertyBlock(block);
  EXPECT_EQ(ColorAt(), "0000FF");
  EXPECT_EQ(ColorAt({0, 3, 0}), "FFFFFF");

  first->GetMaterial()->SetFloat("_Level", 1);
  first->GetMaterial()->EnableKeyword("DISSOLVE_ON");
  EXPECT_EQ(ColorAt(), "000000");
}

TEST_F(DrawingTest, ADissolvingModelIsEatenByItsNoiseTextureWhereItHasOne) {
  const auto cube = Spawn("{model: cube 2 00ff00 glow}")->GetComponent<MeshRenderer>();
  const Shared<Material> material = cube->GetMaterial();
  material->EnableKeyword("DISSOLVE_ON");
  material->SetFloat("_Level", 0.5f);
  material->SetColor("_EdgeColour1", Color::Red);
  material->SetColor("_EdgeColour2", Color::Red);
  const auto noise = [&](float grey) {
    material->SetTexture("_NoiseTex",
                         New<Texture>(Bitmap(4, 4, Color(grey, grey, grey)), TextureOptions{.repeat = true}));
  };
  // The noise of the whole picture lies below the level, above it, or above it by less than the edge.
  noise(0.3f);
  EXPECT_EQ(ColorAt(), "000000");
  noise(0.9f);
  EXPECT_EQ(ColorAt(), "00FF00");
  material->SetFloat("_Edges", 0.5f);
  EXPECT_EQ(ColorAt(), "FF0000");
}

// A prefab may name many pictures: the mistake names the file that holds none, as a mistake in another asset tells its
// own place.
TEST_F(DrawingTest, APictureThatCannotBeReadIsNamedInTheMistake) {
  Content::AddFile("textures/test/torn.png", "\x89PNG\r\n\x1a\n and nothing after");
  Content::AddFile(
      "prefabs/test/torn.yaml",
      "model: {rig: blob, material: {shader: toon, _NoiseTex: textures/test/torn}, parts: {body: cube 1}}");
  EXPECT_THAT(ContentCheck::Run("prefabs/test"),
              testing::ElementsAre(testing::StartsWith("textures/test/torn.png: Cannot read a picture")));
}

TEST_F(DrawingTest, ClothingFollowsTheBonesThatItIsGiven) {
  const auto wearer = Spawn("{position: [0, 3, 0], model: {rig: blob, parts: {}}}");
  const auto hat = Spawn("{model: {rig: blob, parts: {body: cube 1 00ff00 glow}}}");
  hat->GetComponentInChildren<SkinnedMeshRenderer>()->bones =
      wearer->GetComponentInChildren<SkinnedMeshRenderer>()->bones;
  EXPECT_EQ(ColorAt({0, 3, 0}), "00FF00");
  EXPECT_EQ(ColorAt(), "000000");
}

TEST_F(DrawingTest, ABlendShapeBendsTheMeshThatTheRendererHasNow) {
  const auto crack = Spawn("{model: cube 2 ff0000 glow closes 0}")->GetComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(ColorAt(), "FF0000");
  crack->SetBlendShapeWeight(0, 100);
  EXPECT_EQ(ColorAt(), "000000") << "squeezed to no width";

  crack->mesh = Spawn("{position: [0, 3, 0], model: cube 2 00ff00 glow}")->GetComponent<MeshRenderer>()->mesh;
  EXPECT_EQ(ColorAt(), "00FF00");
}

TEST_F(DrawingTest, TheLooksWarmedUpDrawAMonsterThatDissolvesOrFadesWithoutLinkingAProgram) {
  for (const ShaderKind kind : {ShaderKind::Toon, ShaderKind::Fade}) Shader::Get(kind)->WarmUp();
  Graphics::Screenshot();
  for (const char* material :
       {"fade", "{shader: toon, keywords: [DISSOLVE_ON], _Level: .2, _NoiseTex: textures/dissolve_noise}",
        "{shader: fade, keywords: [DISSOLVE_ON], _Level: .2, _NoiseTex: textures/dissolve_noise}"}) {
    const int64_t linked = Gpu::LinkCount();
    const auto monster =
        Spawn(fmt::format("{{model: {{rig: blob, material: {}, parts: {{body: cube 1 00ff00}}}}}}", material));
    Graphics::Screenshot();
    EXPECT_EQ(Gpu::LinkCount(), linked) << material;
    Destroy(monster);
    // A trap's blade, which is one rigid mesh, dissolves as a fight is won.
    const auto blade = Spawn(fmt::format("{{model: {{material: {}, parts: [cube 1 00ff00]}}}}", material));
    Graphics::Screenshot();
    EXPECT_EQ(Gpu::LinkCount(), linked) << "rigid, " << material;
    Destroy(blade);
  }
}

TEST_F(DrawingTest, ASilhouetteTintsOnlyWhatTheSceneHidesOfItsModelAndEachPixelOnce) {
  // A red body with a green arm held two units before it, each outlined in half a blue; a white wall before the body's
  // left side and the arm's left half.
  const auto outlined = [&](std::string_view line, Vector3 place) {
    const auto part =
        Spawn(fmt::format("{{position: [{}, {}, {}], model: {}, MeshRenderer: {{outlined: true}}, "
                          "silhouette: {{shader: silhouette, _TintColor: '#0000ff80'}}}}",
                          place.x, place.y, place.z, line));
    part->GetTransform()->Find("silhouetteRenderer")->GetComponent<Renderer>()->SetEnabled(true);
  };
  outlined("cube 2 ff0000 glow", {});
  outlined("cube 1 00ff00 glow", {0, 0, -2.5f});
  Spawn("{position: [-1.5, 0, -5], model: cube 3 4 .2 ffffff glow}");

  const std::string once = ColorAt({-0.45f, 0, -5.1f});
  EXPECT_EQ(once, "7F7FFF") << "the body behind the wall";
  EXPECT_EQ(ColorAt({-0.2f, 0, -5.1f}), once) << "the arm before the body, both behind the wall: tinted once";
  EXPECT_EQ(ColorAt({0.3f, 0, -3}), "00FF00") << "the arm before his body is not hiding him";
  EXPECT_EQ(ColorAt({0.7f, 0.7f, -1}), "FF0000") << "the body in the open";
  EXPECT_EQ(ColorAt({-2.5f, 0, -5.1f}), "FFFFFF") << "the wall where nothing is behind it";
}

TEST_F(DrawingTest, AStatusTintShowsAndLeavesAModelItsOwnLightsAndDarks) {
  const auto light = Spawn("{model: cube 2 f0f0f0 glow}")->GetComponent<MeshRenderer>();
  const auto dark = Spawn("{position: [0, 3, 0], model: cube 2 203080 glow}")->GetComponent<MeshRenderer>();
  const auto sun = Spawn("{Light: {colour: white, intensity: 1}}");
  const auto colorAt = [&](Vector3 world) { return PixelAt(world).ToVector4().XYZ(); };
  // Frost tints the whole model; poison its shade alone, since a boss may wear it all fight and must stay himself.
  struct Case {
    const char* status;
    bool litSide;
    bool tinted;
  };
  for (const Case& test : {Case{"_FreezeBlend", true, true}, Case{"_FreezeBlend", false, true},
                           Case{"_PoisonBlend", true, false}, Case{"_PoisonBlend", false, true}}) {
    SCOPED_TRACE(fmt::format("{} on the {} side", test.status, test.litSide ? "lit" : "shaded"));
    // The sun behind the camera lights the faces that it sees; one beyond the cubes leaves them in the shade.
    sun->GetTransform()->SetRotation(Quaternion::Euler(0, test.litSide ? 0 : 180, 0));
    const Vector3 plain = colorAt({});
    const float contrast = Vector3::Distance(plain, colorAt({0, 3, 0}));
    for (const auto& renderer : {light, dark}) renderer->GetMaterial()->SetFloat(test.status, 1);
    if (test.tinted) {
      EXPECT_GT(Vector3::Distance(colorAt({}), plain), 0.15f) << "the tint shows";
      EXPECT_GT(Vector3::Distance(colorAt({}), colorAt({0, 3, 0})), 0.7f * contrast) << "it does not paint over";
    } else {
      EXPECT_LT(Vector3::Distance(colorAt({}), plain), 0.06f) << "the colours stay the model's own";
    }
    for (const auto& renderer : {light, dark}) renderer->GetMaterial()->SetFloat(test.status, 0);
  }
}

// A hit's flash is near white as it strikes, and has all but gone by the time that its tween is half down: a monster
// under a stream of hits, each starting it again, shows his own colours between them rather than a pale shape.
TEST_F(DrawingTest, AHitFlashIsNearWhiteAsItStrikesAndSoonGone) {
  const auto body = Spawn("{model: cube 2 a04020 glow}")->GetComponent<MeshRenderer>();
  Spawn("{Light: {colour: white, intensity: 1}}");
  const auto colorAt = [&](float flash) {
    body->GetMaterial()->SetFloat("_AdditionImpact", flash);
    return PixelAt({}).ToVector4().XYZ();
  };
  const Vector3 plain = colorAt(0);
  EXPECT_GT(std::min({colorAt(1).x, colorAt(1).y, colorAt(1).z}), 0.85f) << "the flash reads as white";
  EXPECT_LT(Vector3::Distance(colorAt(0.5f), plain), 0.15f) << "half down, the body is itself again";
}

// A mark on the ground shows only over the floor whose bounds are given, as a room's are, and everywhere when none is.
TEST_F(DrawingTest, AShapeOnTheGroundKeepsToTheFloor) {
  // Stood up to face the camera, its ground's x runs across the picture.
  Spawn("{rotation: [-90, 0, 0], scale: [3, 1, 3], decal: {shader: zone, _Color: '#ff0000'}}");
  const ShaderProperty floor("_FloorBounds");
  const auto shows = [&](float x) { return ColorAt({x, 0, 0}) != "000000"; };
  EXPECT_TRUE(shows(-1) && shows(1)) << "with no floor";
  Shader::Globals().SetVector(floor, {-100, -100, 0, 100});
  EXPECT_TRUE(shows(-1)) << "over the floor";
  EXPECT_FALSE(shows(1)) << "beyond its edge";
  Shader::Globals().SetVector(floor, {-1e9f, -1e9f, 1e9f, 1e9f});
}

TEST_F(DrawingTest, ASpriteShowsWhereverItsPictureReachesIntoTheView) {
  // It sees from -2.5 to 2.5 across and -5 to 5 up. Each picture's centre lies beyond that by more than half its size.
  camera->orthographic = true;
  const Ref<SceneObject> streak = Spawn(
      "{position: [0, 7, 0], rotation: [-90, 0, 0], scale: [1, 1, 6], "
      "billboard: {shape: Square, facing: Motion, colour: '#ff0000'}}");
  EXPECT_EQ(ColorAt({0, 4.6f, 0}), "FF0000") << "stretched along its object's forward direction";
  streak->SetActive(false);
  Spawn(
      "{position: [4.7, 0, 0], rotation: [0, 0, 45], scale: 4, billboard: {shape: Square, facing: Object, "
      "colour: '#00ff00'}}");
  EXPECT_EQ(ColorAt({2.2f, 0, 0}), "00FF00") << "turned, its corner reaching farther than its side";
}

// The cameras draw at a share of the window's size and stretch that over it, smoothing the edges as the quality says:
// each way shows the model where it stands, in a picture of any size, down to one of a pixel across, whose share is a
// picture of none.
TEST_F(DrawingTest, EveryQualityAndRenderScaleShowsTheModelWhereItStandsDownToOnePixelAcross) {
  Spawn("{model: cube 2 ff0000 glow}");
  for (const Vector2Int size : {Vector2Int(64, 128), Vector2Int(1, 1), Vector2Int(1, 900)}) {
    Screen::SetSize(size);
    // Multisampled, one pixel holds four samples away from its middle, which the cube must cover: near, it fills the
    // view.
    camera->GetTransform()->SetPosition({0, 0, size.x > 1 ? -10.f : -2.f});
    for (int level = 0; level < QualitySettings::LevelCount(); ++level) {
      QualitySettings::SetQualityLevel(level);
      for (const float scale : {0.25f, 0.5f, 1.f}) {
        QualitySettings::SetRenderScale(scale);
        const std::string where =
            fmt::format("{}x{}, {}, scale {}", size.x, size.y, QualitySettings::Names()[level], scale);
        const Bitmap picture = Graphics::Screenshot();
        ASSERT_EQ(Vector2Int(picture.width, picture.height), size) << where;
        EXPECT_EQ(picture.GetPixel(size.x / 2, size.y / 2), Color::Red) << where;
        if (size.x > 1) EXPECT_EQ(ColorAt({0, 4, 0}), "000000") << where;
      }
    }
  }
}

TEST_F(DrawingTest, ATextureCapturedInAnUndrawnFrameStillGetsItsPicture) {
  Spawn("{model: cube 2 ff0000 glow}");
  const Shared<RenderTexture> texture = New<RenderTexture>(16, 16);
  camera->targetTexture = texture;
  Step();
  camera->targetTexture = nullptr;
  camera->SetEnabled(false);
  Step();
  EXPECT_EQ(ColorAt(), "000000");
  EXPECT_EQ(texture->Target().ReadPixels().GetPixel(8, 8), Color::Red);
}

TEST_F(DrawingTest, APictureTooLargeForTheGpuSaysSoOnceAndTheFramesGoOn) {
  ExpectError("The GPU cannot draw into a picture of 1048576x4");
  const Shared<RenderTexture> texture = New<RenderTexture>(1 << 20, 4);
  camera->targetTexture = texture;
  Graphics::Screenshot();
  const int told = CountLogged("The GPU cannot draw into");
  Graphics::Screenshot();
  EXPECT_EQ(CountLogged("The GPU cannot draw into"), told);
  camera->targetTexture = nullptr;
  Spawn("{model: cube 2 ff0000 glow}");
  EXPECT_EQ(ColorAt(), "FF0000");
}

TEST_F(DrawingTest, ATextureTooLargeForTheGpuSaysSoOnceAndStaysBlankUntilItFits) {
  Display::EnsureContext();
  const int largest = Display::Info().maxTextureSize;
  ASSERT_GT(largest, 0);
  const Shared<Material> material = HalfDissolvedCubeBeyond(largest);
  const Color light(0.9f, 0.9f, 0.9f);
  const auto noise = New<Texture>(Bitmap(largest + 1, 1, light), TextureOptions{.repeat = true});
  material->SetTexture("_NoiseTex", noise);
  EXPECT_EQ(ColorAt(), "000000") << "made too large, it is blank";
  EXPECT_EQ(ColorAt(), "000000");
  EXPECT_EQ(CountLogged("The GPU cannot hold a picture"), 1);

  noise->SetPixels(Bitmap(4, 4, light));
  EXPECT_EQ(ColorAt(), "00FF00") << "once it fits, it has its picture";
  EXPECT_EQ(CountLogged("The GPU cannot hold a picture"), 1);

  noise->SetPixels(Bitmap(largest + 1, 1, light));
  EXPECT_EQ(ColorAt(), "000000") << "resized past the limit, it drops the picture it had";
  EXPECT_EQ(ColorAt(), "000000");
  EXPECT_EQ(CountLogged("The GPU cannot hold a picture"), 1) << "a texture says so once in its life";

  noise->SetPixels(Bitmap(4, 4, light));
  EXPECT_EQ(ColorAt(), "00FF00") << "once it fits again, it has its picture";
}

TEST_F(DrawingTest, AFillingTextureGivesTheGpuOnlyAsManyRowsAsItFills) {
  // The driver clears all that it is given to hold: a whole atlas is 16 MB.
  Texture atlas(64, 2048);
  atlas.Paste(Bitmap(64, 100, Color::Red), 0, 0);
  atlas.Bind();
  EXPECT_EQ(atlas.UvScale(), Vector2(1, 8)) << "256 rows";
  atlas.Paste(Bitmap(64, 100, Color::Blue), 0, 900);
  atlas.Bind();
  EXPECT_EQ(atlas.UvScale(), Vector2(1, 2)) << "the next power of two above its 1000 rows";
  EXPECT_EQ(Texture(Bitmap(4, 4)).UvScale(), Vector2(1, 1));
}

TEST_F(DrawingTest, ADoubleGlowDrawsWhatAGlowOverAGlowTwiceItsSizeDraws) {
  camera->backgroundColor = Color::Hex(0x3a5a7a);
  camera->horizontalFieldOfView = 20;
  const auto picture = [&](std::string_view yaml) {
    const Ref<SceneObject> sprites = Spawn(yaml);
    Bitmap shot = Graphics::Screenshot();
    sprites->SetActive(false);
    return shot;
  };
  const Bitmap pair = picture(R"({children: [
      {scale: 2, billboard: {shape: Glow, size: 1.5, colour: "#ff4a3d"}},
      {billboard: {shape: Glow, size: 1.5, colour: "#ff4a3d"}}]})");
  const Bitmap one = picture(R"({scale: 2, billboard: {shape: DoubleGlow, size: 1.5, colour: "#ff4a3d"}})");
  const Bitmap outer = picture(R"({scale: 2, billboard: {shape: Glow, size: 1.5, colour: "#ff4a3d"}})");

  // In bytes, over the red, green and blue of each pixel.
  int furthest = 0, brightened = 0;
  for (size_t i = 0; i < pair.pixels.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const auto byte = [&](const Bitmap& shot) { return static_cast<int>(shot.pixels[i] >> shift & 255); };
      furthest = std::max(furthest, std::abs(byte(pair) - byte(one)));
    }
    brightened += outer.pixels[i] != pair.pixels[i];
  }
  EXPECT_LE(furthest, 1);
  // The inner glow does show.
  EXPECT_GT(brightened, 100);
}

TEST_F(DrawingTest, RenderersAreWalkedInTheOrderInWhichTheyWereEnabledHoweverOftenTheyAreSwitched) {
  // As a fight's shells are: switched off as they land and on again as they are fired, by the hundred between two
  // pictures or with none drawn between, so that the list's gaps are closed at a walk and at an enabling.
  std::vector<Ref<Renderer>> all;
  for (int i = 0; i < 40; ++i) all.push_back(Spawn("{billboard: {shape: Disc}}")->GetComponent<Renderer>());
  std::vector<const Renderer*> expected;
  for (const Ref<Renderer>& renderer : all) expected.push_back(renderer.Get());
  const auto listed = [] {
    std::vector<const Renderer*> seen;
    for (const Ref<Renderer>& renderer : Renderer::All()) {
      if (!renderer.IsEmpty()) seen.push_back(renderer.Get());
    }
    return seen;
  };
  for (size_t round = 0; round < 40; ++round) {
    std::vector<Ref<Renderer>> off;
    for (size_t i = 0; i < all.size(); ++i) {
      if ((i + round) % 4 == 0) continue;
      all[i]->SetEnabled(false);
      std::erase(expected, all[i].Get());
      off.push_back(all[i]);
    }
    // Switching one on that is on already, or off one that is off, moves nothing.
    all[(4 - round % 4) % 4]->SetEnabled(true);
    off.front()->SetEnabled(false);
    if (round % 10 == 9) ASSERT_EQ(listed(), expected) << "round " << round;
    for (auto renderer = off.rbegin(); renderer != off.rend(); ++renderer) {
      (*renderer)->SetEnabled(true);
      expected.push_back(renderer->Get());
    }
    if (round % 10 == 9) ASSERT_EQ(listed(), expected) << "round " << round;
  }
  std::erase(expected, all.back().Get());
  Destroy(all.back()->GetSceneObject());
  Step();
  EXPECT_EQ(listed(), expected);
}

TEST_F(DrawingTest, ACrowdTakesFewDrawCalls) {
  camera->GetTransform()->SetPosition({0, 0, -100});
  const auto monster = Prefabs::Build(YamlNode::Parse("{extends: models/samples/sample_goblin, blob: 2}"));
  for (int i = 0; i < 50; ++i) Instantiate(monster, Vector3(i % 10, i / 10, 0), {});
  const auto dart = Prefabs::Build(YamlNode::Parse("{model: gem .5, blob: 1, particles: {rate: 50}}"));
  for (int i = 0; i < 250; ++i) {
    Instantiate(Prefabs::Get("vfx/sample_bolt"), Vector3(i % 20, i / 20, 0), {});
    Instantiate(dart, Vector3(i % 20, i / 20, 0), {})
        ->GetComponent<MeshRenderer>()
        ->GetMaterial()
        ->SetFloat("_PoisonBlend", i);
  }
  Step(3);

  const int64_t before = Gpu::DrawCallCount();
  App().Draw();
  // The goblins share calls as far as their bones fit, the darts, their particles and the shadows take one each.
  EXPECT_LE(Gpu::DrawCallCount() - before, 15);
}

TEST_F(DrawingTest, CopiesOfASkinnedModelThatShareACallKeepTheirOwnPoses) {
  camera->horizontalFieldOfView = 60;
  const auto model = Prefabs::Build(YamlNode::Parse("{model: {rig: blob, parts: {head: cube .4 00ff00 glow}}}"));
  // More than fit in one call, in a row from left to right; each one's head is lifted by as much as it stands right.
  std::vector<Ref<SceneObject>> copies;
  for (int i = 0; i < 40; ++i) {
    copies.push_back(Instantiate(model, Vector3(-4 + 0.2f * i, -2, 0), {}));
    copies.back()->GetTransform()->FindDescendant("head")->SetLocalPosition({0, 0.1f * i, 0});
  }
  for (const int i : {0, 20, 39}) {
    const Vector3 head = copies[i]->GetTransform()->FindDescendant("head")->Position();
    EXPECT_EQ(ColorAt(head), "00FF00") << i;
    EXPECT_EQ(ColorAt(head + Vector3::Up * 0.6f), "000000") << i;
  }
}

TEST_F(DrawingTest, ManyCopiesOfASmallModelEachStandWhereTheyAreInTheirOwnColour) {
  camera->horizontalFieldOfView = 60;
  const auto dart = Prefabs::Build(YamlNode::Parse("{model: cube .8 glow}"));
  // More than one call takes, in a run of red copies and then a run of green ones.
  std::vector<Ref<SceneObject>> copies;
  for (int i = 0; i < 200; ++i) {
    copies.push_back(Instantiate(dart, Vector3(-4.5f + static_cast<float>(i % 10), -9.5f + i / 10, 0), {}));
    copies.back()->GetComponent<MeshRenderer>()->GetMaterial()->SetMainColor(i < 100 ? Color::Red : Color::Green);
  }
  for (const int i : {0, 79, 80, 99, 100, 181, 199}) {
    const Vector3 place = copies[i]->GetTransform()->Position();
    EXPECT_EQ(ColorAt(place), i < 100 ? "FF0000" : "00FF00") << i;
  }
  EXPECT_EQ(ColorAt({0, 11, 0}), "000000");
}

/// A row of glowing tiles along x, from -`reach` to `reach` of them, in alternating colours; staggered in depth, at
/// three depths in turn.
MeshData RowOfTiles(int reach, bool staggered) {
  MeshData row;
  for (int i = -reach; i <= reach; ++i) {
    const float x = 1.3f * static_cast<float>(i), depth = staggered ? 0.1f * static_cast<float>(i % 3) : 0;
    row.AddQuad({x - .6f, -1, depth}, {x - .6f, 1, depth}, {x + .6f, 1, depth}, {x + .6f, -1, depth},
                i % 2 ? Color::Red : Color::Blue);
  }
  for (MeshVertex& vertex : row.vertices) vertex.glow = 1;
  return row;
}

TEST_F(DrawingTest, AMeshDividedIntoSquaresDrawsWhatItWouldWholeWhereverTheCameraGoes) {
  camera->horizontalFieldOfView = 40;
  // Much wider than the picture.
  const MeshData row = RowOfTiles(30, true);
  const auto whole = New<Mesh>(row), divided = New<Mesh>(row);
  divided->DivideIntoSquares(2);
  const auto renderer = Spawn("{model: cube 1}")->GetComponent<MeshRenderer>();

  // Back to where it was, so that the squares in sight change and change back.
  for (const float x : {0.f, 3.3f, 27.f, 0.f}) {
    camera->GetTransform()->SetPosition({x, 0, -10});
    renderer->mesh = whole;
    const Bitmap expected = Graphics::Screenshot();
    renderer->mesh = divided;
    EXPECT_EQ(Graphics::Screenshot().pixels, expected.pixels) << x;
  }
}

// A room's floor details are laid anew on scenery that stays: the new ones show where they lie, and the old ones go,
// in the squares that the scenery was divided into, as a mesh built whole with them draws it.
TEST_F(DrawingTest, ADividedMeshDrawsTheTailThatReplacedItsLastAsAWholeOneWould) {
  camera->horizontalFieldOfView = 40;
  const MeshData row = RowOfTiles(8, false);
  const auto tile = [](float x, Color colour) {
    MeshData one;
    one.AddQuad({x - .3f, -.3f, -.1f}, {x - .3f, .3f, -.1f}, {x + .3f, .3f, -.1f}, {x + .3f, -.3f, -.1f}, colour);
    for (MeshVertex& vertex : one.vertices) vertex.glow = 1;
    return one;
  };
  const auto divided = New<Mesh>(row);
  divided->DivideIntoSquares(2);
  const auto renderer = Spawn("{model: cube 1}")->GetComponent<MeshRenderer>();
  camera->GetTransform()->SetPosition({0, 0, -10});

  // Two tiles, then one elsewhere, then none; the camera's squares stay as they were.
  std::vector<MeshData> tails(3);
  tails[0].Append(tile(-2.6f, Color::Green));
  tails[0].Append(tile(1.3f, Color::White));
  tails[1].Append(tile(3.9f, Color::Green));
  for (const MeshData& tail : tails) {
    MeshData whole = row;
    whole.Append(tail);
    renderer->mesh = New<Mesh>(whole);
    const Bitmap expected = Graphics::Screenshot();
    divided->ReplaceTail(row.vertices.size(), row.indices.size(), tail);
    renderer->mesh = divided;
    EXPECT_EQ(Graphics::Screenshot().pixels, expected.pixels) << tail.vertices.size();
  }
  EXPECT_EQ(divided->Data().vertices.size(), row.vertices.size());
  EXPECT_THROW(divided->ReplaceTail(row.vertices.size() + 1, row.indices.size(), {}), std::out_of_range);
}

}  // namespace
}  // namespace engine
