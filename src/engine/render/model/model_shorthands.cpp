// The keys that put drawn things into a prefab: `model`, `bone`, `decal`, `blob`, `billboard` and `trail`.

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/assets/prefabs.h"
#include "engine/base/per_app.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model/part_builder.h"
#include "engine/render/model/primitives.h"
#include "engine/render/model/skeleton.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Keeps things on the ground from flickering into it.
constexpr float kDecalHeight = 0.04f;
/// The shares of its detail at which a model is drawn small on screen, and small in a crowded picture, where the eye
/// cannot follow each of fifty monsters anyway (`Mesh::distant`).
constexpr float kDistantDetail = 0.62f;
constexpr float kCrowdedDetail = 0.4f;

/// Models written as one line are shared, so that every prefab with the same line is instanced with the others.
PerApp<std::map<std::string, Shared<Mesh>, std::less<>>> oneLineMeshes;

/// `build` makes the triangles with a given builder; it is called for a near, a distant and a crowded version.
Shared<Mesh> BuildMesh(const YamlNode& model, const std::function<MeshData(const PartBuilder&)>& build) {
  const auto version = [&](float share) {
    return New<Mesh>(build(PartBuilder(model.Get<YamlNode>("palette", {}), model.Get("detail", 1.0f) * share)));
  };
  const auto fewer = [](const Shared<Mesh>& than, const Shared<Mesh>& version) {
    if (version->Data().indices.size() < than->Data().indices.size()) than->distant = version;
  };
  const Shared<Mesh> mesh = version(1), distant = version(kDistantDetail);
  fewer(mesh, distant);
  if (mesh->distant) fewer(distant, version(kCrowdedDetail));
  return mesh;
}

Shared<Mesh> BuildLines(const YamlNode& model, const YamlNode& lines) {
  return BuildMesh(model, [&](const PartBuilder& builder) { return builder.Build(lines); });
}

Shared<Mesh> BuildLine(const YamlNode& line) {
  Shared<Mesh>& mesh = (*oneLineMeshes)[line.Text()];
  if (!mesh) mesh = BuildLines({}, line);
  return mesh;
}

Shared<Mesh> LoadMesh(std::string_view key) {
  MeshData data;
  if (key == "quad") {
    data.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});
  } else if (key == "ground") {
    data.AddQuad({-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1});
  } else if (key == "lane") {
    data.AddQuad({-0.5f, 0, 0}, {-0.5f, 0, 1}, {0.5f, 0, 1}, {0.5f, 0, 0});
  } else if (IsPrimitive(key)) {
    data = MakePrimitive(key, {});
  } else if (Content::Has(key)) {
    return MeshOfModel(*Prefabs::Get(key));
  } else {
    return nullptr;
  }
  return New<Mesh>(std::move(data));
}

Ref<SceneObject> AddChild(SceneObject& parent, std::string name) {
  const Shared<SceneObject> child = New<SceneObject>(std::move(name));
  child->SetLayer(parent.Layer());
  child->GetTransform()->SetParent(parent.GetTransform(), false);
  return child;
}

Ref<Renderer> BuildRigid(SceneObject& object, Shared<Mesh> mesh) {
  if (mesh->BlendShapeCount() > 0) {
    const Ref<SkinnedMeshRenderer> renderer = object.GetOrAddComponent<SkinnedMeshRenderer>();
    renderer->mesh = mesh;
    return renderer;
  }
  const Ref<MeshRenderer> renderer = object.GetOrAddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  return renderer;
}

Ref<Renderer> BuildSkinned(SceneObject& object, const YamlNode& model) {
  const Skeleton skeleton(model.Get<YamlNode>("rig", {}), model.Get<YamlNode>("bones", {}));
  std::vector<Ref<Transform>> bones;
  for (const Skeleton::Bone& bone : skeleton.Bones()) {
    SceneObject& parent = bone.parent ? *bones[*bone.parent]->GetSceneObject() : object;
    bones.push_back(AddChild(parent, bone.name)->GetTransform());
    bones.back()->SetLocalPosition(bone.offset);
  }

  const auto renderer = AddChild(object, "skinnedMeshRenderer")->AddComponent<SkinnedMeshRenderer>();
  renderer->mesh = BuildMesh(model, [&](const PartBuilder& builder) {
    MeshData data{.bindPoses = skeleton.BindPoses()};
    for (const auto& [name, lines] : model.At("parts").Entries()) {
      skeleton.Attach(data, builder.Build(lines), name, lines);
    }
    return data;
  });
  renderer->rootBone = bones.front();
  renderer->bones = std::move(bones);
  return renderer;
}

void ApplyModel(SceneObject& object, const YamlNode& model) {
  if (!model.IsMap()) {
    BuildRigid(object, model.IsScalar() ? BuildLine(model) : BuildLines({}, model));
    return;
  }
  model.AllowOnly({"rig", "bones", "palette", "parts", "detail", "material"});
  const YamlNode& parts = model.At("parts");
  const Ref<Renderer> renderer =
      parts.IsMap() ? BuildSkinned(object, model) : BuildRigid(object, BuildLines(model, parts));
  if (const YamlNode* material = model.Find("material")) renderer->SetMaterial(material->As<Shared<Material>>());
}

/// Hangs the object on a bone of the nearest model above it.
void ApplyBone(SceneObject& object, const YamlNode& name) {
  for (Ref<Transform> above = object.GetTransform()->Parent(); above; above = above->Parent()) {
    const Ref<Transform> root = above->Find(Skeleton::kRootName);
    if (!root) continue;
    const Ref<Transform> bone = name.Text() == Skeleton::kRootName ? root : root->FindDescendant(name.Text());
    if (bone) return object.GetTransform()->SetParent(bone, false);
  }
  name.Fail(fmt::format("no model above this object has a bone \"{}\"", name.Text()));
}

void MakeDecal(SceneObject& object, Shared<Material> material) {
  const Ref<MeshRenderer> renderer = object.GetOrAddComponent<MeshRenderer>();
  renderer->mesh = Assets::Load<Mesh>(material->shader->Kind() == ShaderKind::Lane ? "lane" : "ground");
  renderer->SetMaterial(std::move(material));
}

void ApplyDecal(SceneObject& object, const YamlNode& material) { MakeDecal(object, material.As<Shared<Material>>()); }

/// A blob under the object: its width, or its width and length.
void ApplyShadow(SceneObject& object, const YamlNode& value) {
  const Vector2 size = value.IsScalar() ? Vector2::One * value.As<float>() : value.As<Vector2>();
  const Ref<SceneObject> blob = AddChild(object, "shadow");
  blob->GetTransform()->SetLocalPosition(Vector3::Up * kDecalHeight);
  blob->GetTransform()->SetLocalScale((size / 2).ToXZ().WithY(1));
  MakeDecal(*blob, Material::Default(ShaderKind::Shadow));
}

/// A copy of the object's model, drawn with the given material: a child `silhouetteRenderer` of its renderer, with the
/// same mesh and bones, which starts off, to be shown when wanted. It goes with its model when that is hidden.
void ApplySilhouette(SceneObject& object, const YamlNode& material) {
  Ref<Renderer> model = object.GetComponent<Renderer>();
  if (const Ref<Transform> skinned = object.GetTransform()->Find("skinnedMeshRenderer"); !model && skinned) {
    model = skinned->GetComponent<Renderer>();
  }
  if (!model) material.Fail("a silhouette copies the model of its object, and this object has none");
  const Ref<SceneObject> copy = AddChild(*model->GetSceneObject(), "silhouetteRenderer");
  Ref<Renderer> outline;
  if (const auto skinned = model.As<SkinnedMeshRenderer>()) {
    const auto renderer = copy->AddComponent<SkinnedMeshRenderer>();
    renderer->mesh = skinned->mesh;
    renderer->bones = skinned->bones;
    renderer->rootBone = skinned->rootBone;
    outline = renderer;
  } else if (const auto rigid = model.As<MeshRenderer>()) {
    const auto renderer = copy->AddComponent<MeshRenderer>();
    renderer->mesh = rigid->mesh;
    outline = renderer;
  } else {
    material.Fail("a silhouette copies a model made of meshes");
  }
  outline->SetMaterial(material.As<Shared<Material>>());
  outline->SetEnabled(false);
}

template <class T>
void ApplyComponent(SceneObject& object, const YamlNode& fields) {
  fields.Read(*object.GetOrAddComponent<T>());
}

}  // namespace

TORVANE_ASSET_LOADER(Mesh, LoadMesh);
TORVANE_SHORTHAND({.key = "model", .apply = ApplyModel});
TORVANE_SHORTHAND({.key = "silhouette", .apply = ApplySilhouette, .order = 1});
TORVANE_SHORTHAND({.key = "bone", .apply = ApplyBone, .late = true});
TORVANE_SHORTHAND({.key = "decal", .apply = ApplyDecal});
TORVANE_SHORTHAND({.key = "blob", .apply = ApplyShadow});
TORVANE_SHORTHAND({.key = "billboard", .apply = ApplyComponent<SpriteRenderer>});
TORVANE_SHORTHAND({.key = "trail", .apply = ApplyComponent<TrailRenderer>});

}  // namespace engine
