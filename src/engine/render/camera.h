#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/serial/enum_names.h"

namespace engine {

class RenderTexture;

/// What a camera wipes before it draws. There is no sky: `Skybox` is the background colour too.
enum class CameraClearFlags { Skybox = 1, Color = 2, Depth = 3, Nothing = 4 };
TORVANE_ENUM(CameraClearFlags, Skybox, Color, Depth, Nothing);

/// Looks along its object's forward direction, and draws some layers to the screen or into a texture.
///
/// Screen points are pixels of its target from the bottom left, viewport points run from 0 to 1, and the z of both is
/// the distance in front of the camera.
class Camera : public Component {
 public:
  void Describe(Archive& archive) override;

  /// The first enabled camera whose object has the tag "MainCamera".
  static Ref<Camera> Main();
  /// The enabled cameras, in the order in which they draw.
  static std::vector<Ref<Camera>> All();

  Vector2Int PixelSize() const;
  float Aspect() const;
  static float HorizontalToVerticalFieldOfView(float horizontal, float aspect);
  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

  Vector3 WorldToViewportPoint(Vector3 point) const;
  Vector3 WorldToScreenPoint(Vector3 point) const;
  /// The share of the view, or the screen pixels, that a box in the world covers: the rectangle round its eight
  /// corners.
  Rect WorldToViewportRect(const Bounds& box) const;
  Rect WorldToScreenRect(const Bounds& box) const;
  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 ScreenToWorldPoint(Vector3 point) const;
  Ray ViewportPointToRay(Vector2 point) const;
  Ray ScreenPointToRay(Vector2 point) const;

  /// Has it draw into its texture once, even while it is disabled. That happens in the next frame that is drawn.
  void Render();

  /// Vertical, in degrees.
  float fieldOfView = 60;
  /// Above 0, this holds instead, whatever the target's shape.
  float horizontalFieldOfView = 0;
  bool orthographic = false;
  /// Half the height that an orthographic camera sees.
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// The higher draws later.
  float depth = 0;
  LayerMask cullingMask = LayerMask::Everything();
  CameraClearFlags clearFlags = CameraClearFlags::Color;
  Color backgroundColor = Color::Hex(0x1b1f3b);
  Shared<RenderTexture> targetTexture;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Half the width and height of the view at a distance.
  Vector2 HalfViewAt(float distance) const;
};

}  // namespace engine
