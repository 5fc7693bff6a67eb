/*
 * Opens and closes a screen by enabling its canvas, with sequences that derived classes can
 * override. SetActivation picks the path: a silent close for a screen without info, a direct
 * switch for the always invisible ones, a sequence for the rest. The last two end in ScreenOpened
 * or ScreenClosed, which raise the events that the manager subscribed to in SetScreenManager.
 */
#include "game/ui/screens/screen_base.h"

#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/core/vantoric_cheat.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

TORVANE_TYPE(ScreenBase);

void ScreenBase::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _canvas, _activeGOsWithActiveCanvas, _logEnabledTime, _ignoreTopScreen);
  TORVANE_KEYS(archive, "sound", _screenOpenedSound, _screenClosedSound);
}

void ScreenBase::Awake() {
  if (!_canvas) _canvas = GetComponent<Canvas>();
  _timeFromLastEnabled = Time::Now();
}

void ScreenBase::SetActivation(bool flag) {
  // The linked objects switch before any sequence runs, so on closing they vanish at once while
  // the canvas may still be fading.
  ActivateGosWithCanvas(flag);
  if (!flag && !HasScreenInfo()) {
    // A manager closes a new screen before taking it in: there is nothing to animate, and nobody to tell.
    _canvas->SetEnabled(false);
  } else if (_screenManager && _screenManager->AlwaysInvisibleScreens.contains(_screenInfo.Name)) {
    // Skips the animation but still raises OnOpen or OnClose, so the listeners keep track of these
    // screens too.
    SetActivationWithoutSequence(flag);
  } else {
    PlaySequence(flag);
  }
}

// The base ignores the record and completes at once.
Task<> ScreenBase::SetDataAsync(Shared<IScreenData> screenData) { co_return; }

void ScreenBase::SetScreenManager(Ref<ScreenManager> screenManager, Action<const std::string&> onOpen,
                                  Action<const std::string&> onClose) {
  _screenManager = std::move(screenManager);
  OnOpen.Subscribe(onOpen);
  OnClose.Subscribe(onClose);
}

// Null if there is no such child, or if it carries no Image.
Ref<Image> ScreenBase::GetDim() const {
  const Ref<Transform> background = GetTransform()->Find("background");
  return background ? background->GetComponent<Image>() : nullptr;
}

// Stays true during an animated close, since the canvas is disabled only at its end.
bool ScreenBase::IsActive() const { return _canvas && _canvas->Enabled(); }

int ScreenBase::GetOrder() const { return _canvas->sortingOrder; }

void ScreenBase::SetOrder(int order) { _canvas->sortingOrder = order; }

void ScreenBase::SetCamera(Ref<Camera> camera) { _canvas->worldCamera = std::move(camera); }

// Needs a ScreenManager and a screen info, so it is not for a screen of the root scene.
void ScreenBase::UnloadScreen() { _screenManager->UnloadScreen(_screenInfo.Name); }

void ScreenBase::ActivateGosWithCanvas(bool flag) { Helpers::SetActive(_activeGOsWithActiveCanvas, flag); }

void ScreenBase::SetActivationWithoutSequence(bool flag) {
  _canvas->SetEnabled(flag);
  flag ? ScreenOpened() : ScreenClosed();
}

void ScreenBase::PlaySequence(bool flag) {
  if (flag) {
    PlayOpenSequence();
    _timeFromLastEnabled = Time::Now();
    return;
  }
  // Logged before the closing sequence, whose length is therefore not counted: opened at 12 and
  // closed at 15.5, it reports 3.5.
  if (_logEnabledTime) LogInfo("{} disabled, ActiveTime: {:.7g} secs", Name(), Time::Now() - _timeFromLastEnabled);
  PlayCloseSequence();
}

void ScreenBase::PlayOpenSequence() {
  _canvas->SetEnabled(true);
  if (HasScreenInfo()) ScreenOpened();
}

// An override that animates calls this when its animation has ended, as ModalScreenBase does,
// because this hides the canvas and reports the closing.
void ScreenBase::PlayCloseSequence() {
  if (_canvas) _canvas->SetEnabled(false);
  if (HasScreenInfo()) ScreenClosed();
}

void ScreenBase::ScreenOpened() {
  // A listener may show this screen again, with another row.
  const std::string name = _screenInfo.Name;
  OnOpen.Raise(name);
  PlaySound(_screenOpenedSound);
  if (VantoricCheat::Get()->LogScreensActivity()) LogInfo("[SCREEN BASE] Screen opened:{}", name);
}

void ScreenBase::ScreenClosed() {
  const std::string name = _screenInfo.Name;
  // A listener may open this screen again during this call, so code that runs after it has to
  // check IsActive rather than assume that the screen is closed.
  OnClose.Raise(name);
  PlaySound(_screenClosedSound);
  if (VantoricCheat::Get()->LogScreensActivity()) LogInfo("[SCREEN BASE] Screen closed:{}", name);
}

void ScreenBase::PlaySound(std::string_view path) const {
  // The sound service is an optional injection; without it the screen is silent.
  if (_soundManager) _soundManager->OneShotSound(path);
}

}  // namespace torvane
