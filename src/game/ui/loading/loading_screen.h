#pragma once

#include "game/ui/screens/screen_base.h"

namespace torvane {

class ProgressBar;

/// Covers the game while something long loads, with a bar and a message.
class LoadingScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override;
  /// Throws for any record but a `LoadingScreenData`.
  void SetData(Shared<IScreenData> screenData) override;
  /// Hides the bar and the tip, or shows them again: a screen that comes over this one while it loads keeps its
  /// picture under its shade, without these words and this bar under its own.
  void SetProgressShown(bool shown);

 private:
  Ref<ProgressBar> _progressBar;
  /// The line that a tip of the game takes, where the screen has one.
  Ref<SceneObject> _tip;
};

}  // namespace torvane
