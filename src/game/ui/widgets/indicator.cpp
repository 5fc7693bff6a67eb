/*
 * Finds a badge's images, switches them together with its text, and bobs the badge while it shows.
 * Indicator subscribes from OnEnable or Start once it has been injected and unsubscribes in
 * OnDisable, while SetActivation carries a state to the images, the text and the animation.
 * ColoredIndicator shows its state as a colour instead.
 */
#include "game/ui/widgets/indicator.h"

#include "engine/input/device.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

TORVANE_TYPE(IndicatorBase);
TORVANE_TYPE(Indicator);
TORVANE_TYPE(IndicatorAnimation);
TORVANE_TYPE(ColoredIndicator);
TORVANE_TYPE(IndicatorHighlightSafeArea);

void IndicatorBase::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _image);
  TORVANE_FIELDS(archive, _otherImages);
}

// Runs in Awake and again before each use, so a badge that is refreshed before its Awake still
// finds its images. A destroyed one logs and returns before it looks up any component.
void IndicatorBase::CheckImage() {
  if (!_image) {
    if (IsDestroyed()) return FirebaseAnalyticsWrapper::LogError("Indicator is null " + TypeName());
    _image = GetComponent<Image>();
  }
  if (_otherImages.empty()) _otherImages = GetComponentsInChildren<Image>(true);
}

void IndicatorAnimation::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _offset, _duration);
}

void IndicatorAnimation::Play() {
  // A second start in mid-swing would take the raised position for the resting one, and Stop would
  // then leave the object there.
  if (_sequence.IsActive()) return;
  const Ref<RectTransform> rect = RectTransform::Of(*this);
  _downPosition = rect->AnchoredPosition();
  _upPosition = _downPosition + Vector2(_offset.x, _offset.y);
  _sequence = UiTweens::AnchoredMove(rect, _upPosition, _duration).SetLoops(Tween::kForever, LoopType::Yoyo);
}

void IndicatorAnimation::Stop() {
  if (!_sequence.IsActive()) return;
  _sequence.Kill();
  // Killing the tween leaves the object wherever the swing had brought it, so the position saved
  // by Play is put back.
  RectTransform::Of(*this)->SetAnchoredPosition(_downPosition);
}

void Indicator::Describe(Archive& archive) {
  IndicatorBase::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _text);
  TORVANE_FIELDS(archive, _enableAnimation);
}

void Indicator::Start() {
  // Catches a badge that was injected after its first OnEnable. Where OnEnable has subscribed
  // already this is a second call, which is why overrides check `Subscribed`.
  if (_isInjected) Subscribe();
}

void Indicator::OnEnable() {
  // Before the first refresh, so that a badge which is shown from the beginning bobs too.
  if (_enableAnimation && !_indicatorAnimation)
    _indicatorAnimation = GetSceneObject()->GetOrAddComponent<IndicatorAnimation>();
  if (_isInjected) Subscribe();
}

void Indicator::OnDisable() {
  if (_isInjected) Unsubscribe();
}

void Indicator::SetActivation(bool value) {
  CheckImage();
  // Without a main image nothing changes, neither the text nor the animation.
  if (!_image) return;
  _image->SetEnabled(value);
  if (_text) _text->GetSceneObject()->SetActive(value);
  for (const Ref<Image>& image : _otherImages) {
    if (image) image->SetEnabled(value);
  }
  value ? PlayAnimation() : StopAnimation();
}

void Indicator::SetText(std::string text) {
  if (_text) _text->SetText(std::move(text));
}

void Indicator::PlayAnimation() {
  if (_indicatorAnimation) _indicatorAnimation->Play();
}

void Indicator::StopAnimation() {
  if (_indicatorAnimation) _indicatorAnimation->Stop();
}

void ColoredIndicator::Describe(Archive& archive) {
  IndicatorBase::Describe(archive);
  TORVANE_FIELDS(archive, _colors);
}

void ColoredIndicator::RefreshView(int state) {
  CheckImage();
  _image->color = At(_colors, state);
}

void IndicatorHighlightSafeArea::Start() {
  const Ref<RectTransform> rect = RectTransform::Of(*this);
  // On a screen 2400 pixels high whose safe area ends at 2300, the height becomes 100; without a
  // band it becomes 0. The width is kept.
  rect->SetSizeDelta({rect->SizeDelta().x, static_cast<float>(Screen::Height() - ToInt(Device::SafeArea().Max().y))});
}

}  // namespace torvane
