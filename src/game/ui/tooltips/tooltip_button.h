#pragma once

#include "engine/locale/localization.h"
#include "engine/scene/component.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace engine {
class Button;
}

namespace torvane {

class IntArrayContainer;
class ISoundManager;
class SaveGame;
class TooltipHelper;

/// Opens a tooltip at its object when its button is pressed: one text, or a header over a description.
class TooltipButton : public Component {
 public:
  void Describe(Archive& archive) override;
  virtual void ShowTooltip();

  std::string Key;
  std::string Group;
  std::string DescriptionKey;
  std::string DescriptionGroup;

 protected:
  void Start() override;
  void ShowOn(const std::string& screenName);

  std::string _screenName = ScreensNames::Tooltip;
  Inject<TooltipHelper> _tooltipHelper;
  Inject<ISoundManager> _soundManager;

 private:
  /// Left unbound, the button on its own object.
  Ref<Button> _button;
};

/// A tooltip button whose description has named parameters.
class TooltipItemParam : public TooltipButton {
 public:
  void ShowTooltip() override;

  TermParameters Parameters;
};

/// The tooltip of the level badge, which has another text at the highest level.
class TooltipLevelButton : public TooltipButton {
 public:
  void Describe(Archive& archive) override;
  void ShowTooltip() override;

 private:
  Inject<SaveGame> _saveGame;
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
  std::string _maxLevelKey;
};

}  // namespace torvane
