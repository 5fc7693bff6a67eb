#pragma once

#include "game/data/run_enums.h"
#include "game/ui/dialogs/animated_screen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace torvane {

class AbilitiesGrid;
class AbilityAccents;
class AbilityViewElement;
class EffectsBook;
class ItemUnlocksInChapterPanel;
class StringSpriteRefPairContainer;
class TooltipHelper;
class UnlockedAbilitiesConfig;

/// The chapter that has just opened, in which mode, and what follows once the player goes on.
class NewChapterUnlockScreenData : public IScreenData {
 public:
  NewChapterUnlockScreenData(int newChapterIndex, Action<> onContinueAction, torvane::GameModeState gameModeState)
      : NewChapterIndex(newChapterIndex), OnContinueAction(std::move(onContinueAction)), GameModeState(gameModeState) {}

  int NewChapterIndex;
  Action<> OnContinueAction;
  torvane::GameModeState GameModeState;
};

/// Names the chapter that the last run has unlocked, with the abilities and items that it brings.
class NewChapterUnlockScreen : public AnimatedScreen {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  /// Fills the grids row after row, `_maxRowElements` to a grid; the last grid takes what is left.
  void UpdateSpellsGrid(GameModeState gameModeState, int chapterId);

  Ref<Button> _closeButton;
  Ref<Text> _chapterName;
  Ref<SceneObject> _abilitiesPanel;
  std::vector<Ref<AbilitiesGrid>> _abilitiesGrids;
  int _maxRowElements = 4;
  Ref<AbilityViewElement> _abilityViewElement;
  Ref<ItemUnlocksInChapterPanel> _itemUnlocksInChapterPanel;

  Inject<UnlockedAbilitiesConfig> _unlockedAbilitiesConfig;
  Inject<StringSpriteRefPairContainer> _abilitySprites{"AbilityIcons"};
  Inject<AbilityAccents> _accents;
  Inject<TooltipHelper> _tooltipHelper;
  Inject<EffectsBook> _effectsBook;
  Inject<Container> _container;
};

}  // namespace torvane
