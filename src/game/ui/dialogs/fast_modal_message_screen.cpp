/*
 * Moves a message panel upwards through its resting place while curves drive its scale and
 * opacity, then closes the screen if the data asked for that. SetData restarts the sequence for
 * each message but rebuilds it only for a new duration, and a tap on the background closes or
 * replays.
 */
#include "game/ui/dialogs/fast_modal_message_screen.h"

#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/dialogs/status_screen_data.h"

namespace torvane {

TORVANE_TYPE(FastModalMessageScreen);

void FastModalMessageScreenAnimationParams::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _animationTime, _localAnimationOffset, _animationMoveCurve, _animationScaleCurve,
                 _animationOpacityCurve);
}

Tween FastModalMessageScreenAnimationParams::CreateAnimationSequence(const Ref<Text>& messageText,
                                                                     const Ref<Transform>& messagePanel,
                                                                     float animationTime) const {
  // Zero or less means the duration from the fields: given 0 with 1.5 there, it lasts 1.5 seconds.
  const float duration = animationTime > 0 ? animationTime : _animationTime;
  // The panel must be at rest when this is called, as its present position is taken for home. With
  // home at height 100 and an offset of 20, it moves from 80 to 120.
  const Vector3 home = messagePanel->LocalPosition();
  const Vector3 start = home - Vector3::Up * _localAnimationOffset;
  const Vector3 end = home + Vector3::Up * _localAnimationOffset;
  messagePanel->SetLocalPosition(start);

  // The clamp holds the panel between start and end even if the move curve overshoots.
  const auto move = [=](float t) { messagePanel->SetLocalPosition(start + (end - start) * Clamp01(t)); };
  // Driven with linear easing, so both curves read plain progress and not one bent by the move
  // curve.
  const auto grow = [=, scaleCurve = _animationScaleCurve, opacityCurve = _animationOpacityCurve](float t) {
    const float scale = scaleCurve.Evaluate(t);
    messagePanel->SetLocalScale({scale, scale, 1});
    messageText->color.a = opacityCurve.Evaluate(t);
  };
  // Both parts start at 0 and so run together. The sequence waits paused for Restart, and is kept
  // after its end so that it can be replayed.
  return Tweens::Sequence(messagePanel)
      .Insert(0, Tweens::Value(messagePanel, 0.0f, 1.0f, duration, move).SetEase(_animationMoveCurve))
      .Insert(0, Tweens::Value(messagePanel, 0.0f, 1.0f, duration, grow).SetEase(Ease::Linear))
      .OnKill({messagePanel, [=] { messagePanel->SetLocalPosition(home); }})
      .SetUnscaled()
      .SetAutoKill(false)
      .Pause();
}

void FastModalMessageScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _messageText, _messagePanel, _background, _animationParams, _defaultBgColor);
}

void FastModalMessageScreen::Awake() {
  ScreenBase::Awake();
  BuildSequence();
  if (const Ref<Button> shade = _background->GetComponent<Button>()) {
    shade->OnClick.Subscribe(this, [this] { _isCloseScreen ? CloseScreen() : RunAnimation(); });
  }
}

void FastModalMessageScreen::SetData(Shared<IScreenData> screenData) {
  constexpr float kSameTime = 0.001f;
  const Shared<FastModalMessageScreenData> data = screenData.As<FastModalMessageScreenData>();
  if (!data) return;

  _background->color = data->BackgroundColor.value_or(_defaultBgColor);
  // A difference within the tolerance keeps the sequence: 1.5 and 1.5005 count as the same, 1.5
  // and 2 do not.
  if (std::abs(data->AnimationTime - _animationTime) > kSameTime) {
    _animationTime = data->AnimationTime;
    BuildSequence();
  }
  _messageText->SetText(data->TranslatedMessage);
  _isCloseScreen = data->IsCloseScreen;
  _animationSequence.Restart();
}

void FastModalMessageScreen::CloseScreen() {
  // Completion calls this for messages that are to stay as well, hence the flag. The other test
  // covers a sequence that ends after a tap has closed the screen.
  if (_isCloseScreen && IsActive()) Close();
}

void FastModalMessageScreen::RunAnimation() {
  BuildSequence();
  _animationSequence.Restart();
}

void FastModalMessageScreen::BuildSequence() {
  // Must come before the new sequence is made: the kill puts the panel back home, or a panel left
  // at 120 would have 120 taken for its home.
  _animationSequence.Kill();
  _animationSequence = _animationParams.CreateAnimationSequence(_messageText, _messagePanel, _animationTime);
  _animationSequence.OnComplete({this, &FastModalMessageScreen::CloseScreen});
}

}  // namespace torvane
