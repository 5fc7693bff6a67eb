// The sections that need no game: models, the rigs in motion, effects, and the pages of content/gallery.

#include "content/gallery/gallery.h"
#include "engine/animation/animator.h"
#include "engine/assets/content.h"
#include "engine/assets/prefabs.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace torvane {
namespace {

using namespace engine;

constexpr Vector2Int kPortraitSize{316, 316};
constexpr Vector2Int kStripSize{950, 230};
constexpr Vector2Int kEffectSize{632, 230};
constexpr Color kGrass = Color::Hex(0x7fc650);
constexpr float kLens = 7;
constexpr float kPortraitPitch = 22;
constexpr float kGamePitch = 50;
/// A model faces the camera turned a little, so that its side shows too; a rig in motion turns further, for the swing
/// of its limbs to show.
constexpr float kModelYaw = 200, kStripYaw = 125;
/// How much of the picture a model leaves round itself: its camera sees this much above and below its middle, for each
/// metre of its largest half-size.
constexpr float kModelFraming = 1.2f;

/// Looks down at a point, from far enough away to see this much above and below it.
void AddCamera(Vector3 target, float halfHeight, float pitch) {
  const Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
  const Quaternion rotation = Quaternion::Euler(pitch, 0, 0);
  const float distance = halfHeight / std::tan(kLens * Deg2Rad / 2);
  camera->GetTransform()->SetPositionAndRotation(target + rotation * Vector3::Back * distance, rotation);
  camera->fieldOfView = kLens;
  camera->nearClipPlane = distance / 10;
  camera->backgroundColor = kGrass;
}

/// A copy with only what draws and animates it: the game's components cannot run outside the game.
Ref<SceneObject> Place(const std::string& key, Vector3 position, float yaw) {
  const Shared<SceneObject> copy = CloneTree(Prefabs::Get(key));
  for (const Ref<Component>& component : copy->GetComponentsInChildren<Component>(true)) {
    if (!component.Is<Transform>() && !component.Is<Renderer>() && !component.Is<Animator>()) Destroy(component);
  }
  const Ref<SceneObject> stand = SceneObject::Create("stand");
  stand->GetTransform()->SetPositionAndRotation(position, Quaternion::Euler(0, yaw, 0));
  copy->GetTransform()->SetParent(stand->GetTransform(), false);
  copy->SetActive(true);
  return stand;
}

Bounds BoundsOf(const SceneObject& object) {
  Bounds bounds(object.GetTransform()->Position(), Vector3::One / 2);
  for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>())
    bounds.Encapsulate(renderer->GetBounds());
  return bounds;
}

/// Calls a function with the key and the page name of each prefab under a folder that is not there to be extended.
void ForEachPrefab(std::string_view folder, const std::function<void(const std::string&, const std::string&)>& add) {
  for (const std::string& key : Content::Keys(folder)) {
    const YamlNode definition = Content::Definition(key);
    const bool isData =
        !definition.IsMap() || definition.Find("type") || key == "models/palette" || key == "models/rigs";
    if (!isData) add(key, key.substr(folder.size() + 1));
  }
}

void AddModels(Gallery& gallery) {
  ForEachPrefab("models", [&](const std::string& key, const std::string& name) {
    const auto setUp = [&] {
      const Bounds bounds = BoundsOf(*Place(key, {}, kModelYaw));
      AddCamera(bounds.center, kModelFraming * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}),
                kPortraitPitch);
    };
    gallery.Page(name, setUp, kPortraitSize);
  });
}

/// Six moments of one state, side by side.
void AddStrip(Gallery& gallery, const std::string& key, const char* state, int layer = 0) {
  constexpr int kPoses = 6;
  constexpr float kSpacing = 3.6f;
  const auto setUp = [&] {
    for (int pose = 0; pose < kPoses; ++pose) {
      const Vector3 position((pose - (kPoses - 1) / 2.0f) * kSpacing, 0, 0);
      const Ref<Animator> animator = Place(key, position, kStripYaw)->GetComponentInChildren<Animator>();
      animator->SetLayerWeight(layer, 1);
      animator->Play(state, layer, (pose + 0.5f) / kPoses);
      animator->Advance(0);
      animator->SetEnabled(false);
    }
    AddCamera({0, 1.5f, 0}, 2.7f, kPortraitPitch);
  };
  gallery.Page(fmt::format("{} {}", Content::NameOf(key), state), setUp, kStripSize);
}

void AddRigs(Gallery& gallery) {
  constexpr int kHeroTopLayer = 1;
  for (const char* rig : {"goblin", "boar", "bat", "slime"}) {
    for (const char* state : {"Spawn", "Run", "WindUp", "Strike", "Death"}) {
      AddStrip(gallery, fmt::format("models/samples/sample_{}", rig), state);
    }
  }
  for (const char* state : {"Run", "Death"}) AddStrip(gallery, "models/hero/knight", state);
  for (const char* state : {"Shoot", "Magic"}) AddStrip(gallery, "models/hero/knight", state, kHeroTopLayer);
}

/// Three copies side by side, 0.1, 0.26 and 0.5 seconds old. One with a trail is moved, so that it leaves it.
void ShowAtThreeAges(const std::string& key) {
  constexpr int kStartFrames[] = {20, 12, 0};
  constexpr int kCopies = std::size(kStartFrames);
  constexpr int kFrames = 25;
  constexpr float kSpacing = 6.5f, kFrameSeconds = 0.02f, kFlightPerFrame = 0.3f;
  /// How far beyond its place a copy that is moved ends its flight, towards the back of the picture.
  constexpr float kFlightEnd = 2.5f;
  const auto home = [](int slot) { return Vector3(static_cast<float>(slot - kCopies / 2) * kSpacing, 0.5f, 0); };
  const auto flies = [](const Ref<SceneObject>& copy) { return copy && copy->GetComponentInChildren<TrailRenderer>(); };

  AddCamera({0, 1, 0}, 3.6f, kGamePitch);
  std::array<Ref<SceneObject>, kCopies> copies;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int slot = 0; slot < kCopies; ++slot) {
      if (frame == kStartFrames[slot]) copies[slot] = Place(key, home(slot), 0);
      if (flies(copies[slot]))
        copies[slot]->GetTransform()->SetPosition(home(slot).WithZ(kFlightEnd - (kFrames - frame) * kFlightPerFrame));
    }
    Gallery::Wait(kFrameSeconds);
  }
}

void AddEffects(Gallery& gallery) {
  ForEachPrefab("vfx", [&](const std::string& key, const std::string& name) {
    gallery.Page(name, [&] { ShowAtThreeAges(key); }, kEffectSize);
  });
}

/// Each prefab of content/gallery is a whole picture, with its own camera or canvas.
void AddAuthoredPages(Gallery& gallery) {
  ForEachPrefab("gallery", [&](const std::string& key, const std::string& name) {
    gallery.Page(name, [&] {
      Instantiate(Prefabs::Get(key));
      Gallery::Wait(1);
    });
  });
}

}  // namespace

TORVANE_GALLERY("models", AddModels);
TORVANE_GALLERY("rigs", AddRigs);
TORVANE_GALLERY("vfx", AddEffects);
TORVANE_GALLERY("pages", AddAuthoredPages);

}  // namespace torvane
