#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace torvane {

class BetterButton;
class ImageDisablerAsGrayscaled;
class InventoryManager;
class LevelTriggerManager;
class ScreenManager;
class SerializableItem;

/// Shows a menu control as locked until a level trigger is hit; meanwhile, a tap on its lock says how to open it.
class TriggerObserver : public Component {
 public:
  void Describe(Archive& archive) override;
  void OnInjected() override;
  virtual void RefreshView(bool isTriggered);

  /// The header and the description. Without a header term, the text is the header.
  std::pair<std::string, std::string> GenerateMessages() const;

 private:
  void OnLevelTriggerHit(const std::string& triggerName);
  void RefreshViewOnItemPick(Shared<SerializableItem> item);
  void ShowTooltip();

  std::string _triggerName;
  Ref<ImageDisablerAsGrayscaled> _icon;
  Ref<SceneObject> _lockIcon;
  Ref<Button> _button;
  Ref<BetterButton> _lockButton;
  std::string _lockedTextTerm;
  std::string _lockedTextHeaderTerm;
  std::string _lockedTextGroupTerm = "tutorial_text";
  std::string _itemType;

  Inject<LevelTriggerManager> _levelTriggerManager;
  Inject<InventoryManager> _inventoryManager;
  InjectLazy<ScreenManager> _screenManager;
};

/// Also hides two images while locked, and reports each refresh.
class TriggerObserverExt : public TriggerObserver {
 public:
  void Describe(Archive& archive) override;
  void RefreshView(bool isTriggered) override;

  Event<> OnLock;
  Event<> OnUnlock;

 private:
  Ref<Image> _mainButtonImage;
  Ref<Image> _miscButtonImage;
};

}  // namespace torvane
