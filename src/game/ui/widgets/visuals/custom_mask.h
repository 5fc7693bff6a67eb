#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class CanvasScaler;
class RawImage;
class RectTransform;
class Texture;
}  // namespace engine

namespace torvane {

/// Darkens the whole screen but for holes over the given rectangles, as a lesson does to point at a button.
class CustomMask : public Component {
 public:
  void Describe(Archive& archive) override;

  /// Without rectangles, all of the screen is dark. `needRaycast` makes the dark part take the touches.
  void CreateMask(const std::vector<Ref<RectTransform>>& rectangles, bool needRaycast);
  void HideImage();
  /// In screen pixels, from the rectangle's lower left corner, its size in canvas units taken at `scale` screen pixels
  /// to the unit.
  static Rect GetWorldRect(const RectTransform& rectangle, Vector2 scale);

  Color defCol = Color::Black;

 private:
  void Awake() override;
  void MatchTheScreen();

  Shared<Texture> _customMask;
  Shared<Texture> _defaultTexture;
  Ref<RawImage> _image;
  Ref<CanvasScaler> _canvas;
  float _canvasScaleX = 1;
  float _canvasScaleY = 1;
};

}  // namespace torvane
