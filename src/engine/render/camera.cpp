/*
 * Keeps the list of enabled cameras and converts points between the world, the viewport and the
 * target's pixels. Enabling or disabling a camera edits that list, from which `Main` and `All`
 * read. The viewport conversions and the projection matrix share `HalfViewAt`, so picking and
 * drawing agree on the field of view and the aspect. Screen conversions are the viewport ones
 * scaled by `PixelSize`.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/base/per_app.h"
#include "engine/render/pipeline/camera_pass.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

PerApp<std::vector<Ref<Camera>>> cameras;

float HalfTangent(float degrees) { return std::tan(degrees * Deg2Rad / 2); }

/// The rectangle round a box's eight corners as `show` places them.
template <class Show>
Rect RectRoundCorners(const Bounds& box, Show show) {
  // The first corner seeds the bounds, then the bits of `corner` pick max over min: 5 is max x,
  // min y, max z.
  const Vector3 min = box.Min(), max = box.Max();
  Vector2 low = show(min).XY(), high = low;
  for (int corner = 1; corner < 8; ++corner) {
    const Vector3 point{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
    const Vector2 shown = show(point).XY();
    low = Vector2::Min(low, shown);
    high = Vector2::Max(high, shown);
  }
  return Rect::MinMax(low, high);
}

}  // namespace

TORVANE_TYPE(Camera);

void Camera::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, fieldOfView, horizontalFieldOfView, orthographic, orthographicSize, nearClipPlane,
                 farClipPlane, depth, cullingMask, clearFlags, backgroundColor);
}

Ref<Camera> Camera::Main() {
  const auto main = std::ranges::find_if(*cameras, [](const auto& camera) { return camera->CompareTag("MainCamera"); });
  return main == cameras->end() ? nullptr : *main;
}

std::vector<Ref<Camera>> Camera::All() {
  // Sorts a copy, since `Main` relies on the list's own order. Cameras of equal depth stay in the
  // order in which they were enabled.
  std::vector<Ref<Camera>> sorted = *cameras;
  std::ranges::stable_sort(sorted, {}, [](const Ref<Camera>& camera) { return camera->depth; });
  return sorted;
}

Vector2Int Camera::PixelSize() const {
  return targetTexture ? Vector2Int(targetTexture->Width(), targetTexture->Height()) : Screen::Size();
}

float Camera::Aspect() const { return static_cast<float>(PixelSize().x) / PixelSize().y; }

float Camera::HorizontalToVerticalFieldOfView(float horizontal, float aspect) {
  // 90 degrees across at aspect 2 gives 2 * atan(1 / 2), about 53 degrees.
  return 2 * std::atan(HalfTangent(horizontal) / aspect) * Rad2Deg;
}

Vector2 Camera::HalfViewAt(float distance) const {
  // Dividing by the aspect here cancels the factor below, so the half width follows the horizontal
  // angle alone.
  const float slope =
      horizontalFieldOfView > 0 ? HalfTangent(horizontalFieldOfView) / Aspect() : HalfTangent(fieldOfView);
  return Vector2(Aspect(), 1) * (orthographic ? orthographicSize : slope * distance);
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& eye = *GetTransform();
  return Matrix4::Rotate(Quaternion::Inverse(eye.Rotation())) * Matrix4::Translate(-eye.Position());
}

Matrix4 Camera::ProjectionMatrix() const {
  const Vector2 half = HalfViewAt(1);
  if (orthographic) return Matrix4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
  // At distance 1 the half height is the tangent of half the vertical angle, so `atan` recovers
  // that angle from either field of view setting.
  return Matrix4::Perspective(2 * std::atan(half.y) * Rad2Deg, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
  const Vector3 seen = GetTransform()->InverseTransformDirection(point - GetTransform()->Position());
  const Vector2 half = HalfViewAt(seen.z);
  // A perspective view has no size at distance 0, so this returns zero instead of dividing.
  // Otherwise the middle maps to 0.5 and the right edge to (1 + 1) / 2 = 1.
  return half.y == 0 ? Vector3::Zero : Vector3((seen.XY() / half + Vector2::One) / 2, seen.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
  return Vector3::Scale(WorldToViewportPoint(point), Vector3(PixelSize().ToVector2(), 1));
}

Rect Camera::WorldToViewportRect(const Bounds& box) const {
  return RectRoundCorners(box, [this](Vector3 point) { return WorldToViewportPoint(point); });
}

Rect Camera::WorldToScreenRect(const Bounds& box) const {
  return RectRoundCorners(box, [this](Vector3 point) { return WorldToScreenPoint(point); });
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
  const Vector3 seen((point.XY() * 2 - Vector2::One) * HalfViewAt(point.z), point.z);
  return GetTransform()->Position() + GetTransform()->TransformDirection(seen);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
  return ViewportToWorldPoint(Vector3(point.XY() / PixelSize().ToVector2(), point.z));
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
  // Two points at different depths give the direction for both kinds of camera: parallel rays when
  // orthographic, spreading ones in perspective.
  const Vector3 near = ViewportToWorldPoint(Vector3(point, nearClipPlane));
  return {near, ViewportToWorldPoint(Vector3(point, farClipPlane)) - near};
}

Ray Camera::ScreenPointToRay(Vector2 point) const { return ViewportPointToRay(point / PixelSize().ToVector2()); }

void Camera::Render() {
  // Only hands the request on; without a texture nothing happens.
  if (targetTexture) OweTexture(this, targetTexture);
}

void Camera::OnEnable() { cameras->push_back(this); }
void Camera::OnDisable() { std::erase(*cameras, this); }

}  // namespace engine
