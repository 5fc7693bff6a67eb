#pragma once

#include "engine/tween/tween.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/tooltips/tooltip_screen_data.h"

namespace engine {
class CanvasGroup;
}

namespace torvane {

class TooltipPanel;

/// The panel for one type of tooltip. Several types may share one.
struct TooltipContainer {
  void Describe(Archive& archive);

  torvane::TooltipType TooltipType = torvane::TooltipType::Message;
  Ref<TooltipPanel> Panel;
};

/// Shows one of its panels at a time. A press anywhere else closes it, and still reaches what is under it.
class TooltipScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override;
  /// Throws, and stays closed, for another record or for a type that has no panel here.
  void SetData(Shared<IScreenData> screenData) override;
  Task<> SetDataAsync(Shared<IScreenData> screenData) override;

  void DisableAllTooltips();
  Ref<TooltipPanel> GetTooltipOfType(TooltipType type) const;

 private:
  void Awake() override;
  void Update() override;
  void PlayOpenSequence() override;
  void PlayCloseSequence() override;
  void OnOtherScreenOpened(const std::string& name);

  std::vector<TooltipContainer> _tooltips;
  Ref<CanvasGroup> _canvasGroup;
  Ref<TooltipPanel> _lastTooltip;
  Tween _lastSequence;
  bool _subscribed = false;
  /// From the start of the fade out until it opens again.
  bool _isClosing = false;
  int _shownAtFrame = -1;
};

}  // namespace torvane
