/*
 * Passes the progress and message of a loading record on to the bar, and switches bar and tip on
 * or off together.
 */
#include "game/ui/loading/loading_screen.h"

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/widgets/bars/progress_bar.h"

namespace torvane {

TORVANE_TYPE(LoadingScreen);

void LoadingScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _progressBar);
  // Optional, so SetProgressShown checks the tip for null before using it; the bar, listed above
  // as an ordinary field, is used unchecked.
  TORVANE_OPTIONAL_FIELDS(archive, _tip);
}

void LoadingScreen::SetData(Shared<IScreenData> screenData) {
  // Shown without a record, it keeps the last message and progress.
  if (!screenData) return;
  const Shared<LoadingScreenData> data = screenData.Cast<LoadingScreenData>();
  _progressBar->RefreshView(data->Progress, data->Message);
}

void LoadingScreen::SetProgressShown(bool shown) {
  _progressBar->GetSceneObject()->SetActive(shown);
  if (_tip) _tip->SetActive(shown);
}

}  // namespace torvane
