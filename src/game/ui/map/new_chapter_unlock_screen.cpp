/*
 * Fills the announcement of a new chapter with its name, items and abilities, and hands control
 * back through the data's continue action when the player closes it. SetData does the whole setup
 * and may run again for another chapter, so it clears the old click handler and the old icons
 * before adding new ones.
 */
#include "game/ui/map/new_chapter_unlock_screen.h"

#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/effects/abilities/abilities_pool_configs.h"
#include "game/effects/effects_book.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/ui/map/item_unlocks_in_chapter_panel.h"
#include "game/ui/run/abilities/ability_accents.h"
#include "game/ui/run/abilities/ability_texts.h"
#include "game/ui/run/abilities/ability_views.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/sprite_tables.h"

namespace torvane {

TORVANE_TYPE(NewChapterUnlockScreen);

void NewChapterUnlockScreen::Describe(Archive& archive) {
  AnimatedScreen::Describe(archive);
  TORVANE_FIELDS(archive, _closeButton, _chapterName, _abilitiesPanel, _abilitiesGrids, _abilityViewElement,
                 _itemUnlocksInChapterPanel);
  // May be absent from the data, in which case the default of 4 stands.
  TORVANE_OPTIONAL_FIELDS(archive, _maxRowElements);
  // The icons are dealt out a row at a time: a row of none would never fill.
  if (archive.IsReading() && _maxRowElements < 1) archive.Fail("_maxRowElements: a row holds at least one ability");
}

void NewChapterUnlockScreen::SetData(Shared<IScreenData> screenData) {
  AnimatedScreen::SetData(screenData);
  // Data of another type gets the base class's handling and leaves the contents here alone.
  const auto data = screenData.As<NewChapterUnlockScreenData>();
  if (!data) return;
  _chapterName->SetText(Helpers::TryGetStageTranslation(data->GameModeState, data->NewChapterIndex));
  // The panel is given the index plus one: index 4 asks for 5.
  _itemUnlocksInChapterPanel->SetupAsync(data->NewChapterIndex + 1).Forget();
  UpdateSpellsGrid(data->GameModeState, data->NewChapterIndex);
  // Without this, each new SetData would add a handler and one click would run them all.
  _closeButton->OnClick.UnsubscribeAll(this);
  _closeButton->OnClick.Subscribe(this, [this, data] {
    PlaySound(SoundsVariables::Click);
    Close();
    // The action is emptied before it runs, so a second click cannot run it again.
    if (data->OnContinueAction) std::exchange(data->OnContinueAction, nullptr)();
  });
}

void NewChapterUnlockScreen::UpdateSpellsGrid(GameModeState gameModeState, int chapterId) {
  const std::vector<std::string> abilities = _unlockedAbilitiesConfig->GetByChapterId(gameModeState, chapterId);
  for (const Ref<AbilitiesGrid>& grid : _abilitiesGrids) grid->RemoveAll();
  _abilitiesPanel->SetActive(!abilities.empty());
  // Without a grid, the size minus one below would wrap round to a huge index.
  if (_abilitiesGrids.empty()) return;

  int count = 0;
  size_t gridIndex = 0;
  for (const std::string& name : abilities) {
    // Skipped before counting, so a debuff takes no place in a row.
    if (_effectsBook->IsDebuff(name)) continue;
    // With rows of 4 and two grids, ten abilities go 4 to the first and 6 to the last. The check
    // in Describe keeps the divisor above zero.
    if (count > 0 && count % _maxRowElements == 0) gridIndex = std::min(gridIndex + 1, _abilitiesGrids.size() - 1);
    ++count;
    const Ref<AbilityViewElement> icon = _container->Instantiate(_abilityViewElement);
    icon->GetSceneObject()->name = name;
    icon->SetAccent(*_accents, name);
    icon->Set(_abilitySprites->GetSprite(name), Action<>(this, [this, name, target = icon->GetSceneObject()] {
                PlaySound(SoundsVariables::Click);
                AbilityTexts::ShowTooltip(*_tooltipHelper, target, name);
              }));
    _abilitiesGrids[gridIndex]->Add(icon);
  }
}

}  // namespace torvane
