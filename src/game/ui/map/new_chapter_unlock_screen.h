#pragma once

#include "game/data/local_data_base.h"
#include "game/ui/dialogs/animated_screen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace torvane {

class NewChapterUnlockScreenData : public IScreenData {
 public:
  NewChapterUnlockScreenData(int newChapterIndex, Action<> onContinueAction, torvane::GameModeState gameModeState)
      : NewChapterIndex(newChapterIndex), OnContinueAction(std::move(onContinueAction)), GameModeState(gameModeState) {}

  int NewChapterIndex;
  Action<> OnContinueAction;
  torvane::GameModeState GameModeState;
};

/// Names the chapter that the last run has unlocked.
class NewChapterUnlockScreen : public AnimatedScreen {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  Ref<Button> _closeButton;
  Ref<Text> _chapterName;
};

}  // namespace torvane
