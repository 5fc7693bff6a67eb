#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/serial/enum_names.h"

namespace engine {

class Camera;
class Scene;
class Texture;

/// A sun that shines along its object's forward direction. White at intensity 1 shows colours as they were written.
class Light : public Component {
 public:
  void Describe(Archive& archive) override;

  /// The one light of a camera's picture: of those that light a layer which it sees, the one in its own scene, else the
  /// latest enabled. With none, cameras use a default sun.
  static Ref<Light> For(const Camera& camera);

  Color color;
  float intensity = 1;
  /// Nothing casts real shadows; blob shadows read this.
  float shadowStrength = 1;
  LayerMask cullingMask = LayerMask::Everything();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
TORVANE_ENUM(AmbientMode, Skybox, Trilight, Flat, Custom);

/// A scene's ambient light, which is the colour of its shade, and its fog.
struct RenderSettings {
  /// Those of the active scene, which all cameras use.
  static RenderSettings& Current();
  static RenderSettings& Of(const Ref<Scene>& scene);
  void Describe(Archive& archive);

  /// `Flat` uses `ambientLight`; every other mode blends the three colours by how a surface is tilted.
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientLight{0.7f, 0.7f, 0.8f};
  Color ambientSkyColor{0.76f, 0.78f, 0.86f};
  Color ambientEquatorColor{0.71f, 0.7f, 0.79f};
  Color ambientGroundColor{0.64f, 0.61f, 0.72f};

  /// It thickens evenly between the two distances from the camera.
  bool fog = false;
  Color fogColor = Color::Gray;
  float fogStartDistance = 40;
  float fogEndDistance = 120;
  /// Both are kept for the presets that store them; no shader reads them.
  float fogDensity = 0.01f;
  std::vector<Shared<Texture>> lightmaps;
};

/// Gives its scene these settings when it is enabled.
class SceneLighting : public Component {
 public:
  void Describe(Archive& archive) override;

  RenderSettings settings;

 protected:
  void OnEnable() override;
};

}  // namespace engine
