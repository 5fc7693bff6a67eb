/*
 * Draws a pair of abilities from the hard-mode chest, grants them to the player's entity and later
 * shows them. Granting and showing are separate steps: the names returned by the first are passed
 * to the second. The counter in the save and the pool's record of shown cards both shape the draw,
 * so they are updated as it goes.
 */
#include "game/run/modifiers/hard_mode_manager_game.h"

#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/effects/base_effect.h"
#include "game/run/ability_granter.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/run/player_progress_manager.h"
#include "game/save/save_game.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

bool HardModeManagerGame::IsActiveMode() const { return _hardModeManager->IsActiveMode(); }

// Each call draws the cards anew, so two indexes are not read from one hand. An index past the
// last card gives an empty name.
std::string HardModeManagerGame::GetEffect(int index) {
  const std::vector<LootEntry> cards = _abilitiesPoolManager->GetCardsFromChest(PoolConstants::HardChapterBuff);
  return index < Count(cards) ? cards[index].first : "";
}

std::vector<std::string> HardModeManagerGame::GrantBuffAndDebuff() {
  // The chest's rows read the counter, and the cards already shown.
  ++_localDataBase->saveGame->HardModeSaveData.SaveInGameData.ShowedBuffsAndDebuffsCounter;
  std::vector<std::string> pair;
  for (const int index : {0, 1}) {
    pair.push_back(GetEffect(index));
    if (pair.back().empty()) return {};
    // Marked before the next pass, so that the second draw already knows of the first card.
    _abilitiesPoolManager->AddShownAbility(pair.back(), AbilitySource::HardMode);
  }
  // Granting waits until both names are known, so a draw that falls short gives the hero neither.
  for (const std::string& name : pair)
    _abilityGranter->Grant(_abilityGranter->Create(name), _localDataBase->PlayerEntity, AbilitySource::HardMode);
  return pair;
}

// The pair is taken by value, as it is still needed after the wait for the screen.
Task<> HardModeManagerGame::ShowScreenWithBuffAndDebuff(std::vector<std::string> pair) {
  if (pair.empty()) co_return;
  co_await _screenManager->ShowScreenAsync(ScreensNames::AddedAbilitiesScreen, New<AddedAbilitiesScreenData>(pair));
  for (const std::string& name : pair) _abilitiesViewManager->OnNewEffectSelect(name);
  _playerProgressManager->SaveGameSession();
}

}  // namespace torvane
