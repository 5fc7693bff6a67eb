#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Image;
class RectTransform;
class Selectable;
}  // namespace engine

namespace torvane {

class BetterButton;
class ImageDisablerAsGrayscaled;
class TooltipHelper;

/// A button that can be locked: a tap then explains why, in a tooltip, and its pictures turn grey.
class LockableButton : public Component {
 public:
  void Describe(Archive& archive) override;

  virtual void Lock();
  /// The tap runs `onClick`, when there is one.
  virtual void Unlock(Action<> onClick);
  virtual void ShowTooltip();

 private:
  Ref<BetterButton> _button;
  /// Laid over the button, and shown only while it is locked.
  Ref<BetterButton> _lockButton;
  std::string _lockedTextTerm;
  std::string _lockedGroupTerm;
  std::vector<Ref<ImageDisablerAsGrayscaled>> _grauscaledElements;
  /// What its tooltip's bubble leaves in view.
  Ref<RectTransform> _clearOf;
  Inject<TooltipHelper> _tooltipHelper;
};

/// Opens a web address.
class LinkButton : public Component {
 public:
  void Describe(Archive& archive) override;
  void OnButtonClick();

 private:
  void Start() override;

  std::string _urlToOpen = "https://torvane.example";
};

/// A streak of light over a button, which stops while the button can't be pressed.
class UIShinyButton : public Component {
 public:
  void Describe(Archive& archive) override;
  /// From the start, or stops and resets it.
  void StartPlay(bool play);
  bool StopPlayIfNotInteractable() const { return _stopPlayIfNotInteractable; }
  void SetStopPlayIfNotInteractable(bool stop) { _stopPlayIfNotInteractable = stop; }

 private:
  void Start() override;
  void Update() override;

  Ref<Selectable> _button;
  Ref<Image> _image;
  bool _stopPlayIfNotInteractable = true;
};

}  // namespace torvane
