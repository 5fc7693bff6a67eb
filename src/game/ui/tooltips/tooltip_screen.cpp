#include "game/ui/tooltips/tooltip_screen.h"

#include <algorithm>

#include "engine/async/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/tooltips/tooltip_panel.h"
#include "game/ui/widgets/layout/square_screen_resizer.h"

namespace torvane {
namespace {

constexpr float kFadeSeconds = 0.15f;

}  // namespace

TORVANE_TYPE(TooltipScreen);

void TooltipContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, TooltipType, Panel); }

void TooltipScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _tooltips);
  TORVANE_OPTIONAL_FIELDS(archive, _canvasGroup);
}

void TooltipScreen::Awake() {
  if (!_canvasGroup) _canvasGroup = GetSceneObject()->GetOrAddComponent<CanvasGroup>();
  ScreenBase::Awake();
  if (const auto resizer = GetComponent<SquareScreenResizer>()) resizer->Init();
  // A tooltip points at where its target stood, which a window of another shape has moved: it goes, as it would at a
  // tap elsewhere.
  ScreenResizeChecker::OnScreenSizeChanged().Subscribe(this, [this] {
    if (IsActive()) Close();
  });
}

void TooltipScreen::SetData(Shared<IScreenData> screenData) {
  const Shared<TooltipScreenData> data = screenData.Cast<TooltipScreenData>();
  const Ref<TooltipPanel> panel = GetTooltipOfType(data->TooltipType);
  if (!panel) throw NullError(fmt::format("{} has no panel for {}", GetScreenInfo().Name, data->TooltipType));

  // Over the screen of what it explains, though that screen stands higher than its config puts it, as the result of a
  // run given up at launch does over the loading screen: beneath it, a tooltip would be open, and unseen.
  const Ref<ScreenBase> explained =
      data->TargetTransform ? data->TargetTransform->GetComponentInParent<ScreenBase>() : nullptr;
  SetOrder(explained && explained != this ? std::max(GetScreenInfo().Priority, explained->GetOrder() + 1)
                                          : GetScreenInfo().Priority);
  _canvas->SetEnabled(true);
  DisableAllTooltips();
  _lastTooltip = panel;
  _shownAtFrame = Time::FrameCount();
  panel->SetScreen(this);
  panel->GetSceneObject()->SetActive(true);
  panel->RefreshView(data);
  if (!std::exchange(_subscribed, true))
    _screenManager->OnScreenOpen.Subscribe(this, &TooltipScreen::OnOtherScreenOpened);
}

Task<> TooltipScreen::SetDataAsync(Shared<IScreenData> screenData) {
  SetData(screenData);
  co_return;
}

void TooltipScreen::DisableAllTooltips() {
  for (const TooltipContainer& container : _tooltips) container.Panel->GetSceneObject()->SetActive(false);
}

Ref<TooltipPanel> TooltipScreen::GetTooltipOfType(TooltipType type) const {
  const auto found = std::ranges::find(_tooltips, type, &TooltipContainer::TooltipType);
  return found == _tooltips.end() ? nullptr : found->Panel;
}

void TooltipScreen::Update() {
  // A tooltip that fades out has been closed already: a second Escape, or a tap, is meant for what lies beneath.
  if (!IsActive() || !_lastTooltip || _isClosing) return;
  // Escape closes the tooltip as it closes any window, and is spent on it: the shortcuts look at the key only after
  // every update, so the window beneath stays open, as a phone's back closes only what lies on top. A tooltip that a
  // level-up has hidden lies on top of nothing the player sees, and leaves the key to the level-up.
  if (Input::GetKeyDown(KeyCode::Escape) && _lastTooltip->GetSceneObject()->ActiveSelf()) {
    Input::TakeKeyDown(KeyCode::Escape);
    return Close();
  }
  // The press that asked for the tooltip does not close it.
  if (!Input::GetMouseButtonDown() || _shownAtFrame == Time::FrameCount()) return;
  if (!_lastTooltip->IsMousePositionOnTooltipRect() && !_lastTooltip->IsLastClickOnScreen()) Close();
}

void TooltipScreen::PlayOpenSequence() {
  _lastSequence.Kill();
  _isClosing = false;
  _canvasGroup->alpha = 0;
  _lastSequence = UiTweens::Fade(_canvasGroup, 1, kFadeSeconds).SetUnscaled();
  ScreenBase::PlayOpenSequence();
}

void TooltipScreen::PlayCloseSequence() {
  _lastSequence.Kill();
  _isClosing = true;
  _lastSequence =
      UiTweens::Fade(_canvasGroup, 0, kFadeSeconds).SetUnscaled().OnComplete({this, [this] {
                                                                                DisableAllTooltips();
                                                                                ScreenBase::PlayCloseSequence();
                                                                              }});
}

void TooltipScreen::OnOtherScreenOpened(const std::string& name) {
  if (name == ScreensNames::LevelUpScreen) DisableAllTooltips();
}

}  // namespace torvane
