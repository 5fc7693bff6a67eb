#pragma once

#include "engine/base/maths/color.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

/// Tweens of UI components, beside those of tweens.h. Each is owned by its target.
class UiTweens {
 public:
  static Tween Fade(Ref<CanvasGroup> group, float alpha, float duration);
  static Tween Fade(Ref<Graphic> graphic, float alpha, float duration);
  static Tween Tint(Ref<Graphic> graphic, Color end, float duration);
  static Tween Fill(Ref<Image> image, float amount, float duration);
  static Tween AnchoredMove(Ref<RectTransform> rect, Vector2 end, float duration);
  static Tween SizeDelta(Ref<RectTransform> rect, Vector2 end, float duration);
  /// Shows a whole number that counts from one value to another.
  static Tween Count(Ref<Text> text, int64_t from, int64_t to, float duration);
};

}  // namespace engine
