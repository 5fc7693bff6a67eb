#include "game/ui/widgets/visuals/custom_mask.h"

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace torvane {

TORVANE_TYPE(CustomMask);

void CustomMask::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _image);
  TORVANE_OPTIONAL_FIELDS(archive, _canvas, defCol);
}

void CustomMask::Awake() {
  MatchTheScreen();
  _image->SetEnabled(true);
  _image->texture = _defaultTexture;
}

// The holes are cut in screen pixels, which a window of another size has moved. The canvas grows along one side to
// fill the window, so that a unit takes as many pixels across as down: the window's share of each side of the
// reference size would stretch a hole off its rectangle in a window of another shape.
void CustomMask::MatchTheScreen() {
  const Vector2Int screen = Screen::Size();
  if (!_canvas) _canvas = GetComponentInParent<CanvasScaler>();
  const float scale =
      _canvas ? _canvas->ScaleFor(screen.ToVector2()) : CanvasScaler::DefaultScaleFor(screen.ToVector2());
  _canvasScaleX = _canvasScaleY = scale;
  if (_defaultTexture && _defaultTexture->Pixels().width == screen.x && _defaultTexture->Pixels().height == screen.y)
    return;
  Bitmap dark(screen.x, screen.y, defCol);
  _defaultTexture = New<Texture>(dark);
  _customMask = New<Texture>(std::move(dark));
}

void CustomMask::CreateMask(const std::vector<Ref<RectTransform>>& rectangles, bool needRaycast) {
  MatchTheScreen();
  _image->SetEnabled(true);
  _image->raycastTarget = needRaycast;
  if (rectangles.empty()) {
    _image->texture = _defaultTexture;
    return;
  }
  Bitmap mask = _defaultTexture->Pixels();
  for (const Ref<RectTransform>& rectangle : rectangles) {
    const Rect hole = GetWorldRect(*rectangle, {_canvasScaleX, _canvasScaleY});
    // Rows of a bitmap run from the top; the screen's from the bottom.
    for (int y = static_cast<int>(std::nearbyint(hole.y)); y < hole.YMax(); ++y) {
      for (int x = static_cast<int>(std::nearbyint(hole.x)); x < hole.XMax(); ++x)
        mask.SetPixel(x, mask.height - 1 - y, Color::Clear);
    }
  }
  _customMask->SetPixels(std::move(mask));
  _image->texture = _customMask;
}

void CustomMask::HideImage() { _image->SetEnabled(false); }

Rect CustomMask::GetWorldRect(const RectTransform& rectangle, Vector2 scale) {
  return {rectangle.ScreenRect().Min(), rectangle.GetRect().Size() * scale};
}

}  // namespace torvane
