/*
 * Opens the loading screen at zero when the component starts, then turns each finished step into a
 * share of the bar. The step counter and callers with a progress of their own go through the same
 * refresh method.
 */
#include "game/startup/pipeline/initialization_progress.h"

#include "engine/serial/archive.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {
namespace {

constexpr int kLoadingScreenSortingOrder = 20;

std::string ProgressText() {
  return Helpers::TryGetTranslation(InitializationProgress::Term, InitializationProgress::TermGroup);
}

}  // namespace

TORVANE_TYPE(InitializationProgress);

void InitializationProgress::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _maxProgressSteps);
}

void InitializationProgress::Start() {
  _currentProgress = 0;
  _screenManager->ShowScreen(ScreensNames::LoadingScreen, Action<Ref<ScreenBase>>(this, [](Ref<ScreenBase> screen) {
                               screen->SetData(New<LoadingScreenData>(ProgressText(), 0.0f));
                               screen->SetOrder(kLoadingScreenSortingOrder);
                             }));
}

void InitializationProgress::UpdateProgress() {
  // The cast comes before the division: with four steps the first call gives 1 / 4 = 0.25, where
  // whole numbers would give 0.
  RefreshProgressBar(static_cast<float>(++_currentProgress) / _maxProgressSteps, ProgressText());
}

void InitializationProgress::RefreshProgressBar(float progress, std::string text) {
  // An update that comes before the screen is loaded is dropped, not kept for later.
  if (const Ref<ScreenBase> screen = _screenManager->GetLoadedScreen(ScreensNames::LoadingScreen)) {
    screen->SetData(New<LoadingScreenData>(std::move(text), progress));
  }
}

void InitializationProgress::Hide() { _screenManager->CloseScreen(ScreensNames::LoadingScreen); }

}  // namespace torvane
