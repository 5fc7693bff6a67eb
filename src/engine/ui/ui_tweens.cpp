/*
 * Builds tweens that drive UI components, handing the target to the tween library with either a
 * field to animate or a pair of functions that read and write the value.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

Tween UiTweens::Fade(Ref<CanvasGroup> group, float alpha, float duration) {
  return Tweens::Field(group, &CanvasGroup::alpha, alpha, duration);
}

Tween UiTweens::Fade(Ref<Graphic> graphic, float alpha, float duration) {
  // Writes alpha alone, so the other channels keep what they hold. The lambdas copy the Ref, not a
  // reference to the parameter, which is gone when they run.
  return Tweens::To(graphic, [=] { return graphic->color.a; }, [=](float a) { graphic->color.a = a; }, alpha, duration);
}

Tween UiTweens::Tint(Ref<Graphic> graphic, Color end, float duration) {
  return Tweens::Field(graphic, &Graphic::color, end, duration);
}

Tween UiTweens::Fill(Ref<Image> image, float amount, float duration) {
  return Tweens::Field(image, &Image::fillAmount, amount, duration);
}

Tween UiTweens::AnchoredMove(Ref<RectTransform> rect, Vector2 end, float duration) {
  return Tweens::To(
      rect, [=] { return rect->AnchoredPosition(); }, [=](Vector2 at) { rect->SetAnchoredPosition(at); }, end,
      duration);
}

Tween UiTweens::SizeDelta(Ref<RectTransform> rect, Vector2 end, float duration) {
  return Tweens::To(
      rect, [=] { return rect->SizeDelta(); }, [=](Vector2 size) { rect->SetSizeDelta(size); }, end, duration);
}

Tween UiTweens::Count(Ref<Text> text, int64_t from, int64_t to, float duration) {
  // The start is passed in, so nothing is read back from the text.
  return Tweens::Value(text, from, to, duration, [=](int64_t value) { text->SetText(std::to_string(value)); });
}

}  // namespace engine
