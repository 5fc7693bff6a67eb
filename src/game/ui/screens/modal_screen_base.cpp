#include "game/ui/screens/modal_screen_base.h"

#include <algorithm>

#include "engine/async/time.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/screens/double_tap.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

TORVANE_TYPE(ModalScreenBase);

void ModalScreenBase::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _background, _holdsTouchesAfterClosing);
  TORVANE_FIELDS(archive, _screenContent, _appearanceDuration, _appearanceInitialScale, _disappearanceDuration);
}

void ModalScreenBase::Awake() {
  ScreenBase::Awake();
  if (_background) _backgroundAlpha = std::exchange(_background->color.a, 0);
  const Ref<Transform> content = GetTransform()->FindDescendant("screenContent");
  if (_screenContent.empty() && content) _screenContent = {content->GetSceneObject()->GetOrAddComponent<CanvasGroup>()};
  CreateBlocker();
}

void ModalScreenBase::CreateBlocker() {
  _blocker = SceneObject::Create("Blocker", GetTransform());
  const Ref<Image> image = _blocker->AddComponent<Image>();
  image->color = Color(0, 0, 0, 0);
  image->GetRectTransform()->Stretch();
}

void ModalScreenBase::BeginSequence() {
  _lastSequence.Kill();
  _lastSequence = Tweens::Sequence(this).SetUnscaled();
  _blocker->SetActive(true);
}

void ModalScreenBase::PlayOpenSequence() {
  BeginSequence();
  // Over the dim of the screen that just closed, it takes that dim on rather than fading in from a bright room.
  if (const std::optional<float> handedOver = _screenManager ? _screenManager->TakeDim() : std::nullopt;
      _background && handedOver)
    _background->color.a = std::max(_background->color.a, *handedOver);
  if (_background) _lastSequence.Join(UiTweens::Fade(Ref<Graphic>(_background), _backgroundAlpha, _appearanceDuration));
  for (const Ref<CanvasGroup>& group : _screenContent) {
    group->GetTransform()->SetLocalScale({_appearanceInitialScale, _appearanceInitialScale, 1});
    group->alpha = 0;
    _lastSequence.Join(Tweens::Scale(group->GetTransform(), 1.0f, _appearanceDuration));
    _lastSequence.Join(UiTweens::Fade(group, 1, _appearanceDuration));
  }
  // The second tap of a double tap on what opened it lands on it as it pops in, and would press what lies there: the
  // settings' close button lies under the menu's gear. It takes touches for a double tap's time, however quick its
  // appearance.
  _lastSequence.AppendInterval(std::max(kDoubleTapSeconds - _lastSequence.Duration(), 0.f));
  _lastSequence.AppendCallback({this, [this] { _blocker->SetActive(false); }});
  // Opened by a key, in the late update, it would be drawn at its start, dim and content at nothing, in the frame
  // where the screens that it hides (the HUD under the pause) are already gone: a bare room would flash between the
  // two. It starts a frame in, as one opened by a touch does; by no more than half its time, so that a long frame
  // cannot skip the callback that frees the touches.
  if (Tweens::HaveMovedThisFrame())
    _lastSequence.Goto(std::min(Time::UnscaledDeltaTime(), _appearanceDuration / 2), true);
  ScreenBase::PlayOpenSequence();
}

void ModalScreenBase::PlayCloseSequence() {
  BeginSequence();
  // Followed at once by another dimmed screen of its queue (the next of a chest's things, or their summary), it keeps
  // the room dimmed and hands its dim over: faded out and in again, it would let the room flash up between the two.
  const bool handsDimOver = _background && _screenManager && _screenManager->IsNextFromQueueDimmed(GetScreenInfo());
  if (_background && !handsDimOver)
    _lastSequence.Join(UiTweens::Fade(Ref<Graphic>(_background), 0, _disappearanceDuration));
  for (const Ref<CanvasGroup>& group : _screenContent)
    _lastSequence.Join(UiTweens::Fade(group, 0, _disappearanceDuration));
  if (_holdsTouchesAfterClosing && !handsDimOver) _lastSequence.AppendInterval(kDoubleTapSeconds);
  _lastSequence.AppendCallback({this, [this, handsDimOver] {
                                  _blocker->SetActive(false);
                                  if (handsDimOver) _screenManager->HandOverDim(_background->color.a);
                                  ScreenBase::PlayCloseSequence();
                                  // Another screen took the dim on: the next time this one opens, it fades in again.
                                  if (handsDimOver && !IsActive()) _background->color.a = 0;
                                }});
}

}  // namespace torvane
