#include "engine/render/pipeline/draw_list.h"

#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/gpu/gpu.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

const ShaderProperty kMainColor("_Color"), kTintColor("_TintColor"), kMainTexture("_MainTex"), kTiling("_MainTex_ST");
const ShaderProperty kImpact("_AdditionImpact"), kPoison("_PoisonBlend"), kFreeze("_FreezeBlend"),
    kElite("_EliteBlend");
const ShaderProperty kDissolveLevel("_Level"), kDissolveEdge("_Edges"), kDamage("_Damage");
const ShaderProperty kEdgeColor1("_EdgeColour1"), kEdgeColor2("_EdgeColour2"), kNoiseTexture("_NoiseTex");
const ShaderProperty kAngle("_Angle"), kFill("_Duration"), kCustomTime("_customTime");
const ShaderProperty kGaugeFill("_HealthAmount"), kGaugeTrail("_DeltaAmount");
const ShaderProperty kSaturation("_Saturation"), kAddedAmbient("_IndirectAddColor"), kFloor("_FloorBounds");
/// No floor's bounds: the shapes on the ground show everywhere.
constexpr Vector4 kEverywhere{-1e9f, -1e9f, 1e9f, 1e9f};
/// The fog thickens over at least this distance, so that a fog that ends where it starts divides by nothing.
constexpr float kLeastFogDepth = 0.01f;

constexpr std::string_view kDissolveKeyword = "DISSOLVE_ON";
constexpr Vector3 kDefaultSunAngles{48, 40, 0};
constexpr int kLeastDetailWithRim = 200;
/// A quad's corners in the batch, and its two triangles' corners in the index list.
constexpr uint32_t kQuadCorners = 4, kQuadIndices = 6;
/// A blended, textured quad costs about as much as this many triangles of a model.
constexpr size_t kTrianglesPerQuad = 16;
/// A room shows about 27 at the default window size.
constexpr float kDistantPixelsPerUnit = 42;
/// On a software rasteriser each copy in an instanced call costs about as much as ten triangles, so many copies of a
/// small rigid mesh are drawn as one skinned mesh of repeats, each moved by a bone of its own.
constexpr size_t kLeastRepeatedCopies = 16, kMostRepeatedTriangles = 64;
constexpr size_t kRepeatsPerCall = Programs::kBoneRows / 3;

struct QuadBuffer {
  GpuMesh mesh{{GpuAttribute::Float3, GpuAttribute::Float2, GpuAttribute::Color}};
  std::vector<uint32_t> indices;
};

PerApp<QuadBuffer> quadBuffer;

Vector4 Row(const Matrix4& matrix, int row) {
  const float* cells = matrix.Data() + row;
  return {cells[0], cells[4], cells[8], cells[12]};
}

Vector3 Rgb(Color color) { return color.ToVector4().XYZ(); }
bool IsLit(ShaderKind kind) { return kind == ShaderKind::Toon || kind == ShaderKind::Fade; }

bool TakesTexture(ShaderKind kind) {
  return kind == ShaderKind::Unlit || kind == ShaderKind::Transparent || kind == ShaderKind::Additive;
}

DrawStep StepOf(ShaderKind kind, const Renderer& renderer) {
  using enum DrawStep;
  if (kind == ShaderKind::Silhouette) return Silhouettes;
  // The looks before the silhouette's are the opaque ones.
  if (kind > ShaderKind::Silhouette) return SeeThrough;
  return renderer.outlined ? Outlined : Scene;
}

void SetStateFor(ShaderKind kind, bool mirrored, bool marking) {
  const GpuCull back = mirrored ? GpuCull::Front : GpuCull::Back;
  switch (kind) {
    case ShaderKind::Toon:
    case ShaderKind::Unlit:
    case ShaderKind::Water:
      return Gpu::SetState(GpuBlend::Opaque, GpuDepth::TestAndWrite, back);
    case ShaderKind::Fade:
      return Gpu::SetState(GpuBlend::Premultiplied, GpuDepth::TestAndWrite, back);
    case ShaderKind::Silhouette:
      return Gpu::SetState(marking ? GpuBlend::Mark : GpuBlend::Tint, GpuDepth::OnlyHidden, back);
    default:
      return Gpu::SetState(GpuBlend::Premultiplied, GpuDepth::Test);
  }
}

}  // namespace

/// A material's values, seen through a renderer's overrides.
class DrawList::Values {
 public:
  Values(const Material& material, const Renderer& renderer)
      : _material(material), _overrides(renderer.GetPropertyBlock()) {}

  Vector4 Vector(ShaderProperty property, Vector4 fallback) const {
    const Vector4* value = Source(property).FindVector(property);
    return value ? *value : fallback;
  }
  float Float(ShaderProperty property, float fallback = 0) const { return Vector(property, {fallback, 0, 0, 0}).x; }
  Color GetColor(ShaderProperty property) const { return Source(property).GetColor(property); }
  Color Tint() const { return GetColor(kMainColor) * GetColor(kTintColor); }
  Texture* GetTexture(ShaderProperty property = kMainTexture) const {
    return Source(property).GetTexture(property).Get();
  }

  /// How much has been eaten away.
  float Dissolved() const {
    return _material.IsKeywordEnabled(kDissolveKeyword) ? Float(kDissolveLevel) : Float(kDamage);
  }

  /// The four numbers that this kind of shader takes per instance.
  Vector4 PerInstance(ShaderKind kind) const {
    if (IsLit(kind)) return {Clamp01(Float(kImpact)), Float(kPoison), Float(kFreeze), Float(kElite)};
    if (TakesTexture(kind)) return Vector(kTiling, {1, 1, 0, 0});
    if (kind == ShaderKind::Water) return {Float(kCustomTime, Time::Now()), 0, 0, 0};
    if (kind == ShaderKind::Gauge) return {Clamp01(Float(kGaugeFill, 1)), Clamp01(Float(kGaugeTrail, 1)), 0, 0};
    return {Clamp(Float(kAngle, 360), 0, 360) * Deg2Rad / 2, Float(kFill), 0, 0};
  }

 private:
  const MaterialPropertyBlock& Source(ShaderProperty property) const {
    return _overrides.HasProperty(property) ? _overrides : _material;
  }

  const Material& _material;
  const MaterialPropertyBlock& _overrides;
};

DrawList::DrawList(const Camera& camera, bool crowded)
    : _camera(camera),
      _crowded(crowded),
      _viewProjection(camera.ProjectionMatrix() * camera.ViewMatrix()),
      _pixelsPerUnit(camera.ProjectionMatrix().columns[1].y * camera.PixelSize().y / 2),
      _frustum(Frustum::Of(_viewProjection)) {
  const Transform& eye = *camera.GetTransform();
  _view = {eye.Position(), eye.Right(), eye.Up(), eye.Forward()};
}

Mesh& DrawList::VersionToDraw(Mesh& mesh, const Matrix4& matrix) const {
  if (!mesh.distant) return mesh;
  const float distance = (_viewProjection * matrix.columns[3]).w;
  return _pixelsPerUnit * matrix.columns[0].XYZ().Magnitude() < kDistantPixelsPerUnit * distance ? *mesh.distant : mesh;
}

void DrawList::AddMesh(Mesh& fullMesh, const Renderer& renderer, const Matrix4& matrix, std::span<const Matrix4> pose,
                       Color tint) {
  Mesh& calm = VersionToDraw(fullMesh, matrix);
  Mesh& mesh = _crowded && &calm != &fullMesh && calm.distant ? *calm.distant : calm;
  const std::vector<SquareSight> squareSights = SightOfSquares(mesh, matrix);
  for (const Shared<Material>& material : renderer.SharedMaterials()) {
    if (!material || !material->shader) continue;
    // A divided mesh counts whole, so that its squares coming into sight as the camera moves do not turn a crowded
    // picture calm and back.
    _modelTriangles += calm.Data().indices.size() / 3;
    const Values values(*material, renderer);
    const ShaderKind kind = material->shader->Kind();
    const bool dissolving = IsLit(kind) && values.Dissolved() > 0;
    // A lit look takes a texture only as it dissolves: the noise that eats it away, where one is set.
    Texture* texture = TakesTexture(kind) ? values.GetTexture()
                       : dissolving       ? values.GetTexture(kNoiseTexture)
                                          : nullptr;
    const Vector4 perInstance = values.PerInstance(kind);
    const ProgramVariant variant{kind, !pose.empty(), dissolving, texture != nullptr,
                                 IsLit(kind) && perInstance != Vector4()};

    // A flat shape shows no more in its finer triangles.
    Mesh& drawn = kind == ShaderKind::Silhouette && squareSights.empty() && mesh.distant ? *mesh.distant : mesh;

    MeshBatch& batch = _meshes[{StepOf(kind, renderer), kind, !squareSights.empty(), renderer.sortingOrder, variant,
                                drawn.InstanceId(), texture ? texture->InstanceId() : 0,
                                (pose.empty() ? matrix : pose[0]).Determinant() < 0,
                                variant.dissolving || !squareSights.empty() ? _meshes.size() : 0}];
    batch.mesh = &drawn;
    batch.squareSights = squareSights;
    batch.texture = texture;
    batch.instances.push_back({{Row(matrix, 0), Row(matrix, 1), Row(matrix, 2)}, values.Tint() * tint, perInstance});
    AddBones(batch, pose);
    if (variant.dissolving) SetDissolve(batch, values);
  }
}

std::vector<SquareSight> DrawList::SightOfSquares(const Mesh& mesh, const Matrix4& matrix) const {
  std::vector<SquareSight> sights;
  if (mesh.Squares().empty()) return sights;
  // In the mesh's own space, where the squares' bounds fit them best.
  const Frustum seen = Frustum::Of(_viewProjection * matrix);
  for (const Bounds& square : mesh.Squares()) {
    using enum SquareSight;
    sights.push_back(seen.Holds(square) ? Whole : seen.Sees(square) ? Part : None);
  }
  return sights;
}

void DrawList::AddBones(MeshBatch& batch, std::span<const Matrix4> pose) {
  // Every copy of a mesh has its bones.
  batch.bonesPerCopy = std::min<size_t>(pose.size(), Programs::kMaxBones);
  for (const Matrix4& bone : pose.first(batch.bonesPerCopy)) {
    batch.boneRows.insert(batch.boneRows.end(), {Row(bone, 0), Row(bone, 1), Row(bone, 2)});
  }
}

void DrawList::SetDissolve(MeshBatch& batch, const Values& values) {
  batch.dissolveLevelAndEdge = {values.Dissolved(), values.Float(kDissolveEdge)};
  batch.edgeColors[0] = values.GetColor(kEdgeColor1);
  batch.edgeColors[1] = values.GetColor(kEdgeColor2);
}

QuadBatch& DrawList::Quads(int sortingOrder, Texture* texture) {
  Texture* shown = texture ? texture : SpriteShapeAtlas().Get();
  const std::pair key(sortingOrder, texture ? texture->InstanceId() : 0);
  return _quads.try_emplace(key, TexturedQuads{shown, {_view, texture != nullptr}}).first->second.batch;
}

Color DrawList::TintOf(const Renderer& renderer) {
  const Shared<Material> material = renderer.SharedMaterial();
  return material ? Values(*material, renderer).Tint() : Color::White;
}

size_t DrawList::Workload() const {
  size_t triangles = _modelTriangles;
  for (const auto& [key, quads] : _quads) triangles += quads.batch.Vertices().size() / kQuadCorners * kTrianglesPerQuad;
  return triangles;
}

void DrawList::Draw() {
  using enum CameraClearFlags;
  if (_camera.clearFlags != Nothing) {
    Gpu::Clear(_camera.clearFlags == Depth ? std::nullopt : std::optional(_camera.backgroundColor));
  }
  DrawMeshes();
  // A software rasteriser's threads can shade the models while the sprites and trails are set up.
  if (Display::Info().isSoftware) Gpu::HandOver();
  DrawQuads();
}

void DrawList::SetSceneUniforms(GpuProgram& program) const {
  const RenderSettings& scene = RenderSettings::Current();
  const MaterialPropertyBlock& globals = Shader::Globals();
  program.Set("uViewProjection", _viewProjection);
  program.Set("uEye", _camera.orthographic ? _view.position - _view.forward * _camera.farClipPlane : _view.position);
  program.Set("uFogColor", scene.fogColor.WithAlpha(scene.fog));
  program.Set("uFogRange", Vector2(scene.fogStartDistance,
                                   1 / std::max(scene.fogEndDistance - scene.fogStartDistance, kLeastFogDepth)));

  const Ref<Light> light = Light::For(_camera);
  program.Set("uToLight",
              (light ? light->GetTransform()->Rotation() : Quaternion::Euler(kDefaultSunAngles)) * Vector3::Back);
  program.Set("uLight", light ? Rgb(light->color) * light->intensity : Vector3::One);

  const auto ambient = [&](Color color) {
    return Rgb(scene.ambientMode == AmbientMode::Flat ? scene.ambientLight : color) +
           globals.GetVector(kAddedAmbient).XYZ();
  };
  program.Set("uSky", ambient(scene.ambientSkyColor));
  program.Set("uEquator", ambient(scene.ambientEquatorColor));
  program.Set("uGround", ambient(scene.ambientGroundColor));
  const Vector4* saturation = globals.FindVector(kSaturation);
  program.Set("uSaturationRim",
              Vector2(saturation ? saturation->x : 1, QualitySettings::ShaderLevelOfDetail() >= kLeastDetailWithRim));
  const Vector4* floor = globals.FindVector(kFloor);
  program.Set("uFloor", floor ? *floor : kEverywhere);
}

void DrawList::DrawMeshes() {
  const GpuProgram* inUse = nullptr;
  const auto silhouettes =
      std::ranges::partition_point(_meshes, [](const auto& entry) { return entry.first.step < DrawStep::Silhouettes; });
  const auto outlined = std::ranges::partition_point(
      _meshes, [](const auto& entry) { return entry.first.step <= DrawStep::Silhouettes; });
  for (auto entry = _meshes.begin(); entry != silhouettes; ++entry) DrawBatch(entry->first, entry->second, inUse);
  // All of them mark the pixels that they cover before any tints them, so that each is tinted once.
  for (const bool marking : {true, false}) {
    for (auto entry = silhouettes; entry != outlined; ++entry) DrawBatch(entry->first, entry->second, inUse, marking);
  }
  for (auto entry = outlined; entry != _meshes.end(); ++entry) DrawBatch(entry->first, entry->second, inUse);
}

void DrawList::DrawBatch(const BatchKey& key, const MeshBatch& batch, const GpuProgram*& inUse, bool marking) {
  const bool repeats = DrawsAsRepeats(key.variant, batch);
  ProgramVariant variant = key.variant;
  variant.skinned |= repeats;
  GpuProgram& program = Programs::ForMesh(variant);
  if (std::exchange(inUse, &program) != &program) {
    program.Use();
    SetSceneUniforms(program);
  }
  SetStateFor(key.kind, key.mirrored, marking);
  if (key.kind == ShaderKind::Silhouette) program.Set("uMarking", static_cast<int>(marking));
  if (batch.texture) batch.texture->Bind();
  if (key.variant.dissolving) {
    program.Set("uLevelEdge", batch.dissolveLevelAndEdge);
    program.Set("uEdgeColor1", batch.edgeColors[0]);
    program.Set("uEdgeColor2", batch.edgeColors[1]);
  }
  repeats ? DrawRepeats(program, batch) : DrawCopies(program, batch);
}

void DrawList::DrawCopies(GpuProgram& program, const MeshBatch& batch) {
  GpuMesh& mesh = batch.mesh->Uploaded();
  const std::span<const MeshInstance> copies = batch.instances;
  const size_t indexCount = batch.mesh->Data().indices.size();
  if (!batch.squareSights.empty()) {
    const auto [whole, part] = batch.mesh->ShowSquares(batch.squareSights);
    mesh.SetInstances(copies);
    mesh.Draw(0, whole, copies.size());
    return mesh.Draw(whole, part, copies.size());
  }
  if (batch.bonesPerCopy == 0) {
    mesh.SetInstances(copies);
    return mesh.Draw(0, indexCount, copies.size());
  }
  // A skinned mesh's copies share a call as far as their bones fit: on a software rasteriser a call costs as much as
  // some hundreds of triangles.
  const size_t rowsPerCopy = 3 * batch.bonesPerCopy, perCall = Programs::kBoneRows / rowsPerCopy;
  program.Set("uBonesPerCopy", static_cast<int>(batch.bonesPerCopy));
  for (size_t first = 0; first < copies.size(); first += perCall) {
    const std::span<const MeshInstance> some = copies.subspan(first, std::min(perCall, copies.size() - first));
    program.Set("uBones", std::span(batch.boneRows).subspan(first * rowsPerCopy, some.size() * rowsPerCopy));
    mesh.SetInstances(some);
    mesh.Draw(0, indexCount, some.size());
  }
}

/// Only the lit looks, whose skinned programs are warmed up, and which read a copy's place only from its bones.
bool DrawList::DrawsAsRepeats(const ProgramVariant& variant, const MeshBatch& batch) {
  const std::span<const MeshInstance> copies = batch.instances;
  if (variant.skinned || variant.dissolving || !IsLit(variant.kind) || copies.size() < kLeastRepeatedCopies ||
      batch.mesh->Data().indices.size() > 3 * kMostRepeatedTriangles)
    return false;
  // A call's repeats share the colour and the values of the one instance that it draws.
  size_t calls = 1;
  for (size_t i = 1, inCall = 1; i < copies.size(); ++i, ++inCall) {
    if (inCall < kRepeatsPerCall && copies[i].LooksLike(copies[i - 1])) continue;
    ++calls;
    inCall = 0;
  }
  return calls * kLeastRepeatedCopies <= copies.size();
}

void DrawList::DrawRepeats(GpuProgram& program, const MeshBatch& batch) {
  GpuMesh& mesh = batch.mesh->UploadedRepeats(kRepeatsPerCall);
  const size_t indicesPerCopy = batch.mesh->Data().indices.size();
  const std::span<const MeshInstance> copies = batch.instances;
  program.Set("uBonesPerCopy", static_cast<int>(kRepeatsPerCall));
  std::vector<Vector4> rows;
  for (size_t first = 0, end = 0; first < copies.size(); first = end) {
    for (end = first + 1; end < copies.size() && end - first < kRepeatsPerCall; ++end) {
      if (!copies[end].LooksLike(copies[first])) break;
    }
    rows.clear();
    for (const MeshInstance& copy : copies.subspan(first, end - first)) {
      rows.insert(rows.end(), copy.rows.begin(), copy.rows.end());
    }
    program.Set("uBones", std::span<const Vector4>(rows));
    // The one instance gives them all its colour and values.
    mesh.SetInstances(copies.subspan(first, 1));
    mesh.Draw(0, (end - first) * indicesPerCopy);
  }
}

void DrawList::DrawQuads() {
  if (_quads.empty()) return;
  GpuProgram& program = Programs::ForQuads();
  program.Use();
  program.Set("uViewProjection", _viewProjection);
  Gpu::SetState(GpuBlend::Premultiplied, GpuDepth::Test);

  auto& [mesh, indices] = *quadBuffer;
  for (const auto& [key, quads] : _quads) {
    const size_t indexCount = quads.batch.Vertices().size() / kQuadCorners * kQuadIndices;
    if (indices.size() < indexCount) {
      for (auto first = static_cast<uint32_t>(indices.size() / kQuadIndices * kQuadCorners);
           indices.size() < 2 * indexCount; first += kQuadCorners) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
      }
      mesh.SetIndices(indices);
    }
    quads.texture->Bind();
    mesh.SetVertices(quads.batch.Vertices());
    mesh.Draw(0, indexCount);
  }
}

}  // namespace engine
