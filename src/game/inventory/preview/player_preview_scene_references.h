#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"
#include "game/presentation/environment/light_presets.h"

namespace engine {
class Camera;
class Light;
class RectTransform;
class Renderer;
class Texture;
}  // namespace engine

namespace torvane {

class HorizontalToVerticalFOV;

/// A backdrop in the preview scene that shows the piece of a captured screen which lies behind the preview's image.
struct CaptureScreenBG {
  static Rect RectTransformToScreenSpace(const RectTransform& rect);
  /// The scale and the offset that cut the image's place out of a picture of the whole screen.
  static Vector4 GetOffsetForBGWithTextureCapture(const RectTransform& rect);

  void Describe(Archive& archive);
  void SetActiveBg(bool isActive) const;
  void ApplyTextureToBG(const Shared<Texture>& texture, const RectTransform& targetImage) const;

  Ref<Renderer> _bgObject;
};

/// The lights and the camera of the preview scene, which each preview may set up in its own way.
class PlayerPreviewSceneReferences : public Component {
 public:
  void Describe(Archive& archive) override;

  void ResetLightToDefault() const;
  /// In degrees, whatever the shape of the screen.
  void SetCustomHToVFOV(float fov) const;
  void ResetToDefaultFOV() const;

  Ref<Light> DirectionalLight;
  Ref<SceneObject> AdditionalLight;
  Ref<Camera> PreviewCamera;
  CaptureScreenBG CaptureScreenBg;

 protected:
  void Awake() override;

 private:
  Ref<HorizontalToVerticalFOV> _fovConverter;
  DirectionalLightPreset _defaultLightPreset;
};

}  // namespace torvane
