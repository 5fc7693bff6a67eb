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

 private:
  Ref<ProgressBar> _progressBar;
};

}  // namespace torvane
