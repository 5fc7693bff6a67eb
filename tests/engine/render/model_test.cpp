/*
 * Checks how a written model description becomes a mesh, from single generated shapes through
 * rigs, palettes and models built from other models to the errors for descriptions that can't be
 * built. The geometry tests call MakePrimitive and work on MeshData directly, while the others go
 * through Spawn and read the finished mesh off the renderer. Where a test adds content files, they
 * must be in place before the spawn or load that names them.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model/primitives.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using ModelTest = EngineTest;

/// Positive if the triangles face outwards.
float Volume(const MeshData& mesh) {
  // Each triangle forms a tetrahedron with the origin, whose signed volume is a sixth of the
  // triple product. Over a closed mesh the parts outside it cancel, so the sum is the enclosed
  // volume wherever the mesh stands; with a hole it would depend on the position. An empty mesh
  // gives 0.
  float volume = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const auto corner = [&](int n) { return mesh.vertices[mesh.indices[i + n]].position; };
    volume += Vector3::Dot(corner(0), Vector3::Cross(corner(1), corner(2))) / 6;
  }
  return volume;
}

TEST_F(ModelTest, SolidsFaceOutwardsAlsoInAMirror) {
  for (const char* name : {"ball", "dome", "capsule", "cylinder", "cone", "ring", "box", "cube", "wedge", "pyramid",
                           "gem", "star", "blade", "leaf", "crystal", "rock"}) {
    const MeshData shape = MakePrimitive(name, {});
    MeshData mirrored;
    // Scaling x by -1 alone would turn each triangle inside out and make the volume negative, so
    // Append has to reverse the winding for the two volumes to agree.
    mirrored.Append(shape, Matrix4::Scale({-1, 1, 1}));
    EXPECT_GT(Volume(shape), 0.05f) << name;
    EXPECT_NEAR(Volume(mirrored), Volume(shape), 1e-4) << name;
  }
}

TEST_F(ModelTest, APairOfBonesIsMirroredAndBoundsNeedNoDrawing) {
  // The one entry for ear places both bones, with x negated on the left: from the model's 10, earR
  // stands at 12 and earL at 8.
  const auto model = Spawn(
      "{position: [10, 0, 0], model: {rig: blob, bones: {root/earL: [0, 0, 0], root/earR: [0, 0, 0], "
      "ear: [2, 1, 0]}, parts: {ear: cube 1 at .5 0 0}}}");
  EXPECT_EQ(model->GetTransform()->FindDescendant("earL")->Position(), Vector3(8, 1, 0));
  // The part's offset is mirrored along with its bone. The right cube is centred on 12.5 and the
  // left on 7.5, so together they span 7 to 13: centre 10, width 6. Unmirrored, the left cube
  // would start at 8 and the width would be 5.
  EXPECT_EQ(model->GetComponentInChildren<SkinnedMeshRenderer>()->GetBounds(), Bounds({10, 1, 0}, {6, 1, 1}));
}

TEST_F(ModelTest, AVariantRepaintsItsBaseAndChildrenHangOnBones) {
  Content::AddFile("models/base.yaml", "model: {rig: biped, palette: {hide: ff0000}, parts: {head: ball hide}}");
  const auto model =
      Spawn("{extends: models/base, model: {palette: {hide: 0000ff}}, children: [{name: torch, bone: handR}]}");
  // The head is the only part, so the first vertex is one of its own. The part still comes from
  // the base, and only the colour behind its name changes.
  EXPECT_EQ(model->GetComponentInChildren<SkinnedMeshRenderer>()->mesh->Data().vertices[0].color, Color::Blue.Packed());
  EXPECT_EQ(model->GetTransform()->FindDescendant("torch")->Parent()->Name(), "handR");
}

TEST_F(ModelTest, ModelsTakeTheSharedPaletteAsItStandsAndTheirOwnOverIt) {
  const auto colorOf = [&](std::string_view model) {
    // The doubled braces are fmt's escape for single ones, so "ball 1 scar" becomes "{model: ball
    // 1 scar}".
    return Spawn(fmt::format("{{model: {}}}", model))->GetComponent<MeshRenderer>()->mesh->Data().vertices[0].color;
  };
  Content::AddFile("models/palette.yaml", "hide: ff0000\nscar: hide");
  EXPECT_EQ(colorOf("ball 1 scar"), Color::Red.Packed());
  EXPECT_EQ(colorOf("{palette: {scar: 00ff00}, parts: [ball 1 scar]}"), Color::Green.Packed());
  // A palette replaced since the last model was built.
  Content::AddFile("models/palette.yaml", "hide: 0000ff\nscar: hide");
  // The name is followed through both steps again: scar still points to hide, which now gives
  // blue.
  EXPECT_EQ(colorOf("ball 2 scar"), Color::Blue.Packed());
}

TEST_F(ModelTest, AModelBuiltFromAnotherKeepsOnlyItsVertices) {
  Content::AddFile("models/stone.yaml", "model: [ball 1, cube .5 at 0 1 0]");
  Content::AddFile("models/cairn.yaml", "model: [stone, stone at 0 1 0]");
  const int meshes = CountLive("Mesh");
  const AssetHandleT<SceneObject> cairn = Assets::InstantiateAsync("models/cairn");
  // Only the number is taken out, so the test itself holds nothing of the cairn when its handle is
  // released and the live meshes are counted.
  const size_t vertices = cairn.WaitForCompletion()->GetComponent<MeshRenderer>()->mesh->Data().vertices.size();
  cairn.Release();
  Step();
  EXPECT_EQ(CountLive("Mesh"), meshes) << "the stone's template outlived the cairn";
  // Spelled out inline and spawned only after the count above, since its own mesh would otherwise
  // be counted too.
  const Ref<SceneObject> stone = Spawn("{model: [ball 1, cube .5 at 0 1 0]}");
  EXPECT_EQ(vertices, 2 * stone->GetComponent<MeshRenderer>()->mesh->Data().vertices.size());
}

TEST_F(ModelTest, AfarAndInACrowdARoundModelHasFewerTriangles) {
  const auto triangles = [](const Shared<Mesh>& mesh) { return mesh->Data().indices.size() / 3; };
  const Shared<Mesh> near = Spawn("{model: ball 2}")->GetComponent<MeshRenderer>()->mesh;
  // Fatal, because the lines below go through both links. The chain is near, distant, more
  // distant, and then null.
  ASSERT_TRUE(near->distant && near->distant->distant);
  EXPECT_LT(triangles(near->distant), triangles(near));
  EXPECT_LT(triangles(near->distant->distant), triangles(near->distant));
  EXPECT_FALSE(near->distant->distant->distant);
  EXPECT_FALSE(Spawn("{model: cube 1}")->GetComponent<MeshRenderer>()->mesh->distant);
}

TEST_F(ModelTest, FlatEndsAndDistantDetailsTakeFewTriangles) {
  const auto triangles = [](std::string_view name, PrimitiveOptions options) {
    const MeshData mesh = MakePrimitive(name, options);
    std::vector<bool> used(mesh.vertices.size());
    // Using at() makes an index beyond the vertices throw instead of writing out of bounds; the
    // check after it catches vertices that no triangle uses.
    for (const uint32_t index : mesh.indices) used.at(index) = true;
    EXPECT_THAT(used, testing::Each(true)) << name;
    return mesh.indices.size() / 3;
  };
  // Each end of six corners is four triangles, facing out: the volume is the hexagon's area.
  EXPECT_EQ(triangles("cylinder", {.sides = 6}), 6 * 2 + 2 * 4);
  // A hexagon of radius 0.5 has an area of 3 * sqrt(3) / 8, about 0.65, and the cylinder is 1
  // high.
  EXPECT_NEAR(Volume(MakePrimitive("cylinder", {.sides = 6})), 3 * std::sqrt(3.0f) / 8, 1e-4);
  // Four sloping sides, and a base of four corners cut into two triangles.
  EXPECT_EQ(triangles("cone", {.sides = 4}), 4 + 2);
  // At its fewest sides a ball is two pyramids of three, base to base, rather than nothing.
  EXPECT_EQ(triangles("ball", {.sides = 3}), 2 * 3);
  EXPECT_GT(Volume(MakePrimitive("ball", {.sides = 3})), 0);
  // A bevel too fine to see from afar is left out, and a bend takes fewer pieces.
  const PrimitiveOptions brow{.size = {.25f, .06f, .08f}};
  EXPECT_EQ(triangles("box", {.size = brow.size, .detail = 0.5f}), triangles("cube", brow));
  // The same size in finer detail does get its bevel, so the equality above comes from the detail
  // and not from the box being too small for one.
  EXPECT_GT(triangles("box", {.size = brow.size, .detail = 1.2f}), triangles("cube", brow));
  EXPECT_LT(triangles("cylinder", {.detail = 0.5f, .bend = 60}), triangles("cylinder", {.detail = 1, .bend = 60}));
}

TEST_F(ModelTest, FacesTurnedAwayCanBeLeftOutWithTheirVertices) {
  MeshData cube = MakePrimitive("cube", {});
  cube.blendShapes = {std::vector<Vector3>(cube.vertices.size(), Vector3::Up)};
  // Marks each offset with its own vertex's height, so that an offset left behind or shifted by
  // the removal no longer matches.
  for (size_t i = 0; i < cube.vertices.size(); ++i) cube.blendShapes[0][i].x = cube.vertices[i].position.y;
  cube.RemoveFaces([](Vector3 outwards) { return outwards.y < -0.5f; });
  // A cube has six faces of two triangles and four vertices each. Only the bottom's normal is
  // below -0.5, which leaves 10 triangles and 20 vertices.
  EXPECT_EQ(cube.indices.size(), 10 * 3u);
  EXPECT_EQ(cube.vertices.size(), 20u);
  ASSERT_EQ(cube.blendShapes[0].size(), 20u);
  for (size_t i = 0; i < cube.vertices.size(); ++i) {
    EXPECT_EQ(cube.blendShapes[0][i].x, cube.vertices[i].position.y) << "each offset stays with its vertex";
    EXPECT_GT(cube.vertices[i].normal.y, -0.5f);
  }
}

TEST_F(ModelTest, FacesCanBeLeftOutOfATailAsItIsAppended) {
  const MeshData cube = MakePrimitive("cube", {});
  const auto down = [](Vector3 outwards) { return outwards.y < -0.5f; };
  const Matrix4 aside = Matrix4::Translate({3, 0, 0});
  MeshData whole = cube;
  whole.Append(cube, aside);
  whole.RemoveFaces(down);
  // Only the tail loses its faces: the cube before it stays whole.
  MeshData mesh = cube;
  mesh.Append(cube, aside);
  // The two numbers say where the tail begins in the vertices and in the indices, which is the
  // size of the mesh before the append.
  mesh.RemoveFaces(down, cube.vertices.size(), cube.indices.size());
  EXPECT_EQ(mesh.indices.size(), (12 + 10) * 3u);
  EXPECT_EQ(mesh.vertices.size(), 24u + 20u);
  // Leaving each piece's out as it comes makes the same mesh as leaving them out of the whole at the end.
  MeshData pieces = cube;
  pieces.RemoveFaces(down);
  // Taken after the first removal and before the append: 20 vertices and 30 indices, not the whole
  // cube's 24 and 36.
  const size_t vertices = pieces.vertices.size(), indices = pieces.indices.size();
  pieces.Append(cube, aside);
  pieces.RemoveFaces(down, vertices, indices);
  EXPECT_EQ(pieces.indices, whole.indices);
  ASSERT_EQ(pieces.vertices.size(), whole.vertices.size());
  for (size_t i = 0; i < whole.vertices.size(); ++i) EXPECT_EQ(pieces.vertices[i].position, whole.vertices[i].position);
}

TEST_F(ModelTest, AMeshHoldsItsListsAtTheirSizeAlsoAfterANewTail) {
  // Built quad by quad, as the map's land is: the lists grow by doubling, and the mesh lasts.
  MeshData strip;
  for (int i = 0; i < 100; ++i) strip.AddQuad({0, 0, 1.f * i}, {0, 0, i + 1.f}, {1, 0, i + 1.f}, {1, 0, 1.f * i});
  // Read before the move below, after which the strip's lists can't be relied on.
  const size_t vertices = strip.vertices.size(), indices = strip.indices.size();
  ASSERT_GT(strip.vertices.capacity(), vertices) << "else the test shows nothing";
  const Shared<Mesh> mesh = New<Mesh>(std::move(strip));
  EXPECT_EQ(mesh->Data().vertices.capacity(), vertices);
  EXPECT_EQ(mesh->Data().indices.capacity(), indices);
  // A room's details laid anew on its scenery take room for themselves, not twice the whole mesh.
  const MeshData cube = MakePrimitive("cube", {});
  // The tail starts at the very end here, so nothing is dropped and the cube is simply added.
  mesh->ReplaceTail(vertices, indices, cube);
  EXPECT_EQ(mesh->Data().vertices.size(), vertices + cube.vertices.size());
  EXPECT_EQ(mesh->Data().vertices.capacity(), mesh->Data().vertices.size());
  EXPECT_EQ(mesh->Data().indices.capacity(), mesh->Data().indices.size());
}

TEST_F(ModelTest, AModelThatCannotBeBuiltIsRefusedWithTheReason) {
  Content::AddFile("models/parts/snake.yaml", "- snake 1");
  Content::AddFile("models/worm.yaml", "model: worm 1");
  Content::AddFile("models/lamp.yaml", "children: [{name: bulb}]");
  // Each description is paired with a piece of the message it must give. For example, "at" takes
  // three numbers, so "at 0 1" runs out, while snake and worm name themselves through the files
  // above.
  const std::pair<const char*, const char*> cases[] = {
      {"model: blobby 1", "is no shape"},
      {"model: ball 1 at 0 1", "ends too early"},
      {"model: ball 1 2 3 4", "belongs to nothing"},
      {"model: ball 0", "above zero"},
      {"model: ring 1 repeat 0 step 0 1 0", "at least one copy"},
      {"model: ball 1 mauvish", "mauvish"},
      {"model: snake", "contains itself"},
      {"model: worm", "models/worm"},
      {"model: lamp 1", "\"lamp\" (models/lamp) has no model"},
      {"model: {rig: fish, parts: {body: ball}}", "no rig"},
      {"model: {rig: blob, parts: {wing: ball}}", "no bone"},
  };
  for (const auto& [yaml, message] : cases) {
    // The spawn is wrapped in a lambda because the matcher has to make the call itself to catch
    // the error. An error of another type fails the case too.
    EXPECT_THAT([&] { Spawn(yaml); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(message))) << yaml;
  }
}

}  // namespace
}  // namespace engine
