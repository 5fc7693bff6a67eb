/*
 * Draws a row of tabs and slides a pointer to the chosen one. A tab's look hangs on one number,
 * its chosen share from 0 to 1, which a drag sets directly and a tween moves otherwise. Pick
 * resets the old tab, grows the new one, tells listeners, lets an optional wait pass and then
 * moves the pointer. Widths change while tabs animate, so the pointer's goal is measured again at
 * each step of its slide.
 */
#include "game/ui/menu/bottom_panel.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_trigger.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {
namespace {

constexpr float kPressSeconds = 0.15f;
constexpr float kPointerSeconds = 0.5f;

}  // namespace

TORVANE_TYPE(BottomPanelElement);
TORVANE_TYPE(BottomPanelManager);

void BottomPanelElement::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _button, _text, _icon, _flexWidthMultipler, _iconLift, _pressDepth, _iconGrowth);
}

void BottomPanelElement::OnClick(Action<> action) { _button->OnClick.Subscribe(action); }

void BottomPanelElement::Choose(bool flag, bool isBlending, float duration, float progress) {
  _tween.Kill();
  if (isBlending) {
    // At progress 0.25 the tab being left shows 0.75 of the look and the tab ahead 0.25.
    const float share = flag ? progress : 1 - progress;
    ShowChosen(share, share);
    return;
  }
  const float goal = flag ? 1.0f : 0.0f;
  // It starts from the look on show, so a drag let go halfway goes on from there without a jump.
  // For a caption going from 0 to 1, t = 0.25 gives share 0.25 and opacity 0.5.
  const auto show = [this, goal, fromShare = _chosenShare, fromAlpha = _text->color.a](float t) {
    ShowChosen(Lerp(fromShare, goal, t), Lerp(fromAlpha, goal, std::min(2 * t, 1.0f)));
  };
  _tween = Tweens::Value(this, 0.0f, 1.0f, duration, show).SetEase(Ease::Linear).SetUnscaled();
}

float BottomPanelElement::GetWidth() const { return RectTransform::Of(*this)->Size().x; }

bool BottomPanelElement::IsInteractable() const { return _button->Interactable(); }

void BottomPanelElement::Awake() {
  // Taken before anything here shifts the icon, as later lifts and sinks are offsets from it.
  _iconStartPos = _icon->AnchoredPosition();
  const Ref<EventTrigger> touches = _button->GetSceneObject()->GetOrAddComponent<EventTrigger>();
  touches->PointerDown.Subscribe(this, [this] { PressIcon(_pressDepth); });
  touches->PointerUp.Subscribe(this, [this] { PressIcon(0); });
  ShowChosen(0, 0);
}

void BottomPanelElement::ShowChosen(float share, float captionAlpha) {
  _chosenShare = share;
  _text->GetTransform()->SetLocalScale(Vector3::One * share);
  _text->color.a = captionAlpha;
  _icon->SetAnchoredPosition(_iconStartPos + Vector2(0, _iconLift * share));
  _icon->SetLocalScale(Vector3::One * (1 + _iconGrowth * share));
  // An unchosen tab weighs one multiplier and a chosen one two, so it widens at its neighbours'
  // cost.
  GetSceneObject()->GetOrAddComponent<LayoutElement>()->SetFlexible((share + 1) * _flexWidthMultipler);
}

void BottomPanelElement::PressIcon(float depth) {
  if (_chosenShare == 0) UiTweens::AnchoredMove(_icon, _iconStartPos - Vector2(0, depth), kPressSeconds).SetUnscaled();
}

void BottomPanelManager::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _duration, _pointer, _prevId);
}

void BottomPanelManager::BlendMenu(int id1, int id2, float progress) {
  if (!IsElement(id1) || !IsElement(id2)) return;
  _elements[id1]->Choose(false, true, _duration, progress);
  _elements[id2]->Choose(true, true, _duration, progress);
  SetPointerX(Lerp(XOf(id1), XOf(id2), progress));
}

void BottomPanelManager::ResetItem(int id) {
  if (IsElement(id)) _elements[id]->Choose(false, false, _duration, 1);
}

bool BottomPanelManager::IsAvailableScreen(int index) const {
  return IsElement(index) && _elements[index]->IsInteractable();
}

int BottomPanelManager::GetMaxLeftScreenIndex() const { return IsAvailableScreen(0) ? 0 : CanMoveRight(0).value_or(0); }

// The offset from CanMoveLeft is negative: with last = 4 and tabs 4 and 3 locked it is -2, which
// gives 2. With no tab available the result is last itself.
int BottomPanelManager::GetMaxRightScreenIndex() const {
  const int last = static_cast<int>(_elements.size()) - 1;
  return IsAvailableScreen(last) ? last : last + CanMoveLeft(last).value_or(0);
}

void BottomPanelManager::Awake() {
  _elements = GetComponentsInChildren<BottomPanelElement>();
  if (const Ref<ScreenBase> screen = GetComponentInParent<ScreenBase>())
    screen->OnOpen.Subscribe(this, [this] { SetSubmenu(_prevId); });
  RectTransform::Of(*this)->SizeChanged.Subscribe(this, [this] { SnapPointerAfterLayout().Forget(); });
}

// The pointer takes its tab's place and width only as it slides there, and a window of another shape moves and
// resizes every tab.
Task<> BottomPanelManager::SnapPointerAfterLayout() {
  co_await WaitForEndOfFrame();
  if (!IsElement(_prevId)) co_return;
  _pointer->SetSizeWithCurrentAnchors(kHorizontal, _elements[_prevId]->GetWidth());
  SetPointerX(XOf(_prevId));
}

Task<> BottomPanelManager::SetUpElements() {
  constexpr float kSettleSeconds = 0.1f;
  co_await Delay(kSettleSeconds);
  for (int id = 0; IsElement(id); ++id) {
    _elements[id]->OnClick({this, [this, id] { SetSubmenu(id); }});
    ResetItem(id);
  }
  // The id equals _prevId, so this first pick plays no sound and resets no tab, yet it still
  // raises the events and places the pointer.
  SetSubmenu(_prevId);
}

Task<> BottomPanelManager::Pick(int id) {
  if (_prevId != id) {
    ResetItem(_prevId);
    _soundManager->OneShotSound(SoundsVariables::MenuPageChanged);
  }
  _animationPlaying = true;
  At(_elements, id)->Choose(true, false, _duration, 1);
  OnElementPick.Raise(id);
  // Set after the event, so a listener that asks PageId meanwhile still gets the tab being left.
  _prevId = id;

  if (WaitOnPickElement) co_await WaitOnPickElement(id);
  MovePointerTo(id);
}

void BottomPanelManager::MovePointerTo(int id) {
  Tweens::Value(this, 0.0f, 1.0f, kPointerSeconds, [this, id](float progress) {
    MovePointer(id, progress);
  }).SetUnscaled();
}

void BottomPanelManager::MovePointer(int id, float progress) {
  _pointer->SetSizeWithCurrentAnchors(kHorizontal, _elements[id]->GetWidth());
  // The lerp starts from where the pointer is now, not from where it began, so it eases out: 100
  // units away, progress 0.1 leaves 90 and then 0.2 leaves 72. At 1 it lands exactly.
  SetPointerX(Lerp(_pointer->Position().x, XOf(id), progress));
  if (progress < 1) return;
  _animationPlaying = false;
  OnElementPickAnimFinished.Raise(id);
}

void BottomPanelManager::SetPointerX(float x) {
  Vector3 position = _pointer->Position();
  position.x = x;
  _pointer->SetPosition(position);
}

float BottomPanelManager::XOf(int id) const {
  const Ref<RectTransform> tab = RectTransform::Of(*_elements[id]);
  // Tabs may be mid-growth, so the layout is brought up to date before the centre is read.
  RectTransform::Of(*this)->ForceRebuildLayout();
  return tab->ScreenRect().Center().x;
}

// Gives a distance, not an id, and does not test the starting tab. From 3 going left with 2 and 1
// locked, it gives 0 - 3 = -3.
std::optional<int> BottomPanelManager::FindAvailable(int from, int direction) const {
  for (int id = from + direction; IsElement(id); id += direction) {
    if (IsAvailableScreen(id)) return id - from;
  }
  return std::nullopt;
}

}  // namespace torvane
