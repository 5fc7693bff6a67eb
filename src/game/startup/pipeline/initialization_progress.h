/*
 * Declares the component that shows finished start-up steps, or a progress given directly, on the
 * loading screen.
 */
#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/core/text/localization_aliases.h"
#include "game/prelude.h"

namespace torvane {

class SimpleSceneScreenManager;

/// Fills the loading screen's bar while the splash chain runs.
class InitializationProgress : public Component {
 public:
  static constexpr char Term[] = "initialization_progress_bar_text";
  static constexpr const char* TermGroup = LocalizationAliases::ClientServerGroup;

  void Describe(Archive& archive) override;

  void UpdateProgress();
  void RefreshProgressBar(float progress, std::string text);
  void Hide();

 private:
  void Start() override;

  // Read through Describe. It divides the step count, so it must be above zero; with fewer steps
  // than UpdateProgress calls the progress passes 1.
  int _maxProgressSteps = 1;
  int _currentProgress = 0;
  Inject<SimpleSceneScreenManager> _screenManager;
};

}  // namespace torvane
