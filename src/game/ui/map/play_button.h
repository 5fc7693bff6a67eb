#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Sprite;
}

namespace torvane {

class BetterButton;
class HardModeManager;
class SaveGame;
class TutorialService;

/// The button toward a run. A tutorial that is due takes its click.
class PlayButton : public Component {
 public:
  const Ref<BetterButton>& GetButton() const { return _button; }

  Event<> OnClick;

 private:
  void Awake() override;

  Ref<BetterButton> _button;
  Inject<TutorialService> _tutorialService;
};

/// The menu's start button looks locked, as a locked chapter's start does, while it leads to a chapter that hard mode
/// does not reach: once every hard chapter is won, the newest one in hard mode is past them. It still leads there.
class StartButtonHardModeLock : public Component {
 public:
  void Describe(Archive& archive) override;

 private:
  void Start() override;
  void OnEnable() override;
  bool IsLocked() const;
  void Refresh();

  Ref<BetterButton> _button;
  Ref<SceneObject> _lockImage;
  Ref<SceneObject> _price;
  Shared<Sprite> _normalSprite;
  Shared<Sprite> _lockedSprite;

  Inject<HardModeManager> _hardModeManager;
  Inject<SaveGame> _saveGame;
  bool _started = false;
};

}  // namespace torvane
