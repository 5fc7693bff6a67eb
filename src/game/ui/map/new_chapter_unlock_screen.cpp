#include "game/ui/map/new_chapter_unlock_screen.h"

#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"

namespace torvane {

TORVANE_TYPE(NewChapterUnlockScreen);

void NewChapterUnlockScreen::Describe(Archive& archive) {
  AnimatedScreen::Describe(archive);
  TORVANE_FIELDS(archive, _closeButton, _chapterName);
}

void NewChapterUnlockScreen::SetData(Shared<IScreenData> screenData) {
  const auto data = screenData.As<NewChapterUnlockScreenData>();
  if (!data) return;
  _chapterName->SetText(Helpers::TryGetStageTranslation(data->GameModeState, data->NewChapterIndex));
  _closeButton->OnClick.UnsubscribeAll(this);
  _closeButton->OnClick.Subscribe(this, [this, data] {
    Close();
    std::exchange(data->OnContinueAction, nullptr)();
  });
}

}  // namespace torvane
